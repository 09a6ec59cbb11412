/*
 * Plays a named bot through the same touch path a player would use. Each frame opens with the UI
 * calling Pump, which turns the touches queued earlier into pointers, and closes with OnFrameEnd,
 * where the bot decides and its hands queue touches for the next frame.
 */
#include "game/bots/BotDriver.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/uibackend/TouchPointers.h"
#include "game/bots/Bot.h"
#include "game/bots/DiggerBot.h"
#include "game/bots/ExplorerBot.h"
#include "game/bots/LoopBot.h"

#include <array>
#include <span>

namespace game::bots {

std::unique_ptr<Bot> MakeBot(std::string_view name, const BotPlaces& places) {
    if (name == "digger") {
        return std::make_unique<DiggerBot>();
    }
    if (name == "explorer") {
        return std::make_unique<ExplorerBot>();
    }
    if (name == "loop") {
        return std::make_unique<LoopBot>(places);
    }
    return nullptr;
}

std::unique_ptr<BotDriver> BotDriver::Create(std::string_view name, const BotPlaces& places,
                                             engine::Runtime& runtime, engine::ui::UiSystem& ui,
                                             std::string& error) {
    std::unique_ptr<Bot> bot = MakeBot(name, places);
    if (!bot) {
        error = "unknown bot \"" + std::string(name) + "\" (known: digger, explorer, loop)";
        return nullptr;
    }
    return std::make_unique<BotDriver>(std::move(bot), runtime, ui);
}

// The hands write to the fake input and the fake input writes to the input system, so the header
// must keep declaring them in that order.
BotDriver::BotDriver(std::unique_ptr<Bot> bot, engine::Runtime& runtime, engine::ui::UiSystem& ui)
    : _input(engine::InputSettings{.simulateTouchWithMouse = false}), _fake(_input), _hands(_fake),
      _bot(std::move(bot)), _runtime(&runtime), _ui(&ui) {
    // The input system is not registered with the runtime: the UI's pump applies the frame's
    // touches first thing, so the event system and the game see the same fingers.
    _ui->SetInputPump([this](engine::ui::UiSystem& u) { Pump(u); });
    _runtime->AddSystem(*this);
}

// Both the runtime and the UI's pump hold a pointer to this driver, so both are undone here, and
// both objects must outlive it.
BotDriver::~BotDriver() {
    _runtime->RemoveSystem(*this);
    _ui->SetInputPump({});
}

void BotDriver::Pump(engine::ui::UiSystem& ui) {
    _input.BeginFrame(engine::Time::unscaledDeltaTime());
    ui.SetScreenSize({static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())});
    std::array<engine::ui::PointerInput, engine::ui::UiSystem::MAX_POINTERS> pointers{};
    const std::size_t n = engine::ui::TouchPointers(_input, pointers);
    ui.SubmitPointers(std::span<const engine::ui::PointerInput>(pointers.data(), n));
}

void BotDriver::OnFrameEnd() {
    _bot->Think(_hands);
    // Must follow Think: it sends the walk just chosen and opens the next frame for new touches.
    _hands.EndFrame();
}

} // namespace game::bots
