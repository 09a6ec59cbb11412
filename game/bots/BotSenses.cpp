/*
 * Answers a bot's questions about the running game from its singletons and from physics rays, and
 * taps popups away through BotHands. Nothing is cached: each call reads the state of that moment,
 * and a missing singleton gives a neutral answer such as zero. The three ray queries start from
 * PlayerPosition and return a direction on the ground plane, where zero means there is none to
 * offer, so callers test for it. ClearPopups alone acts on the game; the bots call it before their
 * own work and send nothing else while it returns true.
 */
#include "game/bots/BotSenses.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/bots/BotHands.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ores/Inventory.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/player/PopupDeath.h"
#include "game/settings/PopupLanguage.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/ui/BasePopup.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace game::bots {

bool BotSenses::InGame() {
    return InitGame::LoadComplete && CharacterMovement::m_instance != nullptr &&
           UIManager::Instance != nullptr && UIManager::Instance->panelGameplay != nullptr;
}

engine::Vec3 BotSenses::PlayerPosition() {
    const CharacterMovement* m = CharacterMovement::m_instance;
    return m != nullptr ? m->transform().position() : engine::Vec3{0.0f};
}

// Tries m_x, then m_initDigPos, and falls back to a fixed point, which also serves when there is
// no GameManager yet.
engine::Vec3 BotSenses::DigStart() {
    const GameManager* gm = GameManager::Instance;
    if (gm != nullptr && gm->m_x != nullptr) {
        return gm->m_x->transform().position();
    }
    if (gm != nullptr && gm->m_initDigPos != nullptr) {
        return gm->m_initDigPos->position();
    }
    return {17.5f, 0.0f, 17.5f};
}

int BotSenses::BagLoad() {
    return PrefData::UserAmountOre();
}

int BotSenses::BagCapacity() {
    // LoopBot takes a capacity of 0 as unknown. Without that check an empty bag would count as
    // full, since 0 >= 0.
    return Inventory::Instance != nullptr ? Inventory::Instance->m_maxAmount : 0;
}

int BotSenses::Money() {
    return PrefData::UserMoney();
}

float BotSenses::Battery() {
    const EnergyScript* e = EnergyScript::Instance;
    // The test on m_maxValue keeps the division from running on zero; an unknown battery reads as
    // empty.
    return e != nullptr && e->m_maxValue > 0.0f ? e->m_currentValue / e->m_maxValue : 0.0f;
}

int BotSenses::TutorialStep() {
    const ITutorSteps* tutor = ITutorSteps::Instance;
    return tutor != nullptr ? tutor->CurrentStep() : 0;
}

// Casts eight rays upwards from a circle of `bodyRadius` round the player, 45 degrees apart, and
// averages the sides that hit something. LoopBot slides the opposite way and digs towards the
// result.
engine::Vec3 BotSenses::Overhang(float bodyRadius, float reach) {
    constexpr int RAYS = 8;
    const int groundLayer = engine::LayerMask::NameToLayer("Ground");
    if (groundLayer < 0) {
        return engine::Vec3{0.0f};
    }
    const engine::Vec3 centre = PlayerPosition();
    engine::Vec3 blocked{0.0f};
    for (int k = 0; k < RAYS; ++k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / RAYS;
        const engine::Vec3 side{std::sin(angle), 0.0f, std::cos(angle)};
        if (engine::Physics::Raycast(centre + side * bodyRadius, engine::Vec3{0.0f, 1.0f, 0.0f},
                                     reach, engine::LayerMask::Of(groundLayer),
                                     engine::QueryTriggers::IGNORE)) {
            // Hits at +z and +x add up to (1, 0, 1), which is scaled to (0.71, 0, 0.71) below.
            // Hits on opposite sides cancel out.
            blocked += side;
        }
    }
    const float length = glm::length(blocked);
    // The threshold absorbs rounding: eight hits sum to almost zero, and dividing by that length
    // would give a random direction.
    return length > 1e-3f ? blocked / length : engine::Vec3{0.0f};
}

// Tries `dir` first and then wider and wider turns to both sides, and takes the first one with
// ground ahead. The result keeps the ground-plane length of `dir`, so the stick's throw survives
// the turn.
engine::Vec3 BotSenses::SafeHeading(const engine::Vec3& dir) {
    constexpr float LOOK_AHEAD = 1.3f; // metres: past the body's rim
    constexpr float SAFE_DROP = 1.5f;  // metres below the feet that a step may go down
    // The order matters: the first turn that passes wins, so small angles must come before large
    // ones.
    constexpr float TURNS[] = {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 135.0f, -135.0f};
    const engine::Vec3 flat{dir.x, 0.0f, dir.z};
    const float length = glm::length(flat);
    if (length < 1e-4f) {
        return engine::Vec3{0.0f};
    }
    const engine::Vec3 pos = PlayerPosition();
    // The clamp turns a negative index into layer 0, so the mask is always built from valid
    // layers.
    const engine::LayerMask ground =
        engine::LayerMask::Of(std::max(0, engine::LayerMask::NameToLayer("Ground"))) |
        engine::LayerMask::Of(std::max(0, engine::LayerMask::NameToLayer("Blocking")));
    for (const float turn : TURNS) {
        const float a = glm::radians(turn);
        // Turns round the y axis in the same sense as YawTowards: (0, 0, 1) turned by 30 degrees
        // becomes (0.5, 0, 0.87), towards +x.
        const engine::Vec3 heading{flat.x * std::cos(a) + flat.z * std::sin(a), 0.0f,
                                   -flat.x * std::sin(a) + flat.z * std::cos(a)};
        // The ray starts 1 m above the player's position and runs 2.5 m down, so it accepts ground
        // from 1 m above that position to 1.5 m below it. Starting higher lets it find rising
        // ground too.
        const engine::Vec3 ahead =
            pos + heading / length * LOOK_AHEAD + engine::Vec3{0.0f, 1.0f, 0.0f};
        if (engine::Physics::Raycast(ahead, engine::Vec3{0.0f, -1.0f, 0.0f}, 1.0f + SAFE_DROP,
                                     ground, engine::QueryTriggers::IGNORE)) {
            return heading;
        }
    }
    return engine::Vec3{0.0f};
}

engine::Vec3 BotSenses::DeepestSide(float step) {
    constexpr int RAYS = 8;
    constexpr float LOOK_DOWN = 6.0f;    // metres below the feet it looks for a floor
    constexpr float LEVEL_METRES = 0.3f; // a floor this much lower counts as a pit
    const engine::LayerMask ground =
        engine::LayerMask::Of(std::max(0, engine::LayerMask::NameToLayer("Ground")));
    const engine::Vec3 pos = PlayerPosition();
    engine::Vec3 best{0.0f};
    // Starting at the threshold instead of zero makes small bumps lose, so level ground leaves
    // `best` at zero.
    float bestDrop = LEVEL_METRES;
    for (int k = 0; k < RAYS; ++k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / RAYS;
        const engine::Vec3 side{std::sin(angle), 0.0f, std::cos(angle)};
        engine::RaycastHit hit;
        // The ray starts 0.5 m up, which is taken off again: a hit at 2.5 m is a drop of 2 m. No
        // hit counts as the full 6 m, more than a hit can score (5.5 m), so a bottomless side
        // wins.
        const float drop =
            engine::Physics::Raycast(pos + side * step + engine::Vec3{0.0f, 0.5f, 0.0f},
                                     engine::Vec3{0.0f, -1.0f, 0.0f}, LOOK_DOWN, ground, hit,
                                     engine::QueryTriggers::IGNORE)
                ? hit.distance - 0.5f
                : LOOK_DOWN;
        // Strictly greater, so among equal drops the first side stays, counting from +z towards
        // +x.
        if (drop > bestDrop) {
            bestDrop = drop;
            best = side;
        }
    }
    return best;
}

bool BotSenses::WouldWatchToKeepOres() {
    const AdsAdapter* ads = AdsAdapter::Instance;
    return PrefData::UserAmountOre() > 0 && ads != nullptr && ads->initialized() &&
           AdsAdapter::reward_status == ads_status::loaded;
}

bool BotSenses::ClearPopups(BotHands& hands, const void* keep) {
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr) {
        return false;
    }
    // Handled before the others because it is confirmed with its own OK button. It returns true
    // even when the tap did not go out, so the caller waits and the next frame tries again.
    if (auto* language = dynamic_cast<PopupLanguage*>(ui->popupLanguage);
        language != nullptr && language->isShow) {
        hands.Tap(language->buttonOk);
        return true;
    }
    bool inTheWay = false;
    // The HUD's own offers too: the money offer opens on a refused purchase and the refill
    // offer on an empty battery, and either covers the stick.
    const PanelGP* hud = ui->panelGameplay;
    for (BasePopup* popup : {ui->popupNoInternet, ui->popupSetting, ui->popupUpgrade, ui->popupSell,
                             ui->popupReward, ui->popupPowerup, ui->popupDeath, ui->popupBuyShovel,
                             ui->popupCheat, hud != nullptr ? hud->m_popupMoney : nullptr,
                             hud != nullptr ? hud->m_popupBatteryFill : nullptr}) {
        // `keep` is compared by address, so callers pass the very pointer UIManager holds, as
        // LoopBot does.
        if (popup == nullptr || !popup->isShow || popup == keep) {
            continue;
        }
        inTheWay = true;
        // A player with ores to lose and a video on offer watches it to keep them.
        if (auto* death = dynamic_cast<PopupDeath*>(popup); death != nullptr) {
            if (AdsAdapter::reward_status == ads_status::showing) {
                return true; // the video is playing: wait for it
            }
            // Tap is false when the button is hidden or the finger is still lifting; respawning is
            // then tried instead.
            if (WouldWatchToKeepOres() && hands.Tap(death->m_btnRetrieve)) {
                return true;
            }
            // Death has no close button: its ways out respawn.
            if (hands.Tap(death->m_btnRespawn)) {
                return true;
            }
            continue;
        }
        if (hands.Tap(popup->btnClose)) {
            return true; // one tap a frame
        }
    }
    // True here means a popup is showing but no tap went out this frame, so the caller must still
    // hold back.
    return inTheWay;
}

// Height is ignored. A target straight along +x gives 90, one along -x gives -90, and two equal
// points give 0.
float YawTowards(const engine::Vec3& from, const engine::Vec3& to) {
    // Forward is +z; a positive yaw turns towards +x.
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

} // namespace game::bots
