// Typing into a text field: limits count characters, not bytes; edits end with events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITest.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Typing : public uitest::UITest {
protected:
    Typing() {
        field = ImageAt("name", 100, 100, 300, 50)->gameObject()->AddComponent<InputField>();
        label = Element("Text", 0, 0, 300, 50, field->transform())->AddComponent<Text>();
        label->raycastTarget = false;
        field->textComponent.Reset(label);
        field->onValueChanged.AddListener([this](std::string s) { changes.push_back(std::move(s)); });
        field->onEndEdit.AddListener([this](std::string s) { ends.push_back(std::move(s)); });
    }
    void Focus() { EventSystem::Click({200, 125}); }
    InputField* field;
    Text* label;
    std::vector<std::string> changes, ends;
};

TEST_F(Typing, CharacterLimitCountsCodePointsOfAnyScript) {
    struct Case {
        const char* typed;
        int limit;
        const char* expected;
    } cases[] = {
        {"Foxes", 3, "Fox"},
        {"Лисица", 4, "Лиси"},                 // 2 bytes per letter
        {"ёжик🦔!", 5, "ёжик🦔"},  // a 4-byte emoji is one character
        {"日本語テキスト", 2, "日本"},
        {"no limit at all", 0, "no limit at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        Focus();
        EventSystem::TextInput(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(label->text, c.expected);
        EventSystem::Key(UIKey::Return);
    }
    // Setting the text in code obeys the limit too.
    field->characterLimit = 3;
    field->SetText("Медведь");
    EXPECT_EQ(field->text(), "Мед");
}

TEST_F(Typing, BackspaceAndDeleteRemoveWholeCodePoints) {
    Focus();
    EventSystem::TextInput("Ёж🦔");
    EventSystem::Key(UIKey::Backspace);
    EXPECT_EQ(field->text(), "Ёж");
    EventSystem::Key(UIKey::Home);
    EventSystem::Key(UIKey::Delete);
    EXPECT_EQ(field->text(), "ж");
    EventSystem::Key(UIKey::End);
    EventSystem::TextInput("ик");
    EventSystem::Key(UIKey::Left);
    EventSystem::Key(UIKey::Left);
    EventSystem::TextInput("-");
    EXPECT_EQ(field->text(), "ж-ик");
    EventSystem::Key(UIKey::Backspace);
    EventSystem::Key(UIKey::Backspace);
    EventSystem::Key(UIKey::Backspace);  // at the start: nothing left to remove before the caret
    EXPECT_EQ(field->text(), "ик");
    EXPECT_EQ(changes,
              (std::vector<std::string>{"Ё", "Ёж", "Ёж🦔", "Ёж", "ж", "жи", "жик", "ж-ик", "жик", "ик"}));
}

TEST_F(Typing, EditsEndOnReturnOnAClickElsewhereAndEscapeRestores) {
    field->SetTextWithoutNotify("Rex");
    Focus();
    EXPECT_TRUE(field->isFocused());
    EventSystem::TextInput("y");
    EventSystem::Key(UIKey::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Rexy"}));
    EventSystem::TextInput("ignored while not focused");
    EXPECT_EQ(field->text(), "Rexy");

    // A press on another widget ends the edit too.
    auto* other = ImageAt("ok", 600, 100, 100, 50)->gameObject()->AddComponent<Button>();
    (void)other;
    Focus();
    EventSystem::TextInput("!");
    EventSystem::Click({650, 125});
    EXPECT_EQ(ends.back(), "Rexy!");

    Focus();
    EventSystem::Key(UIKey::Backspace);
    EventSystem::TextInput("??");
    EventSystem::Key(UIKey::Escape);
    EXPECT_EQ(field->text(), "Rexy!");
    EXPECT_EQ(ends.back(), "Rexy!");

    // A typed newline submits a one-line field; the rest of the chunk is not typed.
    Focus();
    EventSystem::TextInput("a\nb");
    EXPECT_EQ(field->text(), "Rexy!a");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(Typing, AFieldOpenedFromCodeTakesTheKeysFromWhatWasSelected) {
    // A menu that opens with its name field ready: the player types without clicking it first.
    auto* other = ImageAt("ok", 600, 100, 100, 50)->gameObject()->AddComponent<InputField>();
    EventSystem::Click({650, 125});
    ASSERT_TRUE(other->isFocused());
    field->ActivateInputField();
    EventSystem::TextInput("Rusty");
    EXPECT_EQ(field->text(), "Rusty");
    EXPECT_EQ(other->text(), "");
    EXPECT_FALSE(other->isFocused());
    EXPECT_TRUE(EventSystem::current().wantsTextInput());
}

TEST_F(Typing, ContentTypesAndBadBytes) {
    field->contentType = InputField::ContentType::IntegerNumber;
    Focus();
    EventSystem::TextInput("-12a-3.5");
    EXPECT_EQ(field->text(), "-1235");
    EventSystem::Key(UIKey::Return);
    field->SetTextWithoutNotify("");
    field->contentType = InputField::ContentType::Standard;
    Focus();
    EventSystem::TextInput(std::string("ok\xff\xfe\xc3") + "\t!");  // malformed UTF-8 and a tab: dropped
    EXPECT_EQ(field->text(), "ok!");
    field->contentType = InputField::ContentType::Password;
    EXPECT_TRUE(field->isFocused());
    EventSystem::TextInput("ё");
    EXPECT_EQ(label->text, "****");
}

TEST_F(Typing, AClickPlacesTheCaretBetweenCharacters) {
    label->fontSize = 20;
    field->SetTextWithoutNotify("abcdef");
    StepFrames(1);  // lay out once so the label's place is known
    Focus();
    EventSystem::PointerDown({100.5f, 125});  // left edge: before the first letter
    EventSystem::PointerUp({100.5f, 125});
    EXPECT_EQ(field->caretPosition(), 0);
    EventSystem::Click({390, 125});  // far right: after the last
    EXPECT_EQ(field->caretPosition(), 6);
    EventSystem::TextInput("!");
    EXPECT_EQ(field->text(), "abcdef!");
}

}  // namespace
