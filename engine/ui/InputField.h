#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A press focuses it (and places the caret); typed text arrives as
// UTF-8 through the event system and is inserted at the caret, one code point at a time, up
// to characterLimit code points. Backspace and Delete remove whole code points. Return (or
// a press elsewhere) ends the edit; Escape ends it and restores the text from before the edit.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // code points; 0 = no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;  // blinks per second (real time); 0 = steady
    float caretWidth = 1.f;        // canvas units
    Color caretColor{0.2f, 0.2f, 0.2f, 1.f};
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    InputField() = default;
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and raises onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    // In code points.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int codePoint);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override { (void)eventData; }
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKeyDown(KeyEventData& key) override;
    bool TakesText() const override { return focused_; }
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    // For the text component: where to draw the caret now (byte offset into its text).
    bool CaretToDraw(std::size_t& byteOffset, Color& color, float& width) const;

private:
    void Set(std::string value, bool notify);
    bool Accepts(char32_t cp) const;
    void Insert(char32_t cp);
    void UpdateLabel();
    int CaretFromPoint(Vector2 screenPoint) const;
    std::string Displayed() const;

    std::string text_;
    std::string original_;  // the text when the edit began, restored by Escape
    int caret_ = 0;
    bool focused_ = false;
    float blinkStart_ = 0.f;
};

}  // namespace engine
