#pragma once
// Particles simulated on the CPU and drawn as camera-facing quads. A system emits over time
// and in bursts during its cycle (`duration` seconds, repeating when looping) from a shape
// around its transform's forward (+z) axis. It simulates in LateUpdate on game time, with or
// without a renderer, so game logic that asks isPlaying() behaves the same headless.
//
// Life: Play() starts emitting (or restarts the cycle if it already plays, keeping the
// particles that are out). A non-looping system stops emitting after its cycle and stops
// playing when its last particle dies. Stop() ends emission at once: STOP_EMITTING lets the
// particles out finish, STOP_EMITTING_AND_CLEAR removes them too. Play and Stop reach the
// particle systems of child objects too unless told otherwise.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class ParticleShape {
    CONE,       // directions within `shapeAngle` of +z, from a disc of `shapeRadius`
    SPHERE,     // all directions, from inside a ball of `shapeRadius`
    HEMISPHERE, // directions with z >= 0
};
enum class ParticleStopBehavior { STOP_EMITTING, STOP_EMITTING_AND_CLEAR };
enum class ParticleBlend { ALPHA, ADDITIVE };
enum class ParticleSprite { SOFT_DOT, SPARK, SMOKE };

struct ParticleBurst {
    float time = 0.0f; // seconds into the cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f; // seconds of one cycle
    bool looping = false;
    bool playOnAwake = false;
    Vec2 startLifetime{1.0f, 1.0f};   // seconds, drawn between the two
    Vec2 startSpeed{1.0f, 2.0f};      // metres per second
    Vec2 startSize{0.1f, 0.2f};       // metres
    Vec2 startRotation{0.0f, 360.0f}; // degrees of roll on screen
    Vec2 angularVelocity{0.0f, 0.0f}; // degrees per second
    Color startColorA{1.0f};          // linear; each particle takes a mix of A and B
    Color startColorB{1.0f};
    Color endColor{1.0f};              // multiplier reached at the end of life
    float fadeIn = 0.05f;              // fraction of life spent fading in
    float fadeOut = 0.4f;              // fraction of life spent fading out
    Vec2 sizeOverLifetime{1.0f, 1.0f}; // size multiplier at birth and at death
    float gravity = 0.0f;              // multiples of 9.81 m/s^2 downward
    float drag = 0.0f;                 // per second: the share of speed lost
    float rateOverTime = 0.0f;         // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::CONE;
    float shapeAngle = 25.0f; // degrees, cone half-angle
    float shapeRadius = 0.1f; // metres
    int maxParticles = 200;
    ParticleBlend blend = ParticleBlend::ALPHA;
    ParticleSprite sprite = ParticleSprite::SOFT_DOT;
    bool lit = true;      // shaded by the sun, ambient and lamps; false glows (fire, glitter)
    float twinkle = 0.0f; // 0..1: brightness flicker (glitter)
    bool unscaledTime = false;
    std::uint32_t seed = 1;
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;  // world metres
        Vec3 velocity;  // metres per second
        float age;      // seconds
        float lifetime; // seconds
        float size;     // metres at birth
        float rotation; // degrees
        float angularVelocity;
        float phase; // 0..1, for twinkling
        Color color; // at birth
    };

    explicit ParticleSystem(ParticleSettings particleSettings = {});

    ParticleSettings settings;

    void Play(bool withChildren = true);
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::STOP_EMITTING,
              bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `dt` seconds (LateUpdate does this every frame).
    void Simulate(float dt);

    [[nodiscard]] bool isPlaying() const { return _playing; }
    [[nodiscard]] bool isEmitting() const { return _emitting; }
    [[nodiscard]] bool isStopped() const { return !_playing && _particles.empty(); }
    [[nodiscard]] int particleCount() const { return static_cast<int>(_particles.size()); }
    [[nodiscard]] float time() const { return _time; } // seconds into the cycle
    [[nodiscard]] const std::vector<Particle>& particles() const { return _particles; }

    [[nodiscard]] static const std::vector<ParticleSystem*>& all();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void EmitOne();
    float Random01();
    float Range(const Vec2& r) { return r.x + (r.y - r.x) * Random01(); }

    std::vector<Particle> _particles;
    std::uint32_t _rng;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _burstsFromStart = false; // bursts at time 0 are due on the next step
};

} // namespace engine
