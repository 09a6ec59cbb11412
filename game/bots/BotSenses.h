#pragma once
// What a scripted player can see: the HUD's read-outs and popups, where it stands and where
// the camp's tables are. Reading only; every action goes through BotHands.
#include "engine/core/Math.h"

namespace game::bots {

class BotHands;

// The camp as the level places it (world metres).
struct BotPlaces {
    engine::Vec3 sellTable{11.5f, 0.0f, -6.0f};
    engine::Vec3 upgradeTable{23.5f, 0.0f, -6.0f};
};

struct BotSenses {
    [[nodiscard]] static bool InGame(); // the game scene's player and HUD are up
    [[nodiscard]] static engine::Vec3 PlayerPosition();
    [[nodiscard]] static engine::Vec3 DigStart(); // the first-dig marker, or the mine's centre
    [[nodiscard]] static int BagLoad();
    [[nodiscard]] static int BagCapacity();
    [[nodiscard]] static int Money();
    [[nodiscard]] static float Battery(); // 0..1
    // Confirms the first-launch language list and closes any popup that is not `keep`
    // (one that opened on its own); true while one of them is still in the way.
    static bool ClearPopups(BotHands& hands, const void* keep = nullptr);
};

// Yaw in degrees that faces from `from` towards `to` on the ground plane.
[[nodiscard]] float YawTowards(const engine::Vec3& from, const engine::Vec3& to);

} // namespace game::bots
