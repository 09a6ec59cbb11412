#include "game/bots/ShaftMiner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/bots/BotHands.h"
#include "game/bots/BotSenses.h"
#include "game/state/PlayerManager.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace game::bots {

namespace {
constexpr float SAME_ORE_METRES = 0.3f; // a loose ore rolls; closer than this is the same one
}

bool ShaftMiner::GivenUp(const engine::Vec3& ore) const {
    const int known = std::min(_givenUpCount, FORGOTTEN_ORES);
    return std::any_of(_givenUp.begin(), _givenUp.begin() + known, [&](const engine::Vec3& p) {
        return glm::length(p - ore) < SAME_ORE_METRES;
    });
}

engine::Vec3 ShaftMiner::Spot() const {
    engine::Vec3 spot = BotSenses::DigStart();
    if (_spot) {
        spot.x = _spot->x;
        spot.z = _spot->z;
    }
    if (_shaft == 0) {
        return spot;
    }
    // Later shafts on a square spiral round the first one, SHAFT_SPACING apart, inside
    // the mine: a ring of 8 at one spacing, then 16 at two, and so on.
    int index = _shaft;
    int ring = 1;
    while (index > 8 * ring) {
        index -= 8 * ring;
        ++ring;
    }
    const int side = 2 * ring;
    const int leg = (index - 1) / side; // 0..3: which side of the square
    const int along = (index - 1) % side - ring + 1;
    const int dx = leg == 0 ? along : leg == 1 ? ring : leg == 2 ? -along : -ring;
    const int dz = leg == 0 ? -ring : leg == 1 ? along : leg == 2 ? ring : -along;
    spot.x += SHAFT_SPACING * static_cast<float>(dx);
    spot.z += SHAFT_SPACING * static_cast<float>(dz);
    return spot;
}

std::optional<engine::Vec3> ShaftMiner::TrailAbove(float height) const {
    // The trail runs downwards: the last point above `height` is the next one up.
    for (int i = _trailLength - 1; i >= 0; --i) {
        if (_trail[static_cast<std::size_t>(i)].y > height) {
            return _trail[static_cast<std::size_t>(i)];
        }
    }
    return std::nullopt;
}

void ShaftMiner::NextShaft() {
    ++_shaft;
    _trailLength = 0;
    const engine::Vec3 spot = Spot();
    if (spot.x < MINE_MARGIN || spot.z < MINE_MARGIN || spot.x > MINE_SIZE - MINE_MARGIN ||
        spot.z > MINE_SIZE - MINE_MARGIN) {
        _shaft = 0; // the mine is full of shafts: start over at the first
    }
    _target.reset();
    _tapsOnTarget = 0;
    _depthMark = 1e9f;
    _stallFrames = 0;
}

bool ShaftMiner::Brake(BotHands& hands, int frame, float height) {
    const float dt = engine::Time::deltaTime();
    const float fallSpeed = dt > 0.0f && _lastHeight > -1e8f ? (_lastHeight - height) / dt : 0.0f;
    _lastHeight = height;
    PanelGP* hud = UIManager::Instance->panelGameplay;
    const bool jetting = hud->jetpackOn();
    const bool wantJet = jetting ? fallSpeed > BRAKE_OFF_SPEED : fallSpeed > BRAKE_ON_SPEED;
    if (wantJet != jetting && frame - _lastJetTap > JET_TAP_GAP_FRAMES) {
        hands.Tap(hud->btnJetpack);
        _lastJetTap = frame;
    }
    return wantJet;
}

bool ShaftMiner::Tap(BotHands& hands, int frame) {
    if (frame % TAP_EVERY_FRAMES != 0) {
        return false;
    }
    PanelGP* hud = UIManager::Instance->panelGameplay;
    return hands.Tap(hud->btnShovel) || hands.Tap(hud->btnShovel2);
}

bool ShaftMiner::Mine(BotHands& hands, int frame) {
    const engine::Vec3 pos = BotSenses::PlayerPosition();
    const engine::Vec3 spot = Spot();
    engine::Vec3 off{spot.x - pos.x, 0.0f, spot.z - pos.z};
    const float distance = glm::length(off);
    const bool onSurface = pos.y > spot.y - 1.0f;
    if (onSurface && distance > ON_SPOT_METRES && !_target) {
        // Far off, round the old shafts; close by, straight onto the spot.
        hands.Walk(distance > 2.0f ? BotSenses::SafeHeading(off) : off / distance);
        hands.LookAt(YawTowards(pos, spot), 30.0f);
        return false;
    }
    if (_trailLength < TRAIL_POINTS &&
        (_trailLength == 0 ||
         pos.y < _trail[static_cast<std::size_t>(_trailLength - 1)].y - TRAIL_STEP)) {
        _trail[static_cast<std::size_t>(_trailLength++)] = pos;
    }
    // In the shaft: drift back to its axis gently.
    hands.Walk(distance > 0.3f ? off * 0.8f : engine::Vec3{0.0f});
    if (Brake(hands, frame, pos.y)) {
        return true;
    }
    // A new player follows the tutorial: once it asks for the digging spot, reach it before
    // knocking the first ore loose.
    if (BotSenses::TutorialStep() > 0 && BotSenses::TutorialStep() < FIRST_DIG_STEP) {
        // The look and walk steps need a drag and a step of their own.
        const int step = BotSenses::TutorialStep();
        hands.Walk(distance > 0.3f ? off / distance
                                   : engine::Vec3{0.0f, 0.0f, step <= 2 ? 0.5f : 0.0f});
        hands.LookAt(YawTowards(pos, spot) + (step == 1 ? 30.0f : 0.0f), 30.0f);
        return true;
    }

    const PlayerManager* player = PlayerManager::Instance;
    if (player != nullptr && player->cam != nullptr && frame % LOOK_EVERY_FRAMES == 0) {
        const engine::Vec3 eye = player->cam->position();
        std::optional<engine::Vec3> seen = _sight.LooseOre(eye);
        if (!seen || GivenUp(*seen)) {
            seen = _sight.ShowingOre(eye);
        }
        if (seen && GivenUp(*seen)) {
            seen.reset();
        }
        if (!seen || !_target || glm::length(*seen - *_target) > SAME_ORE_METRES) {
            _tapsOnTarget = 0;
            _framesOnTarget = 0;
        }
        _target = seen;
        if (_target) {
            const engine::Vec2 aim = OreSight::AimAt(eye, *_target);
            _aim = aim;
        }
    }
    if (_target) {
        const bool looking = hands.LookAt(_aim.x, _aim.y);
        if ((looking && Tap(hands, frame) && ++_tapsOnTarget >= TAPS_PER_ORE) ||
            ++_framesOnTarget > FRAMES_PER_ORE) {
            _givenUp[static_cast<std::size_t>(_givenUpCount % FORGOTTEN_ORES)] = *_target;
            ++_givenUpCount;
            _target.reset();
            _tapsOnTarget = 0;
            _framesOnTarget = 0;
        }
        return true;
    }
    // Not getting deeper: the body hangs on a lip beside the pit (or the floor is out of
    // reach). Step towards the last dig and cut the lip at a shallower angle.
    if (pos.y < _depthMark - DESCENT_METRES) {
        _depthMark = pos.y;
        _stallFrames = 0;
    }
    const bool stalled = ++_stallFrames > STALL_FRAMES;
    if (stalled) {
        // Towards the pit if one shows beside the feet, else towards the last dig.
        const float yaw = glm::radians(_digYaw);
        const engine::Vec3 pit = BotSenses::DeepestSide(PIT_LOOK_METRES);
        hands.Walk(glm::length(pit) > 0.0f
                       ? pit
                       : engine::Vec3{std::sin(yaw), 0.0f, std::cos(yaw)} * 0.7f);
        if (_stallFrames > STALL_FRAMES * 2) {
            _stallFrames = 0;
            _depthMark = pos.y;
        }
    }
    // Each dig lands a little ahead of the feet; turning a quarter between digs keeps the
    // shaft round and straight instead of leaning, with no overhang to catch the way up.
    if (hands.LookAt(_digYaw, stalled ? STALL_PITCH : DIG_PITCH) && Tap(hands, frame)) {
        _digYaw = WrapDegrees(_digYaw + 90.0f);
    }
    return true;
}

} // namespace game::bots
