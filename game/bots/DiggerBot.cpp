/*
 * Waits for the game, lets go while popups are being closed, and otherwise leaves each frame to
 * ShaftMiner.
 */
#include "game/bots/DiggerBot.h"

#include "game/bots/BotSenses.h"

namespace game::bots {

void DiggerBot::Think(BotHands& hands) {
    ++_frame;
    if (!BotSenses::InGame()) {
        return;
    }
    if (BotSenses::ClearPopups(hands)) {
        hands.Release();
        return;
    }
    _miner.Mine(hands, _frame);
}

} // namespace game::bots
