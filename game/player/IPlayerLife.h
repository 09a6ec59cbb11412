#pragma once
// Death and respawn as the game manager runs them: the health value reports the death, the
// death popup asks for the respawn.

namespace game {

class IPlayerLife {
public:
    static inline IPlayerLife* Instance = nullptr;

    virtual ~IPlayerLife() = default;

    virtual void OnPlayerDeath() = 0;
    virtual void PlayerRespawn() = 0;
};

} // namespace game
