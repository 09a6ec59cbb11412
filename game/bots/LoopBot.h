#pragma once
// Plays the whole loop: digs down at the marker until the bag is full (or the battery is
// needed for the way up), flies up the shaft with the jetpack, walks to the selling table,
// faces it, sells, walks to the upgrade table, buys the cheapest upgrades it can afford (and
// a battery refill when the battery is low), and goes back to dig. Popups that open on their
// own are closed and the first-launch language list is confirmed.
#include "game/bots/Bot.h"
#include "game/bots/BotHands.h"
#include "game/bots/BotSenses.h"

namespace game::bots {

class LoopBot final : public Bot {
public:
    enum class Phase { DIG, FLY, GO_SELL, SELL, GO_UPGRADE, UPGRADE };

    static constexpr float CLIMB_UNITS_PER_METRE = 1.6f; // battery the jetpack burns per metre up
    static constexpr float RESERVE_UNITS = 15.0f;        // battery kept for the walk and mistakes
    static constexpr float STAND_OFF_METRES = 2.0f;      // where to stand in front of a table
    static constexpr int PATIENCE_FRAMES = 600;          // ten seconds before trying again

    explicit LoopBot(const BotPlaces& places = {}) : _places(places) {}

    void Think(BotHands& hands) override;
    [[nodiscard]] Phase phase() const { return _phase; }

private:
    void Enter(Phase phase);
    bool TimeToLeave() const;
    // Walks to the stand-off point of `table` and faces it; taps interact once offered.
    void Approach(BotHands& hands, const engine::Vec3& table, Phase next);
    void Fly(BotHands& hands);
    void Sell(BotHands& hands);
    void Upgrade(BotHands& hands);

    BotPlaces _places;
    Phase _phase = Phase::DIG;
    int _frame = 0;
    int _phaseFrames = 0;
    int _lastTap = 0;
    bool _sold = false;
};

} // namespace game::bots
