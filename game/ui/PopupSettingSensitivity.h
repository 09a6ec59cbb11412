#pragma once
// What the settings popup needs of the look-sensitivity slider: the player's sensitivity
// script (on the popup, next to its slider) reads "sens" into the slider when the popup
// initialises, and stores it and hands it to the movement when the popup closes.
namespace game {

class ISettingsSensitivity {
public:
    virtual ~ISettingsSensitivity() = default;
    // Sets the slider to the stored "sens" (0.5 when none).
    virtual void GetSensFromPrefs() = 0;
    // Stores the slider's value under "sens".
    virtual void SaveSensToPrefs() = 0;
    // The movement's look speed = slider value x the script's scale.
    virtual void ApplyToPlayer() = 0;
};

// Lets any type with those three operations (the player's SensitivityScript) serve the
// popup without either side including the other:
//   PopupSettingSensitivityLink<SensitivityScript> link{&script};
template <typename Script> class PopupSettingSensitivityLink final : public ISettingsSensitivity {
public:
    explicit PopupSettingSensitivityLink(Script* target = nullptr) : script(target) {}
    Script* script;

    void GetSensFromPrefs() override {
        if (script != nullptr) {
            script->GetSensFromPrefs();
        }
    }
    void SaveSensToPrefs() override {
        if (script != nullptr) {
            script->SaveSensToPrefs();
        }
    }
    void ApplyToPlayer() override {
        if (script != nullptr) {
            script->ApplyToPlayer();
        }
    }
};

} // namespace game
