/*
 * Keeps a line of UTF-8 text with a caret, filters what enters it and mirrors it into the child
 * text, placeholder and caret image. Typed text and SetText both pass through Accepts, and edits
 * end in Changed, which refreshes the children before it tells listeners. Focus and Blur go
 * through the current UI system when there is one, while SetFocusedFlag holds the state and
 * reports the end of an edit. LateUpdate blinks and places the caret.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/internal/Utf8.h"

#include <cmath>

namespace engine::ui {

namespace {
// Counts code points, not bytes, because that is the unit of characterLimit.
std::size_t CodePointCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        utf8::Next(s, i);
        ++n;
    }
    return n;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
} // namespace

InputField::InputField(const InputFieldSettings& s)
    : contentType(s.contentType), characterLimit(s.characterLimit),
      caretBlinkSeconds(s.caretBlinkSeconds) {}

// Judges one character against the current _text, so callers must store each accepted character
// before asking about the next. `at` is a byte index and matters only for the minus: "12" takes
// one at 0, "-12" takes no second. A lone "-" passes, so the text need not parse as a number.
bool InputField::Accepts(char32_t c, std::size_t at) const {
    if (c < 0x20 || c == 0x7F) {
        return false; // control characters (a one-line field)
    }
    switch (contentType) {
    case InputContentType::STANDARD:
        return true;
    case InputContentType::ALPHANUMERIC:
        return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case InputContentType::INTEGER_NUMBER:
        return IsDigit(c) || (c == '-' && at == 0 && (_text.empty() || _text[0] != '-'));
    case InputContentType::DECIMAL_NUMBER:
        if (IsDigit(c)) {
            return true;
        }
        if (c == '-') {
            return at == 0 && (_text.empty() || _text[0] != '-');
        }
        return c == '.' && _text.find('.') == std::string::npos;
    }
    return false;
}

// Inserts at the caret, skipping refused characters and stopping at the limit: "1a2" typed into an
// empty INTEGER_NUMBER field leaves "12". Listeners hear once per call, not once per character.
void InputField::InsertText(std::string_view utf8In) {
    if (!IsInteractable()) {
        return;
    }
    std::size_t count = CodePointCount(_text);
    bool changed = false;
    for (std::size_t i = 0; i < utf8In.size();) {
        const std::size_t from = i;
        const char32_t c = utf8::Next(utf8In, i);
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) {
            break;
        }
        // A real U+FFFD takes three bytes in UTF-8, so any other length marks a decoding error.
        if (c == utf8::REPLACEMENT && i - from != 3) {
            continue; // a malformed byte, not a typed U+FFFD
        }
        if (!Accepts(c, _caret)) {
            continue;
        }
        std::string bytes;
        utf8::Append(bytes, c);
        _text.insert(_caret, bytes);
        // The caret is a byte index, so it advances by the encoded length, 3 for a Thai letter.
        _caret += bytes.size();
        ++count;
        changed = true;
    }
    if (changed) {
        Changed(true);
    }
}

// Edits and exits return from their own case; caret moves fall through to the shared tail. Only
// the edits need the field to be interactable.
void InputField::HandleKey(UiKey key) {
    std::size_t next = _caret;
    switch (key) {
    case UiKey::BACKSPACE:
        if (_caret > 0 && IsInteractable()) {
            // Removes one code point, not a whole cluster, so a combining mark can be deleted
            // without its base letter.
            const std::size_t from = utf8::Previous(_text, _caret);
            _text.erase(from, _caret - from);
            _caret = from;
            Changed(true);
        }
        return;
    case UiKey::DELETE:
        if (_caret < _text.size() && IsInteractable()) {
            std::size_t to = _caret;
            utf8::Next(_text, to);
            _text.erase(_caret, to - _caret);
            Changed(true);
        }
        return;
    case UiKey::LEFT:
        // One cluster at a time where the layout knows them, so a Thai vowel mark or a
        // Devanagari conjunct is stepped over whole.
        next = _caret > 0 ? utf8::Previous(_text, _caret) : 0;
        if (Text* t = textComponent.Get()) {
            // Runs on without a break, so the last stop before the caret wins; this relies on
            // ascending stops. With stops 0, 3, 9 and the caret at 9, next ends as 3.
            for (const CaretStop& stop : t->EnsureLayout().caretStops) {
                if (stop.byte < _caret) {
                    next = stop.byte;
                }
            }
        }
        _caret = next;
        break;
    case UiKey::RIGHT:
        if (_caret < _text.size()) {
            utf8::Next(_text, next);
            if (Text* t = textComponent.Get()) {
                for (const CaretStop& stop : t->EnsureLayout().caretStops) {
                    if (stop.byte > _caret) {
                        next = std::min<std::size_t>(stop.byte, _text.size());
                        break;
                    }
                }
            }
            _caret = next;
        }
        break;
    case UiKey::HOME:
        _caret = 0;
        break;
    case UiKey::END:
        _caret = _text.size();
        break;
    case UiKey::ENTER:
        // Submit listeners run before the field gives up its focus.
        onSubmit.Invoke(_text);
        Blur();
        return;
    case UiKey::ESCAPE:
        Blur();
        return;
    }
    // Restarting the blink shows the caret at once after a move.
    _blinkTime = 0.0f;
    RefreshChildren();
}

// Rebuilds the text from empty, so the position rules apply afresh: "5-" in an INTEGER_NUMBER
// field becomes "5". The caret ends behind the text even when nothing changed, but an unchanged
// result raises no event. Works on a non-interactable field too.
void InputField::SetText(std::string_view value, bool notify) {
    const std::string old = _text;
    _text.clear();
    _caret = 0;
    const int limit = characterLimit;
    std::size_t count = 0;
    for (std::size_t i = 0; i < value.size();) {
        const char32_t c = utf8::Next(value, i);
        if (limit > 0 && count >= static_cast<std::size_t>(limit)) {
            break;
        }
        if (Accepts(c, _caret)) {
            utf8::Append(_text, c);
            _caret = _text.size();
            ++count;
        }
    }
    if (_text != old) {
        Changed(notify);
    } else {
        RefreshChildren();
    }
}

// The children are refreshed first, so a listener finds them already matching the new text.
void InputField::Changed(bool notify) {
    _blinkTime = 0.0f;
    RefreshChildren();
    if (notify) {
        onValueChanged.Invoke(_text);
    }
}

void InputField::RefreshChildren() {
    if (Text* t = textComponent.Get()) {
        t->text = _text;
    }
    if (Text* p = placeholder.Get()) {
        p->gameObject().SetActive(_text.empty());
    }
}

// Returning early on an unchanged flag makes onEndEdit fire once per lost focus, however often
// Blur is called.
void InputField::SetFocusedFlag(bool focused) {
    if (focused == _focused) {
        return;
    }
    _focused = focused;
    _blinkTime = 0.0f;
    if (!focused) {
        onEndEdit.Invoke(_text);
    }
}

void InputField::Focus() {
    if (!IsInteractable()) {
        return;
    }
    _caret = _text.size();
    if (UiSystem* ui = UiSystem::Current()) {
        ui->SetFocus(this);
    } else {
        SetFocusedFlag(true);
    }
}

void InputField::Blur() {
    // Clears the system's focus only if this field holds it; otherwise it would take the focus
    // from another field.
    if (UiSystem* ui = UiSystem::Current(); ui != nullptr && ui->focusedField() == this) {
        ui->SetFocus(nullptr);
    } else {
        SetFocusedFlag(false);
    }
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
}

void InputField::Start() {
    Selectable::Start();
    RefreshChildren();
}

void InputField::LateUpdate() {
    Image* c = caret.Get();
    if (c == nullptr) {
        return;
    }
    // Unscaled time keeps the caret blinking while the game's time is paused.
    _blinkTime += Time::unscaledDeltaTime();
    // Even half periods show the caret: at 0.53 seconds, time 0.3 gives 0 (shown) and 0.6 gives 1
    // (hidden). A period of zero or less means a steady caret and skips the division.
    const bool visible =
        _focused && (caretBlinkSeconds <= 0.0f ||
                     static_cast<long>(std::floor(_blinkTime / caretBlinkSeconds)) % 2 == 0);
    c->gameObject().SetActive(visible);
    Text* t = textComponent.Get();
    auto* caretRect = c->gameObject().GetComponent<RectTransform>();
    if (!visible || t == nullptr || caretRect == nullptr || t->rectTransform() == nullptr) {
        return;
    }
    // The caret is a child of the text object pinned to its bottom-left corner.
    const Rect r = t->CaretRect(_caret);
    // The rect's min is rarely zero, as it is relative to the pivot: a 200 wide text with a
    // centred pivot starts at -100, so a caret at -40 lies 60 from the corner.
    const Rect& textRect = t->rectTransform()->rect();
    caretRect->anchorMin = caretRect->anchorMax = Vec2(0.0f);
    caretRect->pivot = Vec2(0.0f);
    // One unit of air so the caret does not touch the last letter.
    caretRect->anchoredPosition = r.min - textRect.min + Vec2(1.0f, 0.0f);
    caretRect->sizeDelta = r.size;
}

// Disabling a focused field ends its edit.
void InputField::OnDisable() {
    Selectable::OnDisable();
    Blur();
}

} // namespace engine::ui
