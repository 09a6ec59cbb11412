#pragma once
// A one-line text entry. A tap focuses it; while focused the UI system asks the platform
// for text input (UiSystem::textInputWanted) and hands it the typed text and editing keys.
// The content type filters what may be typed: INTEGER_NUMBER takes digits and a leading
// minus (the money cheat field), which is also the hint for a phone's number keypad.
// Shows `placeholder` while empty and a blinking caret while focused.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

class Image;
class Text;

enum class InputContentType : unsigned char {
    STANDARD,
    INTEGER_NUMBER,
    DECIMAL_NUMBER,
    ALPHANUMERIC
};

enum class UiKey : unsigned char { BACKSPACE, DELETE, LEFT, RIGHT, HOME, END, ENTER, ESCAPE };

struct InputFieldSettings {
    InputContentType contentType = InputContentType::STANDARD;
    int characterLimit = 0;          // code points; 0: no limit
    float caretBlinkSeconds = 0.53f; // real seconds per half period
};

class InputField final : public Selectable, public PointerClickHandler {
public:
    explicit InputField(const InputFieldSettings& settings = {});

    InputContentType contentType;
    int characterLimit;
    float caretBlinkSeconds;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    Ref<Image> caret; // a thin image, child of the text object
    Event<void(const std::string&)> onValueChanged;
    Event<void(const std::string&)> onEndEdit; // focus lost or Enter
    Event<void(const std::string&)> onSubmit;  // Enter

    [[nodiscard]] const std::string& text() const { return _text; }
    // Filtered by the content type and limit like typed text.
    void SetText(std::string_view text, bool notify = true);
    [[nodiscard]] bool isFocused() const { return _focused; }
    [[nodiscard]] std::size_t caretIndex() const { return _caret; }
    void Focus();
    void Blur();

    // Typing (from the UI system while focused).
    void InsertText(std::string_view utf8);
    void HandleKey(UiKey key);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    [[nodiscard]] bool Accepts(char32_t c, std::size_t at) const;
    void Changed(bool notify);
    void RefreshChildren();
    void SetFocusedFlag(bool focused);

    std::string _text;
    std::size_t _caret = 0; // byte index
    bool _focused = false;
    float _blinkTime = 0.0f;
};

} // namespace engine::ui
