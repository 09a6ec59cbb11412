#pragma once
// The player's movement as the HUD's jump and jetpack buttons drive it.

namespace game {

class IPlayerControls {
public:
    // The scene's movement; the HUD uses it when its builder named none.
    static inline IPlayerControls* Instance = nullptr;

    virtual ~IPlayerControls() = default;

    virtual void Jump() = 0;
    virtual void Jetpack(bool on) = 0;
};

} // namespace game
