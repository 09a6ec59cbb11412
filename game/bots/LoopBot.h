#pragma once
// Plays the whole loop: digs down at the marker until the bag is full (or the battery is
// needed for the way up), flies up the shaft with the jetpack, walks to the selling table,
// faces it, sells, walks to the upgrade table, buys the cheapest upgrades it can afford (and
// a battery refill when the battery is low), and goes back to dig. Popups that open on their
// own are closed and the first-launch language list is confirmed.
#include "game/bots/Bot.h"
#include "game/bots/BotHands.h"
#include "game/bots/BotSenses.h"
#include "game/bots/ShaftMiner.h"

namespace game::bots {

class LoopBot final : public Bot {
public:
    enum class Phase { DIG, FLY, GO_SELL, SELL, GO_UPGRADE, UPGRADE };

    static constexpr float CLIMB_UNITS_PER_METRE = 0.7f; // battery the jetpack burns per metre up
    static constexpr float RESERVE_UNITS = 15.0f;        // battery kept for the walk and mistakes
    static constexpr float STAND_OFF_METRES = 2.0f;      // where to stand in front of a table
    static constexpr int PATIENCE_FRAMES = 600;          // ten seconds before trying again
    // Climbing: less than CLIMB_PROGRESS_METRES up in STUCK_FRAMES means something is in
    // the way; ground within OVERHANG_REACH above the body's rim is dug off at UNSTICK_PITCH.
    static constexpr float CLIMB_PROGRESS_METRES = 0.3f;
    static constexpr int STUCK_FRAMES = 30;
    static constexpr float BODY_RADIUS = 0.42f; // just outside the player's capsule
    static constexpr float OVERHANG_REACH = 2.5f;
    static constexpr float UNSTICK_PITCH = 70.0f;     // degrees up
    static constexpr int SELL_TABLE_STEP = 7;         // the tutorial step "reach the selling table"
    static constexpr float TRAIL_LEAD_METRES = 0.5f;  // how far up the trail it steers for
    static constexpr float TRAIL_GAIN = 3.0f;         // stick throw per metre off the trail
    static constexpr float TRAIL_REACH_METRES = 1.5f; // farther off, the trail is another shaft's
    static constexpr float FALLEN_METRES = 1.5f;      // below the surface on the way: in a hole
    static constexpr float EXIT_HEIGHT_METRES = 1.2f; // above the rim where the jetpack goes off
    static constexpr float CLEAR_OF_SHAFT_METRES = 2.2f; // from a shaft's axis to firm ground

    explicit LoopBot(const BotPlaces& places = {}) : _places(places) {}

    void Think(BotHands& hands) override;
    [[nodiscard]] Phase phase() const { return _phase; }

private:
    void Enter(Phase phase);
    bool TimeToLeave() const;
    // True (and flying) when the body has dropped into a hole on its way to a table.
    bool Fallen();
    // Walks to the stand-off point of `table` and faces it; taps interact once offered.
    void Approach(BotHands& hands, const engine::Vec3& table, Phase next);
    void Fly(BotHands& hands);
    void Sell(BotHands& hands);
    void Upgrade(BotHands& hands);

    BotPlaces _places;
    ShaftMiner _miner;
    Phase _phase = Phase::DIG;
    Phase _resume = Phase::GO_SELL; // where a climb out of a hole leads
    engine::Vec3 _climbFrom{0.0f};  // where the current climb began
    int _frame = 0;
    int _phaseFrames = 0;
    int _lastTap = 0;
    bool _sold = false;
    float _climbMark = -1e9f; // highest point of the climb so far, metres
    int _climbFrames = 0;     // frames since it last rose
    float _unstickYaw = 0.0f; // degrees: where it digs upwards next when stuck
};

} // namespace game::bots
