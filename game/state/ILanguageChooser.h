#pragma once
// The settings popup's first-launch language choice: pick the device's language before the
// language popup is shown.
namespace game {

class ILanguageChooser {
public:
    virtual ~ILanguageChooser() = default;
    virtual void SetLanguage() = 0;
};

} // namespace game
