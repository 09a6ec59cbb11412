#include "game/bots/LoopBot.h"

#include "engine/core/GameObject.h"
#include "game/economy/BuyableItemScript.h"
#include "game/economy/ItemUpgrade.h"
#include "game/economy/PopupSell.h"
#include "game/economy/PopupUpgrade.h"
#include "game/player/EnergyScript.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace game::bots {

namespace {

constexpr int TAP_GAP_FRAMES = 15; // between two taps on a popup
constexpr float LOW_BATTERY = 0.6f;

} // namespace

bool LoopBot::Fallen() {
    // Walking on the surface, the body dropped into a hole: fly out of it first.
    if (BotSenses::PlayerPosition().y >= _miner.Spot().y - FALLEN_METRES) {
        return false;
    }
    _resume = _phase;
    Enter(Phase::FLY);
    return true;
}

void LoopBot::Enter(Phase phase) {
    if (phase == Phase::FLY) {
        _climbFrom = BotSenses::PlayerPosition();
    }
    _climbMark = -1e9f;
    _climbFrames = 0;
    _phase = phase;
    _phaseFrames = 0;
}

bool LoopBot::TimeToLeave() const {
    const int capacity = BotSenses::BagCapacity();
    if (capacity > 0 && BotSenses::BagLoad() >= capacity) {
        return true;
    }
    // The tutorial sends a new player to the selling table once three ores are in the bag.
    if (BotSenses::TutorialStep() == SELL_TABLE_STEP) {
        return true;
    }
    const EnergyScript* battery = EnergyScript::Instance;
    if (battery == nullptr) {
        return false;
    }
    const float depth = std::max(0.0f, -BotSenses::PlayerPosition().y);
    return battery->m_currentValue < depth * CLIMB_UNITS_PER_METRE + RESERVE_UNITS;
}

void LoopBot::Fly(BotHands& hands) {
    PanelGP* hud = UIManager::Instance->panelGameplay;
    const engine::Vec3 pos = BotSenses::PlayerPosition();
    // The hole it climbs out of: where the climb began, at the surface's height.
    const engine::Vec3 hole{_climbFrom.x, _miner.Spot().y, _climbFrom.z};
    const float away = glm::length(engine::Vec2{pos.x - hole.x, pos.z - hole.z});
    if (pos.y < hole.y + EXIT_HEIGHT_METRES && away < CLEAR_OF_SHAFT_METRES) {
        if (!hud->jetpackOn() && _frame - _lastTap > TAP_GAP_FRAMES) {
            hands.Tap(hud->btnJetpack);
            _lastTap = _frame;
        }
        if (pos.y > _climbMark + CLIMB_PROGRESS_METRES) {
            _climbMark = pos.y;
            _climbFrames = 0;
        }
        if (++_climbFrames > STUCK_FRAMES) {
            // Something is in the way up: slide away from ground that hangs over the body
            // and dig off what is above, looking up and turning between digs.
            const engine::Vec3 overhang = BotSenses::Overhang(BODY_RADIUS, OVERHANG_REACH);
            const bool seen = glm::length(overhang) > 0.0f;
            hands.Walk(seen ? -overhang * 0.6f
                            : engine::Vec3{hole.x - pos.x, 0.0f, hole.z - pos.z});
            const float yaw = seen ? YawTowards(pos, pos + overhang) : _unstickYaw;
            if (hands.LookAt(yaw, -UNSTICK_PITCH) && _frame - _lastTap > TAP_GAP_FRAMES) {
                if (!hands.Tap(hud->btnShovel)) {
                    hands.Tap(hud->btnShovel2);
                }
                _lastTap = _frame;
                _unstickYaw = WrapDegrees(_unstickYaw + 120.0f);
            }
            return;
        }
        // Back up the way it came down, if it came down here; else straight up.
        engine::Vec3 way = _miner.TrailAbove(pos.y + TRAIL_LEAD_METRES).value_or(hole);
        if (glm::length(engine::Vec2{way.x - pos.x, way.z - pos.z}) > TRAIL_REACH_METRES) {
            way = pos;
        }
        hands.Walk(engine::Vec3{way.x - pos.x, 0.0f, way.z - pos.z} * TRAIL_GAIN);
        hands.LookAt(YawTowards(pos, _places.sellTable), 0.0f);
        return;
    }
    // Out of the shaft: drift towards the camp, then land beside the hole.
    hands.Walk(glm::normalize(
        engine::Vec3{_places.sellTable.x - pos.x, 0.0f, _places.sellTable.z - pos.z}));
    // The jetpack goes off at once: the climb's momentum carries the body over the rim and
    // it lands from less than a hurting height.
    if (hud->jetpackOn() && _frame - _lastTap > TAP_GAP_FRAMES) {
        hands.Tap(hud->btnJetpack);
        _lastTap = _frame;
    } else if (!hud->jetpackOn() && away >= CLEAR_OF_SHAFT_METRES && pos.y < hole.y + 0.5f) {
        Enter(_resume);
        _resume = Phase::GO_SELL;
    }
}

void LoopBot::Approach(BotHands& hands, const engine::Vec3& table, Phase next) {
    const engine::Vec3 pos = BotSenses::PlayerPosition();
    // Stand on the mine's side of the table, facing it.
    const engine::Vec3 stand{table.x, pos.y, table.z + STAND_OFF_METRES};
    const engine::Vec3 off = stand - pos;
    PanelGP* hud = UIManager::Instance->panelGameplay;
    if (glm::length(engine::Vec2{off.x, off.z}) > 0.5f) {
        hands.Walk(BotSenses::SafeHeading(engine::Vec3{off.x, 0.0f, off.z}));
        hands.LookAt(YawTowards(pos, table), 10.0f);
        return;
    }
    hands.Walk(engine::Vec3{0.0f});
    hands.LookAt(YawTowards(pos, table), 20.0f);
    if (BotHands::Visible(hud->btnInteract) && _frame - _lastTap > TAP_GAP_FRAMES) {
        hands.Tap(hud->btnInteract);
        _lastTap = _frame;
        Enter(next);
    }
}

void LoopBot::Sell(BotHands& hands) {
    auto* popup = dynamic_cast<PopupSell*>(UIManager::Instance->popupSell);
    if (popup == nullptr) {
        return;
    }
    if (!popup->isShow) {
        if (_sold || _phaseFrames > PATIENCE_FRAMES / 4) {
            _sold = false;
            Enter(_phaseFrames > PATIENCE_FRAMES / 4 && BotSenses::BagLoad() > 0
                      ? Phase::GO_SELL
                      : Phase::GO_UPGRADE);
        }
        return;
    }
    if (_frame - _lastTap <= TAP_GAP_FRAMES || popup->isRevealing()) {
        return;
    }
    if (!_sold && BotSenses::BagLoad() > 0) {
        if (popup->btnSell != nullptr && hands.Tap(popup->btnSell)) {
            _lastTap = _frame;
        }
        return;
    }
    _sold = true;
    if (hands.Tap(popup->btnClose)) {
        _lastTap = _frame;
    }
}

void LoopBot::Upgrade(BotHands& hands) {
    auto* popup = dynamic_cast<PopupUpgrade*>(UIManager::Instance->popupUpgrade);
    if (popup == nullptr) {
        return;
    }
    if (!popup->isShow) {
        if (_phaseFrames > TAP_GAP_FRAMES * 2) {
            _miner.NextShaft();
            Enter(Phase::DIG);
        }
        return;
    }
    if (_frame - _lastTap <= TAP_GAP_FRAMES * 2 || !popup->rowsInitialised()) {
        return;
    }
    // The battery first when it is low, then the cheapest upgrade the money covers.
    const int money = BotSenses::Money();
    BuyableItemScript* pick = nullptr;
    if (popup->m_energyFill != nullptr && BotSenses::Battery() < LOW_BATTERY &&
        popup->m_energyFill->m_currentPrice <= money &&
        BotHands::Visible(popup->m_energyFill->btnBuy)) {
        pick = popup->m_energyFill;
    }
    for (BuyableItemScript* row : popup->m_buyAbles) {
        if (pick != nullptr) {
            break;
        }
        if (dynamic_cast<ItemUpgrade*>(row) == nullptr || !BotHands::Visible(row->btnBuy) ||
            !row->gameObject().activeInHierarchy() || row->m_currentPrice <= 0 ||
            row->m_currentPrice > money) {
            continue;
        }
        if (pick == nullptr || row->m_currentPrice < pick->m_currentPrice) {
            pick = row;
        }
    }
    if (pick != nullptr && _phaseFrames < PATIENCE_FRAMES) {
        hands.Tap(pick->btnBuy);
    } else {
        hands.Tap(popup->btnClose);
    }
    _lastTap = _frame;
}

void LoopBot::Think(BotHands& hands) {
    ++_frame;
    ++_phaseFrames;
    if (!BotSenses::InGame()) {
        return;
    }
    const void* keep =
        _phase == Phase::SELL      ? static_cast<const void*>(UIManager::Instance->popupSell)
        : _phase == Phase::UPGRADE ? static_cast<const void*>(UIManager::Instance->popupUpgrade)
                                   : nullptr;
    if (BotSenses::ClearPopups(hands, keep)) {
        hands.Release();
        return;
    }
    switch (_phase) {
    case Phase::DIG:
        if (TimeToLeave() && _miner.Mine(hands, _frame)) {
            hands.Release();
            Enter(BotSenses::PlayerPosition().y < _miner.Spot().y - 1.0f ? Phase::FLY
                                                                         : Phase::GO_SELL);
            return;
        }
        _miner.Mine(hands, _frame);
        break;
    case Phase::FLY:
        Fly(hands);
        break;
    case Phase::GO_SELL:
        if (Fallen()) {
            break;
        }
        Approach(hands, _places.sellTable, Phase::SELL);
        if (_phaseFrames > PATIENCE_FRAMES * 3) {
            Enter(Phase::DIG); // lost: dig on and try again
        }
        break;
    case Phase::SELL:
        Sell(hands);
        break;
    case Phase::GO_UPGRADE:
        if (Fallen()) {
            break;
        }
        Approach(hands, _places.upgradeTable, Phase::UPGRADE);
        if (_phaseFrames > PATIENCE_FRAMES * 3) {
            Enter(Phase::DIG);
        }
        break;
    case Phase::UPGRADE:
        Upgrade(hands);
        break;
    }
}

} // namespace game::bots
