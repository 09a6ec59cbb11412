#pragma once
// The economy's designer values, read from data/tuning/economy.json. Every group carries a
// "_why" note saying what its numbers are tuned for; a missing or malformed file or field
// is reported naming both.
#include "engine/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

inline constexpr const char* ECONOMY_TUNING_FILE = "data/tuning/economy.json";

struct RefillTuning {
    float healthChargeScale = 0.6f;  // money per missing percent of health
    float batteryChargeScale = 0.4f; // money per missing percent of battery
};

struct ShopTuning {
    int lampPrice = 30;           // money per lamp
    int dynamitePrice = 60;       // money per stick
    int moneyOfferAmount = 150;   // money the rewarded offer gives
    float sellRowSeconds = 0.15f; // game seconds between two rows of the selling popup
};

struct DynamiteTuning {
    float throwForce = 6.0f;                        // newton-seconds
    engine::Vec3 throwDirOffset{0.0f, 0.35f, 0.0f}; // added to the unit look direction
    float throwPosOffset = 0.8f;                    // metres ahead of the view
    float fuseSeconds = 2.0f;
    float damage = 35.0f;  // health points
    float size = 4.0f;     // hole size, metres; the blast reaches size + 0.15
    float opacity = 50.0f; // 0..100
    int textureIndex = 4;
    int resultCount = 32; // colliders one blast can affect
    float mass = 0.4f;    // kg of a stick
    std::vector<std::string> explodeLayers{"Default", "Player", "Ore", "Collectable", "Enemy"};
};

struct LampTuning {
    float placeRange = 6.0f; // metres
    std::vector<std::string> placeLayers{"Default", "Ground", "Blocking"};
    engine::Color lightColor{1.0f, 0.78f, 0.5f, 1.0f};
    float lightIntensity = 2.2f;
    float lightRange = 11.0f; // metres
};

struct EconomyTuning {
    RefillTuning refill;
    ShopTuning shop;
    DynamiteTuning dynamite;
    LampTuning lamp;
};

struct EconomyTuningResult {
    EconomyTuning value;
    std::string error; // "<file>: <field>: <what was expected>"; empty when loaded
    [[nodiscard]] bool ok() const { return error.empty(); }
};

[[nodiscard]] EconomyTuningResult LoadEconomyTuning(const std::filesystem::path& file);

} // namespace game
