/*
 * Runs the cave search as a state machine that advances by at most one phase per Think, from the
 * two survey walks through digging to opening the chest. Read turns the detector's images into a
 * Display, and Survey turns its bars into the marks where they light and go out. The midpoint on
 * the first line fixes _caveZ, which places the second line; that one fixes _caveX, and both
 * together give the miner its spot. Popups are cleared before the phase runs, and one that shows
 * after the chest was tapped ends the search.
 */
#include "game/bots/ExplorerBot.h"

#include "engine/ui/Image.h"
#include "game/bots/BotSenses.h"
#include "game/caves/CaveDetector.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

namespace game::bots {

namespace {
bool Drawn(const engine::ui::Image* image) {
    return image != nullptr && image->isActiveAndEnabled();
}
} // namespace

// Without a detector the default Display comes back: nothing shown and no bars, which Survey
// treats as dark.
ExplorerBot::Display ExplorerBot::Read() {
    Display d;
    const CaveDetector* detector = CaveDetector::Instance;
    if (detector == nullptr) {
        return d;
    }
    d.shown = Drawn(detector->m_main);
    d.above = Drawn(detector->m_top);
    d.below = Drawn(detector->m_bottom);
    for (const engine::ui::Image* bar : detector->m_tiers) {
        d.bars += Drawn(bar) ? 1 : 0;
    }
    return d;
}

bool ExplorerBot::Survey(float along, float& lit, float& unlit, bool& wasLit) {
    const Display d = Read();
    if (d.bars > 0 && !wasLit) {
        // Lighting up again starts a new stretch and resets `unlit`, so an earlier end is
        // forgotten.
        lit = along;
        unlit = LINE_END;
    } else if (d.bars == 0 && wasLit) {
        unlit = along;
    }
    wasLit = d.bars > 0;
    // The stretch is not closed in the frame the bars go out, as `along` equals `unlit` then; it
    // takes a later frame, further on and still dark. Bars still lit at the line's end leave
    // `unlit` at LINE_END.
    return along >= LINE_END || (unlit < LINE_END && !wasLit && along > unlit);
}

void ExplorerBot::Think(BotHands& hands) {
    ++_frame;
    if (!BotSenses::InGame()) {
        return;
    }
    if (BotSenses::ClearPopups(hands)) {
        // The reward popup closes here too, which takes the rewards.
        hands.Release();
        // Once the interact button has been tapped, a popup is taken as the chest's reward.
        if (_tapped) {
            _phase = Phase::DONE;
        }
        return;
    }
    const engine::Vec3 pos = BotSenses::PlayerPosition();
    const auto walkTo = [&](float x, float z) {
        const engine::Vec3 off{x - pos.x, 0.0f, z - pos.z};
        const float distance = glm::length(off);
        // Dividing is fine here because the distance is above ON_LINE and so never zero.
        hands.Walk(distance > ON_LINE ? BotSenses::SafeHeading(off / distance)
                                      : engine::Vec3{0.0f});
        return distance <= ON_LINE;
    };
    PanelGP* hud = UIManager::Instance != nullptr ? UIManager::Instance->panelGameplay : nullptr;
    switch (_phase) {
    case Phase::TO_LINE_Z:
        hands.LookAt(0.0f, 10.0f);
        if (pos.z < CAMP_FRONT) {
            // Straight out between the stalls first: the line's start lies past the tool
            // table as seen from the camp's back.
            (void)walkTo(pos.x, LINE_START);
            break;
        }
        if (walkTo(_caveX, LINE_START)) {
            _wasLit = false;
            // Both marks must start at LINE_END. An older, smaller `unlit` would look like a
            // finished stretch and end the line as soon as the bot passed it.
            _litAt = _unlitAt = LINE_END;
            _phase = Phase::LINE_Z;
        }
        break;
    case Phase::LINE_Z:
        hands.LookAt(0.0f, 10.0f);
        // Walks along +z and steers back to the line in proportion to the drift: 1 m off gives a
        // sideways part of 0.5.
        hands.Walk(engine::Vec3{(_caveX - pos.x) * 0.5f, 0.0f, 1.0f});
        if (Survey(pos.z, _litAt, _unlitAt, _wasLit)) {
            // Bars lit from 10 to 24 put the cave at 17.
            _caveZ = 0.5f * (_litAt + _unlitAt);
            _phase = Phase::TO_LINE_X;
        }
        break;
    case Phase::TO_LINE_X:
        hands.LookAt(90.0f, 10.0f);
        if (walkTo(LINE_START, _caveZ)) {
            _wasLit = false;
            _litAt = _unlitAt = LINE_END;
            _phase = Phase::LINE_X;
        }
        break;
    case Phase::LINE_X:
        hands.LookAt(90.0f, 10.0f);
        hands.Walk(engine::Vec3{1.0f, 0.0f, (_caveZ - pos.z) * 0.5f});
        if (Survey(pos.x, _litAt, _unlitAt, _wasLit)) {
            _caveX = 0.5f * (_litAt + _unlitAt);
            _miner.SetSpot({_caveX, 0.0f, _caveZ});
            _phase = Phase::DIG;
        }
        break;
    case Phase::DIG: {
        const Display d = Read();
        // Level with the cave means the display is on with neither arrow. The depth test keeps
        // this from ending the dig near the surface; a visible interact button ends it at any
        // depth.
        if ((d.shown && !d.below && !d.above && pos.y < -5.0f) ||
            (hud != nullptr && BotHands::Visible(hud->btnInteract))) {
            hands.Walk(engine::Vec3{0.0f});
            // The sweep starts from the current view, so the first look does not swing away.
            _seekYaw = BotHands::Yaw();
            _phase = Phase::SEEK;
            break;
        }
        _miner.Mine(hands, _frame);
        break;
    }
    case Phase::SEEK:
        hands.Walk(engine::Vec3{0.0f});
        // The digging may have left the jetpack braking a fall: off, or it lifts the player
        // back up the shaft.
        if (hud != nullptr && hud->jetpackOn()) {
            // LoopBot uses this same button to switch the jetpack on, so the gap leaves time for a
            // tap to show before another one could undo it.
            if (_frame - _lastTap > TAP_GAP_FRAMES && hands.Tap(hud->btnJetpack)) {
                _lastTap = _frame;
            }
            break;
        }
        // No turning while the button shows: the view stays on what made it appear.
        if (hud != nullptr && BotHands::Visible(hud->btnInteract)) {
            if (_frame - _lastTap > TAP_GAP_FRAMES && hands.Tap(hud->btnInteract)) {
                _lastTap = _frame;
                _tapped = true;
            }
            break;
        }
        // The zone looks at where the view points once a second: turn in steps and wait.
        if (_frame % (TURN_FRAMES * 3) == 0) {
            // One step of 45 degrees every 60 frames, a full circle in 480. Wrapping keeps the
            // angle in range: 170 becomes -145.
            _seekYaw = WrapDegrees(_seekYaw + 45.0f);
        }
        hands.LookAt(_seekYaw, 15.0f);
        if (_tapped && _frame - _lastTap > 600) {
            _phase = Phase::DONE; // opened; the popup came and went
        }
        break;
    // No phase follows; the stick is let go each frame and popups are still cleared above.
    case Phase::DONE:
        hands.Walk(engine::Vec3{0.0f});
        break;
    }
}

} // namespace game::bots
