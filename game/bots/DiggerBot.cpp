#include "game/bots/DiggerBot.h"

#include "game/bots/BotSenses.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

namespace game::bots {

bool DiggerBot::DigDown(BotHands& hands, int frame) {
    const engine::Vec3 pos = BotSenses::PlayerPosition();
    const engine::Vec3 spot = BotSenses::DigStart();
    engine::Vec3 off{spot.x - pos.x, 0.0f, spot.z - pos.z};
    const float distance = glm::length(off);
    const bool onSurface = pos.y > spot.y - 1.0f;
    if (onSurface && distance > ON_SPOT_METRES) {
        hands.Walk(off / distance);
        hands.LookAt(YawTowards(pos, spot), 30.0f);
        return false;
    }
    // In the shaft: drift back to its axis gently, look down, dig.
    hands.Walk(distance > 0.3f ? off * 0.8f : engine::Vec3{0.0f});
    const bool looking = hands.LookAt(BotHands::Yaw(), DIG_PITCH) || BotHands::Pitch() > 70.0f;
    PanelGP* hud = UIManager::Instance->panelGameplay;
    if (looking && frame % TAP_EVERY_FRAMES == 0) {
        if (!hands.Tap(hud->btnShovel)) {
            hands.Tap(hud->btnShovel2);
        }
    }
    return true;
}

void DiggerBot::Think(BotHands& hands) {
    ++_frame;
    if (!BotSenses::InGame()) {
        return;
    }
    if (BotSenses::ClearPopups(hands)) {
        hands.Release();
        return;
    }
    DigDown(hands, _frame);
}

} // namespace game::bots
