#pragma once
// Digs straight down from the first-dig marker: walks onto it, looks down and taps the dig
// button again and again, staying over the shaft's centre as it falls. The dig button's
// pick-up ray collects the ores that pop out into view.
#include "game/bots/Bot.h"
#include "game/bots/BotHands.h"

namespace game::bots {

class DiggerBot final : public Bot {
public:
    static constexpr float DIG_PITCH = 85.0f;    // degrees down
    static constexpr int TAP_EVERY_FRAMES = 12;  // a thumb's rhythm on the dig button
    static constexpr float ON_SPOT_METRES = 0.5f;

    void Think(BotHands& hands) override;

    // One frame of digging down at the marker (shared with the loop bot); false while the
    // player is still walking there.
    static bool DigDown(BotHands& hands, int frame);

private:
    int _frame = 0;
};

} // namespace game::bots
