#pragma once
// A window that caches translated text and must fill it in again after the player picks
// another language. The UI manager fans the change out to the windows that implement it
// (the upgrade popup, then the tutorial panel), so it needs to know no window type.
namespace game {

class ILocalizedWindow {
public:
    virtual ~ILocalizedWindow() = default;
    virtual void OnChangeLanguage() = 0;
};

} // namespace game
