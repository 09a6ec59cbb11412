#pragma once
// The player's designer values, read from data/tuning/player.json: one object per group
// (movement, jetpack, look, body, headBob, health, energy, batteryBar, landingShake, exhaust), each
// with a "_why" note saying why the numbers are what they are. Every field is required and
// range-checked, unknown fields are refused (a typo must not silently keep a default), and
// keys starting with "_" are notes.
#include "engine/core/Math.h"
#include "game/player/CameraShake.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/player/HeadBob.h"
#include "game/player/HealthScript.h"
#include "game/ui/EnergyFillController.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct BodySettings {
    float radius = 0.4f;       // metres
    float height = 1.8f;       // metres
    float stepOffset = 0.3f;   // metres
    float slopeLimit = 45.0f;  // degrees
    float cameraHeight = 1.6f; // metres above the feet
};

struct ExhaustSettings {
    float rate = 60.0f;                           // particles per second while the jetpack is on
    engine::Vec2 lifetime{0.2f, 0.4f};            // seconds
    engine::Vec2 speed{3.0f, 5.0f};               // m/s, downward
    engine::Vec2 size{0.08f, 0.18f};              // metres
    engine::Color colorA{3.0f, 1.6f, 0.4f, 1.0f}; // linear; above 1 glows
    engine::Color colorB{2.4f, 0.6f, 0.1f, 1.0f};
};

struct PlayerTuning {
    MovementSettings movement;
    float lookSpeedScale = 0.3f; // degrees per pixel of drag at sensitivity 1
    BodySettings body;
    HeadBobSettings headBob;
    HealthSettings health;
    EnergySettings energy;
    BatteryBarSettings batteryBar;
    CameraShakeSettings landingShake;
    ExhaustSettings exhaust;
};

struct [[nodiscard]] PlayerTuningResult {
    std::optional<PlayerTuning> tuning;
    std::string error; // names the file, the field and what was expected
};

[[nodiscard]] PlayerTuningResult ParsePlayerTuning(std::string_view text, std::string_view source);
[[nodiscard]] PlayerTuningResult LoadPlayerTuning(const std::filesystem::path& path);

} // namespace game
