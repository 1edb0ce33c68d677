/*
 * Edits one line of UTF-8 text and mirrors it into a text component. Activation saves the text for
 * Escape and puts the caret at the end; typed characters and keys then change text_ and caret_
 * until deactivation raises onEndEdit. The caret counts code points, so it is converted to a byte
 * offset before each insertion or erasure. Changes reach the label before onValueChanged is
 * raised, so listeners find field and label in agreement.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Focus, caret, blink start and the saved text are left at their defaults, so a copy made during
// an edit is not itself being edited.
InputField::InputField(const InputField& other)
    : Selectable(other),
      IPointerClickHandler(other),
      ITextInputHandler(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      characterLimit(other.characterLimit),
      contentType(other.contentType),
      readOnly(other.readOnly),
      caretBlinkRate(other.caretBlinkRate),
      caretWidth(other.caretWidth),
      caretColor(other.caretColor),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      text_(other.text_) {}

// The copy constructor takes over the source's references; without this step a clone would go on
// writing into the source's label.
void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
    onValueChanged.RemapReferences(map);
    onEndEdit.RemapReferences(map);
}

void InputField::Set(std::string value, bool notify) {
    // Cleaning comes first so that the length and the cut work on the text that will be stored.
    value = utf8::Sanitize(value);
    if (characterLimit > 0 && utf8::Length(value) > static_cast<std::size_t>(characterLimit))
        value = utf8::Prefix(value, static_cast<std::size_t>(characterLimit));
    // Compared after the cut: with a limit of 5 and "abcde" stored, setting "abcdefg" changes
    // nothing and raises no event.
    if (value == text_) return;
    text_ = std::move(value);
    // A shorter text could leave the caret past its end, where the offset lookups would no longer
    // fit.
    caret_ = std::min(caret_, static_cast<int>(utf8::Length(text_)));
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Set(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    Set(value, false);
}

void InputField::SetCaretPosition(int cp) {
    caret_ = std::clamp(cp, 0, static_cast<int>(utf8::Length(text_)));
    // Restarting the blink shows the caret at once in its new place.
    blinkStart_ = Time::unscaledTime;
}

std::string InputField::Displayed() const {
    if (contentType != ContentType::Password) return text_;
    // One asterisk per code point, not per byte, which lets CaretToDraw use the caret index
    // directly as a byte offset.
    return std::string(utf8::Length(text_), '*');
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) {
        t->text = Displayed();
        // Tells the label which field to ask for its caret.
        t->caretOwner_.Reset(this);
    }
    if (Graphic* ph = placeholder.get()) ph->SetEnabled(text_.empty());
}

bool InputField::Accepts(char32_t cp) const {
    // Refuses control characters, DEL and U+FFFD, the Unicode replacement character, for every
    // content type.
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;
    auto isDigit = [](char32_t c) { return c >= '0' && c <= '9'; };
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            if (isDigit(cp)) return true;
            // A minus sign is taken only at the very start and only once: "12" with the caret at 0
            // can become "-12".
            return cp == '-' && caret_ == 0 && text_.find('-') == std::string::npos;
        case ContentType::DecimalNumber:
            if (isDigit(cp)) return true;
            if (cp == '-') return caret_ == 0 && text_.find('-') == std::string::npos;
            return cp == '.' && text_.find('.') == std::string::npos;
        case ContentType::Alphanumeric:
            return isDigit(cp) || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    }
    return false;
}

// Expects a character that Accepts has passed. At the limit it is dropped without an event.
void InputField::Insert(char32_t cp) {
    if (characterLimit > 0 && utf8::Length(text_) >= static_cast<std::size_t>(characterLimit)) return;
    std::string encoded;
    utf8::Append(encoded, cp);
    text_.insert(utf8::OffsetOf(text_, static_cast<std::size_t>(caret_)), encoded);
    // Advances by one code point even when several bytes were inserted. It happens before the
    // event because a listener may set the text and clamp the caret itself.
    ++caret_;
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8in) {
    if (!focused_ || readOnly) return;
    blinkStart_ = Time::unscaledTime;
    for (std::size_t i = 0; i < utf8in.size();) {
        // Next moves i past the code point it reads, so the loop header has no increment.
        char32_t cp = utf8::Next(utf8in, i);
        if (cp == '\n' || cp == '\r') {  // one line: a typed newline submits
            // Whatever follows the newline in the same input is discarded.
            DeactivateInputField();
            return;
        }
        if (Accepts(cp)) Insert(cp);
        if (!focused_) return;  // a listener ended the edit
    }
}

void InputField::OnKeyDown(KeyEventData& key) {
    if (!focused_) return;
    // A focused field claims every key, even ones that change nothing; only Tab is handed back
    // below.
    key.used = true;
    blinkStart_ = Time::unscaledTime;
    int len = static_cast<int>(utf8::Length(text_));
    switch (key.key) {
        case UIKey::Backspace:
            if (readOnly || caret_ == 0) return;
            {
                // For "aé" with the caret at 2, at is 3 and prev is 1, so both bytes of the last
                // character go.
                std::size_t at = utf8::OffsetOf(text_, static_cast<std::size_t>(caret_));
                std::size_t prev = utf8::PreviousOffset(text_, at);
                text_.erase(prev, at - prev);
                --caret_;
                UpdateLabel();
                onValueChanged.Invoke(text_);
            }
            return;
        case UIKey::Delete:
            if (readOnly || caret_ >= len) return;
            {
                std::size_t at = utf8::OffsetOf(text_, static_cast<std::size_t>(caret_));
                std::size_t next = at;
                // Next is used only to find where the character after the caret ends; the caret
                // itself stays put.
                utf8::Next(text_, next);
                text_.erase(at, next - at);
                UpdateLabel();
                onValueChanged.Invoke(text_);
            }
            return;
        case UIKey::Left:
            caret_ = std::max(0, caret_ - 1);
            return;
        case UIKey::Right:
            caret_ = std::min(len, caret_ + 1);
            return;
        case UIKey::Home:
            caret_ = 0;
            return;
        case UIKey::End:
            caret_ = len;
            return;
        case UIKey::Return:
        case UIKey::KeypadEnter:
            DeactivateInputField();
            return;
        case UIKey::Escape:
            // Restoring before deactivating makes onEndEdit deliver the old text. onValueChanged
            // is raised too if the text had changed.
            Set(original_, true);
            DeactivateInputField();
            return;
        case UIKey::Tab:
            key.used = false;
            return;
    }
}

void InputField::ActivateInputField() {
    // The focused_ test also stops the recursion when Select below leads back here through
    // OnSelect.
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Taken once per edit; a press in a field already focused does not replace it.
    original_ = text_;
    caret_ = static_cast<int>(utf8::Length(text_));
    blinkStart_ = Time::unscaledTime;
    UpdateLabel();
    // Keys go to the selected object: a field opened from code with a caret blinking but not
    // selected would swallow nothing and show nothing of what is typed.
    Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // onEndEdit is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

int InputField::CaretFromPoint(Vector2 p) const {
    Text* t = textComponent.get();
    if (!t) return static_cast<int>(utf8::Length(text_));
    const Vector2* c = t->rectTransform()->laidOutCorners();
    // Screen pixels per canvas unit, from the left edge's length: 200 pixels for a height of 100
    // gives 2, so a font size of 14 is measured at 28 pixels.
    float scale = glm::length(c[1] - c[0]) / std::max(t->rectTransform()->rect().height, 0.001f);
    float px = static_cast<float>(t->fontSize) * (scale > 0.f ? scale : 1.f);
    std::string shown = Displayed();
    const Font& font = t->font ? *t->font : *Font::Default();
    float width = font.Measure(shown, px).x;
    // Finds where the aligned line starts: 100 pixels of text in a 300 pixel box at alignment 0.5
    // begins 100 pixels in.
    float left = c[0].x + (c[3].x - c[0].x - width) * AlignmentOnAxis(t->alignment, 0);
    float x = left;
    int index = 0;
    for (std::size_t i = 0; i < shown.size(); ++index) {
        float adv = font.Advance(utf8::Next(shown, i), px);
        // The nearer side of a character wins: for one spanning 100 to 110, a press at 104 puts
        // the caret before it and one at 106 after it.
        if (p.x < x + adv * 0.5f) return index;
        x += adv;
    }
    return index;
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    ActivateInputField();
    // Must follow activation, which moves the caret to the end. Activation can also refuse, hence
    // the test.
    if (focused_) SetCaretPosition(CaretFromPoint(e.position));
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    // Leaving the field counts as finishing the edit, so onEndEdit is raised here, unlike in
    // OnDisable.
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // A cloned field has its text but has not yet written it to its label.
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit silently: while objects are switched off or torn down, listeners may be gone.
    focused_ = false;
    Selectable::OnDisable();
}

bool InputField::CaretToDraw(std::size_t& byteOffset, Color& color, float& width) const {
    if (!focused_ || !isActiveAndEnabled() || readOnly) return false;
    if (caretBlinkRate > 0.f) {
        // The caret shows during the first half of each cycle. At 0.85 blinks per second, 0.3 s
        // gives phase 0.255 and is drawn; 1 s gives 0.85 and is hidden.
        float phase = std::fmod((Time::unscaledTime - blinkStart_) * caretBlinkRate, 1.f);
        if (phase >= 0.5f) return false;
    }
    // For "éa" with the caret at 1, plain text needs byte offset 2, but the asterisks need 1.
    byteOffset = contentType == ContentType::Password
                     ? static_cast<std::size_t>(caret_)
                     : utf8::OffsetOf(text_, static_cast<std::size_t>(caret_));
    color = caretColor;
    width = caretWidth;
    return true;
}

}  // namespace engine
