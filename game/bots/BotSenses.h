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
    // The tutorial step the hints are asking for, or 0 when no tutorial runs.
    [[nodiscard]] static int TutorialStep();
    // The side of the shaft where ground hangs over the player's body within `reach`
    // metres (a unit direction on the ground plane), or zero when the way up is clear.
    [[nodiscard]] static engine::Vec3 Overhang(float bodyRadius, float reach);
    // The heading closest to `dir` (on the ground plane) that keeps the feet on ground: one
    // whose next step has ground under it no deeper than a safe drop. Zero when every
    // heading tried leads into a hole.
    [[nodiscard]] static engine::Vec3 SafeHeading(const engine::Vec3& dir);
    // The ground-plane direction, among eight round the player, in which the floor `step`
    // metres away lies deepest (where the pit is); zero when it is level all round.
    [[nodiscard]] static engine::Vec3 DeepestSide(float step);
    // Confirms the first-launch language list and closes any popup that is not `keep`
    // (one that opened on its own); true while one of them is still in the way. At a death
    // with ores in the bag and a rewarded video ready it watches the video to keep them.
    static bool ClearPopups(BotHands& hands, const void* keep = nullptr);
    [[nodiscard]] static bool WouldWatchToKeepOres();
};

// Yaw in degrees that faces from `from` towards `to` on the ground plane.
[[nodiscard]] float YawTowards(const engine::Vec3& from, const engine::Vec3& to);

} // namespace game::bots
