#pragma once
// Runs a scripted player inside a game run. The driver is the run's touch screen: it owns an
// input system that the game reads, hands its touches to the UI's event system at the start
// of every frame (as the window's pump does), and at the end of every frame lets the bot
// decide the touches of the next one.
//
//   auto driver = BotDriver::Create("loop", places, runtime, ui, error);   // after the session
//   ... runtime.Step(dt) ...
//   driver.reset();                                                // before the UI ends
#include "engine/core/EngineSystem.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/InputSystem.h"
#include "game/bots/BotHands.h"
#include "game/bots/BotSenses.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}
namespace engine::ui {
class UiSystem;
}

namespace game::bots {

class Bot;

// The bots a run can be given, by name.
inline constexpr std::string_view BOT_NAMES[] = {"digger", "explorer", "loop"};

// Null for an unknown name.
[[nodiscard]] std::unique_ptr<Bot> MakeBot(std::string_view name, const BotPlaces& places = {});

class BotDriver final : public engine::EngineSystem {
public:
    // Null with `error` set when no bot has that name.
    [[nodiscard]] static std::unique_ptr<BotDriver>
    Create(std::string_view name, const BotPlaces& places, engine::Runtime& runtime,
           engine::ui::UiSystem& ui, std::string& error);

    BotDriver(std::unique_ptr<Bot> bot, engine::Runtime& runtime, engine::ui::UiSystem& ui);
    ~BotDriver() override;
    BotDriver(const BotDriver&) = delete;
    BotDriver& operator=(const BotDriver&) = delete;

    void OnFrameEnd() override;
    // The touch screen the bot plays on (a recording taps it).
    [[nodiscard]] engine::InputSystem& input() { return _input; }

private:
    void Pump(engine::ui::UiSystem& ui);

    engine::InputSystem _input;
    engine::HeadlessInput _fake;
    BotHands _hands;
    std::unique_ptr<Bot> _bot;
    engine::Runtime* _runtime;
    engine::ui::UiSystem* _ui;
};

} // namespace game::bots
