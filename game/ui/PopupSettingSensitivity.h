#pragma once
// What the settings popup needs of the look-sensitivity slider's script (the player's
// SensitivityScript): read "sens" into the slider when the popup initialises, store it and
// hand it to the movement when the popup closes.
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

} // namespace game
