/*
 * Simulates particles on the CPU. Play starts the emission clock, and LateUpdate passes the
 * frame's time to Simulate, which first ages and moves the living particles and then emits new
 * ones, so a newborn first moves on the next step. Particles live in world space and do not follow
 * the object once emitted. Enabled systems are listed in a shared vector. Random choices come from
 * each system's own seeded generator, so the order of Random01 calls affects the result.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> list;
    return list;
}

template <typename F> void ForSelfAndChildren(ParticleSystem& root, bool withChildren, F&& f) {
    if (!withChildren) {
        f(root);
        return;
    }
    // Reused, so playing an effect allocates nothing (main thread only, never nested).
    static std::vector<ParticleSystem*> found;
    found.clear();
    root.gameObject().GetComponentsInChildren<ParticleSystem>(found, true);
    for (ParticleSystem* ps : found) {
        f(*ps);
    }
}
} // namespace

// A zero seed becomes 1, because xorshift never leaves the state 0 and would return 0 forever.
ParticleSystem::ParticleSystem(ParticleSettings particleSettings)
    : settings(std::move(particleSettings)), _rng(settings.seed == 0 ? 1u : settings.seed) {
    _particles.reserve(static_cast<std::size_t>(std::max(1, settings.maxParticles)));
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
    return Systems();
}

void ParticleSystem::Awake() {
    if (settings.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnEnable() {
    Systems().push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(Systems(), this);
}

void ParticleSystem::LateUpdate() {
    Simulate(settings.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Rewinds the clock but keeps particles already in flight; call Clear first for an empty start.
void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [](ParticleSystem& ps) {
        ps._playing = true;
        ps._emitting = true;
        ps._time = 0.0f;
        ps._emitDebt = 0.0f;
        ps._burstsFromStart = true;
        ps._particles.reserve(static_cast<std::size_t>(std::max(1, ps.settings.maxParticles)));
    });
}

// Without the clearing behaviour, living particles keep moving and fade out of the list by age,
// since Simulate moves them whether or not the system is playing.
void ParticleSystem::Stop(ParticleStopBehavior behavior, bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [behavior](ParticleSystem& ps) {
        ps._playing = false;
        ps._emitting = false;
        ps._burstsFromStart = false;
        if (behavior == ParticleStopBehavior::STOP_EMITTING_AND_CLEAR) {
            ps._particles.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every machine.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so dividing by 2^24 gives a value from 0 up to but
    // never reaching 1.
    return static_cast<float>(_rng >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    // At the cap, new particles are dropped, not queued for later.
    if (static_cast<int>(_particles.size()) >= settings.maxParticles) {
        return;
    }
    Vec3 dir;
    Vec3 offset;
    const float radius = std::max(0.0f, settings.shapeRadius);
    if (settings.shape == ParticleShape::CONE) {
        const float cosMax = std::cos(glm::radians(std::clamp(settings.shapeAngle, 0.0f, 90.0f)));
        // Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
        // For 40 degrees it runs from 1 down to about 0.766.
        const float cosT = 1.0f - Random01() * (1.0f - cosMax);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = Random01() * 6.2831853f;
        dir = Vec3(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
        // The square root keeps the disc evenly filled; a plain random radius would crowd the
        // centre.
        const float r = radius * std::sqrt(Random01());
        const float a = Random01() * 6.2831853f;
        offset = Vec3(r * std::cos(a), r * std::sin(a), 0.0f);
    } else {
        const float z = Random01() * 2.0f - 1.0f;
        const float phi = Random01() * 6.2831853f;
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = Vec3(s * std::cos(phi), s * std::sin(phi),
                   settings.shape == ParticleShape::HEMISPHERE ? std::abs(z) : z);
        // The cube root does the same for a ball's volume.
        offset = dir * (radius * std::cbrt(Random01()));
    }
    const Transform& t = transform();
    const Quat rot = t.rotation();
    Particle p{};
    p.position = t.position() + rot * offset;
    p.velocity = rot * dir * Range(settings.startSpeed);
    p.age = 0.0f;
    p.lifetime = std::max(0.01f, Range(settings.startLifetime));
    p.size = Range(settings.startSize);
    p.rotation = Range(settings.startRotation);
    p.angularVelocity = Range(settings.angularVelocity);
    p.phase = Random01();
    p.color = glm::mix(settings.startColorA, settings.startColorB, Random01());
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) {
        return;
    }
    // Age and move what is out.
    const Vec3 gravity(0.0f, -9.81f * settings.gravity, 0.0f);
    // Clamped so a long step stops a particle instead of reversing it: drag 3.5 with dt 0.5 gives
    // -0.75, taken as 0.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so that one is handled next. Order
            // in the list is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    if (_emitting) {
        // A positive minimum makes every full cycle use up time, so the loop below ends.
        const float duration = std::max(0.001f, settings.duration);
        float from = _time;
        float remaining = dt;
        // Walk the cycle, wrapping when looping, so bursts fire once per cycle.
        while (true) {
            // With duration 1, from 0.9 and dt 0.3, the first pass covers 0.9 to 1.0 and a looping
            // system covers 0 to 0.2 in the second.
            const float to = std::min(duration, from + remaining);
            for (const ParticleBurst& b : settings.bursts) {
                // The span excludes its start and includes its end, so a burst on a step boundary
                // fires once. Bursts at time 0 would never match it, hence the flag.
                const bool due = (_burstsFromStart && b.time <= 0.0f && from <= 0.0f) ||
                                 (b.time > from && b.time <= to);
                if (due) {
                    Emit(b.count);
                }
            }
            _burstsFromStart = false;
            // Fractions carry over between steps: 45 per second at 1/60 s adds 0.75, so the first
            // step emits none and the second emits one, leaving 0.5.
            _emitDebt += settings.rateOverTime * (to - from);
            const int n = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(n);
            Emit(n);
            remaining -= to - from;
            from = to;
            if (from < duration) {
                break;
            }
            if (!settings.looping) {
                _emitting = false;
                break;
            }
            from = 0.0f;
            _burstsFromStart = true;
            // When the step ends exactly on the cycle's end, the flag stays set and the time-0
            // bursts wait for the next step.
            if (remaining <= 0.0f) {
                break;
            }
        }
        _time = from;
    }
    // A system that has run out counts as playing until its last particle dies.
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;
    }
}

} // namespace engine
