#pragma once
// Flags the start-up object raises for the whole run and the game scene reads. They live
// here, below every subsystem, so that a window can wait for "loaded" without knowing who
// loads it; InitGame::LoadComplete names the same flag.

namespace game {

struct StartupFlags {
    StartupFlags() = delete;

    static inline bool loadComplete = false; // the loading screen has been hidden
};

} // namespace game
