#pragma once
// A scripted player. Each frame, after the game has run, the driver asks it what to do next;
// it answers only through its hands (touches) and reads the game's state to decide.
namespace game::bots {

class BotHands;

class Bot {
public:
    virtual ~Bot() = default;
    // One decision; `hands` queues the touches of the next frame.
    virtual void Think(BotHands& hands) = 0;
};

} // namespace game::bots
