#include "game/bots/DiggerBot.h"

#include "game/bots/BotSenses.h"
#include <cstdio>
#include "engine/ui/UiSystem.h"
#include "game/player/CharacterMovement.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include <cstdlib>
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
    if (std::getenv("BOT_TRACE") && _frame % 60 == 0) {
        const auto p = BotSenses::PlayerPosition();
        std::fprintf(stderr, "f%d in=%d pos=%.2f %.2f %.2f yaw=%.1f pitch=%.1f bag=%d\n", _frame, BotSenses::InGame(), p.x, p.y, p.z, BotHands::Yaw(), BotHands::Pitch(), BotSenses::BagLoad());
        if (auto* m = CharacterMovement::m_instance; m && m->m_joyStick) {
            auto c = m->m_joyStick->background->ScreenCorners();
            std::fprintf(stderr, "  stick held=%d v=%.2f %.2f ring=%.0f,%.0f-%.0f,%.0f mobile=%d dir=%.2f %.2f\n", m->m_joyStick->isHeld(), m->m_joyStick->value().x, m->m_joyStick->value().y, c[0].x, c[0].y, c[2].x, c[2].y, m->m_useMobile, m->m_dir.x, m->m_dir.z);
            auto* hit = engine::ui::UiSystem::Current()->RaycastAt({112, 210});
            auto* hit2 = engine::ui::UiSystem::Current()->RaycastAt({390, 528});
            std::fprintf(stderr, "  hit=%s hit2=%s scr=%.0f\n", hit ? hit->name.c_str() : "-", hit2 ? hit2->name.c_str() : "-", engine::ui::UiSystem::Current()->screenSize().x);
        }
    }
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
