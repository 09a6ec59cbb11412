#pragma once
// Digs a shaft down from the first-dig marker the way a player with a thumb on the dig
// button does: walks onto the marker, looks down and digs, staying over the shaft's centre
// as it drops. Between digs it turns to the ores it can see: a loose ore in reach is picked
// up (the dig button's pick-up ray takes it) and an ore showing in the wall is dug at until
// it pops out. An ore that will not come after a few tries is given up.
#include "game/bots/OreSight.h"

#include <array>
#include <optional>

namespace game::bots {

class BotHands;

class ShaftMiner {
public:
    static constexpr float DIG_PITCH = 85.0f;   // degrees down
    static constexpr int TAP_EVERY_FRAMES = 12; // a thumb's rhythm on the dig button
    static constexpr float ON_SPOT_METRES = 0.5f;
    static constexpr int LOOK_EVERY_FRAMES = 8; // how often it looks around for ores
    static constexpr int TAPS_PER_ORE = 6;      // tries before an ore is given up
    static constexpr int FRAMES_PER_ORE = 150;  // or this long without getting it
    static constexpr int FORGOTTEN_ORES = 16;   // given-up ores it remembers
    // Dropping down an old shaft: the jetpack goes on past BRAKE_ON_SPEED (m/s, below the
    // speed that hurts on landing) and off again once the fall is slower than BRAKE_OFF_SPEED.
    static constexpr float BRAKE_ON_SPEED = 9.0f;
    static constexpr float BRAKE_OFF_SPEED = 3.0f;
    static constexpr int JET_TAP_GAP_FRAMES = 15;
    static constexpr int FIRST_DIG_STEP = 4; // the tutorial step "dig an ore loose"
    // Each trip starts a fresh shaft (an old one has no ores left to show): the first at the
    // marker, the next ones SHAFT_SPACING metres apart round it, inside the mine's square.
    // Less than DESCENT_METRES deeper in STALL_FRAMES of digging down means it is stuck.
    static constexpr float DESCENT_METRES = 0.3f;
    static constexpr int STALL_FRAMES = 180;
    static constexpr float STALL_PITCH = 60.0f;    // degrees down, to cut a lip
    static constexpr float PIT_LOOK_METRES = 0.7f; // how far beside the feet it looks for the pit
    static constexpr int TRAIL_POINTS = 512;       // one every TRAIL_STEP metres down
    static constexpr float TRAIL_STEP = 0.25f;
    static constexpr float SHAFT_SPACING = 5.0f;
    static constexpr float MINE_SIZE = 35.0f;
    static constexpr float MINE_MARGIN = 2.0f;

    // One frame of work; false while the player is still walking to the shaft.
    bool Mine(BotHands& hands, int frame);
    // The top of the shaft being dug (world metres), and a move on to a fresh one.
    [[nodiscard]] engine::Vec3 Spot() const;
    void NextShaft();
    // Digs the first shaft at `spot` (x and z, world metres) instead of at the marker.
    void SetSpot(const engine::Vec3& spot) { _spot = spot; }
    // Where the body passed on its way down, at the first point of the trail above
    // `height`: the way back up along it is clear, whatever ledges the digs left beside it.
    [[nodiscard]] std::optional<engine::Vec3> TrailAbove(float height) const;

private:
    bool Tap(BotHands& hands, int frame);
    // Keeps a fall below the speed that hurts; true while braking.
    bool Brake(BotHands& hands, int frame, float height);
    [[nodiscard]] bool GivenUp(const engine::Vec3& ore) const;

    OreSight _sight;
    std::optional<engine::Vec3> _spot;
    std::optional<engine::Vec3> _target;
    engine::Vec2 _aim{0.0f}; // yaw and pitch towards the target, degrees
    std::array<engine::Vec3, TRAIL_POINTS> _trail{};
    int _trailLength = 0;
    int _shaft = 0;       // which shaft on the spiral
    float _digYaw = 0.0f; // degrees, turned a quarter after every dig
    int _tapsOnTarget = 0;
    int _framesOnTarget = 0;
    std::array<engine::Vec3, FORGOTTEN_ORES> _givenUp{};
    int _givenUpCount = 0;
    float _depthMark = 1e9f; // metres, deepest point of this stretch of digging
    int _stallFrames = 0;
    float _lastHeight = -1e9f; // metres, last frame's
    int _lastJetTap = -1000;
};

} // namespace game::bots
