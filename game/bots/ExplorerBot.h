#pragma once
// Follows the cave detector's display to the shallow cave and opens its chest, as a player
// who knows only what the HUD shows: on the surface it walks two straight lines across the
// mine and notes where the first closeness bar lights and goes out (the cave lies under the
// middle of that stretch, on each line), digs straight down there until the display says
// the cave is level with it, turns until the interact button shows, opens the chest and
// closes the reward popup, which takes the rewards.
#include "engine/core/Math.h"
#include "game/bots/Bot.h"
#include "game/bots/BotHands.h"
#include "game/bots/ShaftMiner.h"

namespace game::bots {

class ExplorerBot final : public Bot {
public:
    static constexpr float LINE_START = -2.0f; // metres, where each survey line begins
    static constexpr float CAMP_FRONT = -4.0f; // metres: the stalls stand behind this z
    static constexpr float LINE_END = 52.0f;   // and ends (the surface beyond the mine)
    static constexpr float ON_LINE = 0.6f;     // metres: close enough to the line's start
    static constexpr int TURN_FRAMES = 20;     // frames per look step while seeking the chest
    static constexpr int TAP_GAP_FRAMES = 30;

    void Think(BotHands& hands) override;

private:
    enum class Phase { TO_LINE_Z, LINE_Z, TO_LINE_X, LINE_X, DIG, SEEK, DONE };
    // The detector's display as drawn: shown, the arrows, the lit bars.
    struct Display {
        bool shown = false;
        bool above = false;
        bool below = false;
        int bars = 0;
    };
    [[nodiscard]] static Display Read();
    // One frame along a survey line; true once the line is walked.
    static bool Survey(float along, float& lit, float& unlit, bool& wasLit);

    ShaftMiner _miner;
    Phase _phase = Phase::TO_LINE_Z;
    int _frame = 0;
    int _lastTap = -1000;
    bool _wasLit = false;
    float _litAt = 0.0f, _unlitAt = 0.0f; // metres along the line being walked
    float _caveX = 17.5f, _caveZ = 17.5f;
    float _seekYaw = 0.0f;
    bool _tapped = false;
};

} // namespace game::bots
