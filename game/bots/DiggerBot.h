#pragma once
// Digs straight down from the first-dig marker, picking up the ores it knocks loose on the
// way (see ShaftMiner), and closes whatever popup comes up.
#include "game/bots/Bot.h"
#include "game/bots/BotHands.h"
#include "game/bots/ShaftMiner.h"

namespace game::bots {

class DiggerBot final : public Bot {
public:
    void Think(BotHands& hands) override;

private:
    ShaftMiner _miner;
    int _frame = 0;
};

} // namespace game::bots
