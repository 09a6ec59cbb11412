#include "game/player/PlayerTuning.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"
#include "game/model/PrefKeys.h"

#include <fmt/format.h>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::FloatRange;
using engine::data::IntRange;
using engine::data::Json;

// A pair (min, max) of numbers inside `range`, min <= max.
bool Spread(DataObject& g, const char* key, engine::Vec2& out, FloatRange range) {
    if (!g.Vec2(key, out, range)) {
        return false;
    }
    if (out.x > out.y) {
        return g.Fail(key, fmt::format("expected [min, max] with min no greater than max, got "
                                       "[{}, {}]",
                                       out.x, out.y));
    }
    return true;
}

PlayerTuningResult Read(DataReader& r, const Json& doc) {
    PlayerTuning t;
    MovementSettings& m = t.movement;
    DataObject root(r, doc);
    root.Only({"movement", "jetpack", "look", "body", "headBob", "health", "energy", "batteryBar",
               "landingShake", "exhaust"});
    // Each group is read whole, then checked for names it does not know.
    const auto group = [&](const char* name, auto read) {
        DataObject g = root.Child(name);
        return g.ok() && read(g) && g.Finish();
    };
    group("movement",
          [&](DataObject& g) {
              return g.Float("acceleration", m.acceleration, {0.1f, 500.0f}) &&
                     g.Float("maxSpeed", m.maxSpeed, {0.1f, 100.0f}) &&
                     g.Float("drag", m.drag, {0.0f, 100.0f}) &&
                     g.Float("gravity", m.gravity, {0.0f, 200.0f}) &&
                     g.Float("maxFallSpeed", m.maxFallSpeed, {-500.0f, -0.1f}) &&
                     g.Float("jumpSpeed", m.jumpSpeed, {0.0f, 100.0f});
          }) &&
        group("jetpack",
              [&](DataObject& g) {
                  return g.Float("force", m.jetpackForce, {0.0f, 500.0f}) &&
                         g.Float("maxSpeed", m.maxJetpackSpeed, {0.0f, 100.0f}) &&
                         g.Float("energyPerFrame", m.jetpackEnergyConsumption, {0.0f, 100.0f});
              }) &&
        group("look",
              [&](DataObject& g) {
                  return g.Float("speedScale", t.lookSpeedScale, {0.001f, 10.0f}) &&
                         g.Float("mouseScale", m.mouseLookScale, {0.01f, 100.0f});
              }) &&
        group("body",
              [&](DataObject& g) {
                  return g.Float("radius", t.body.radius, {0.05f, 2.0f}) &&
                         g.Float("height", t.body.height, {0.2f, 5.0f}) &&
                         g.Float("stepOffset", t.body.stepOffset, {0.0f, 2.0f}) &&
                         g.Float("slopeLimit", t.body.slopeLimit, {0.0f, 89.0f}) &&
                         g.Float("cameraHeight", t.body.cameraHeight, {0.0f, 5.0f});
              }) &&
        group("headBob",
              [&](DataObject& g) {
                  return g.Float("amplitude", t.headBob.amplitude, {0.0f, 0.5f}) &&
                         g.Float("stepLength", t.headBob.stepLength, {0.05f, 5.0f}) &&
                         g.Float("settleSpeed", t.headBob.settleSpeed, {0.01f, 10.0f});
              }) &&
        group(
            "health",
            [&](DataObject& g) {
                return g.Float("max", t.health.maxValue, {1.0f, 100000.0f}) &&
                       g.Int("damageScale", t.health.damageScale, IntRange{0, 10000}) &&
                       g.Int("damageSlot", t.health.damageSlot, IntRange{1, 1000}) &&
                       g.Int("minSpeedForDamage", t.health.minSpeedForDamage, IntRange{0, 1000}) &&
                       g.Int("lowHealthTrigger", t.health.lowHealthTrigger, IntRange{0, 100000}) &&
                       g.Float("maxDamage", t.health.maxDamage, {0.0f, 100000.0f});
            }) &&
        group("energy",
              [&](DataObject& g) {
                  return g.Float("max", t.energy.maxValue, {1.0f, 100000.0f}) &&
                         g.Float("lowTriggerPercent", t.energy.lowEnergyTriggerPercent,
                                 {0.0f, 1.0f});
              }) &&
        group("batteryBar",
              [&](DataObject& g) {
                  return g.Color("lowColor", t.batteryBar.lowColor) &&
                         g.Float("blinkingInterval", t.batteryBar.blinkingInterval, {0.02f, 10.0f});
              }) &&
        group("landingShake",
              [&](DataObject& g) {
                  return g.Float("amplitude", t.landingShake.amplitude, {0.0f, 1.0f}) &&
                         g.Float("seconds", t.landingShake.seconds, {0.0f, 5.0f}) &&
                         g.Float("frequency", t.landingShake.frequency, {0.1f, 200.0f}) &&
                         g.Float("fullStrengthSpeed", m.hardLandingShakeSpeed, {1.0f, 500.0f});
              }) &&
        group("exhaust", [&](DataObject& g) {
            return g.Float("rate", t.exhaust.rate, {0.0f, 1000.0f}) &&
                   Spread(g, "lifetime", t.exhaust.lifetime, {0.01f, 10.0f}) &&
                   Spread(g, "speed", t.exhaust.speed, {0.0f, 100.0f}) &&
                   Spread(g, "size", t.exhaust.size, {0.001f, 5.0f}) &&
                   g.Color("colorA", t.exhaust.colorA, {0.0f, 8.0f}) &&
                   g.Color("colorB", t.exhaust.colorB, {0.0f, 8.0f});
        });
    if (!r.ok()) {
        return {std::nullopt, r.error()};
    }
    if (static_cast<float>(t.health.lowHealthTrigger) > t.health.maxValue) {
        r.Fail("health.lowHealthTrigger",
               fmt::format("expected at most health.max ({}), got {}: the warning would show at "
                           "full health",
                           t.health.maxValue, t.health.lowHealthTrigger));
        return {std::nullopt, r.error()};
    }
    if (t.body.height < 2.0f * t.body.radius) {
        r.Fail("body.height", fmt::format("expected at least twice body.radius ({}), got {}",
                                          t.body.radius, t.body.height));
        return {std::nullopt, r.error()};
    }
    // The look speed at the default sensitivity, until the settings popup applies the stored one.
    m.lookSpeed = PrefKeys::SENSITIVITY_DEFAULT * t.lookSpeedScale;
    return {std::move(t), {}};
}

} // namespace

PlayerTuningResult ParsePlayerTuning(std::string_view text, std::string_view source) {
    return engine::data::ParseDocument<PlayerTuningResult>(text, source, Read);
}

PlayerTuningResult LoadPlayerTuning(const std::filesystem::path& path) {
    return engine::data::LoadDocument<PlayerTuningResult>(path, Read);
}

} // namespace game
