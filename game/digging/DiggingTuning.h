#pragma once
// The designer's digging values, read from data/tuning/digging.json: both tools' dig
// values, the drill's cadence, the swing's timing, the layers the rays use, the
// development dig key, the power-up wheel and the power-ups it offers. Every group carries
// a "_why" note; every other field is required, and unknown fields are refused so a typo
// does not silently fall back to a default.
#include "engine/core/Math.h"
#include "game/digging/DigControlScript.h"
#include "game/digging/DigToolBase.h"
#include "game/digging/StatEnum.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// When the swing's events come, in seconds of the clip at speed 1.
struct SwingTiming {
    float length = 0.8f;        // the whole swing
    float hit = 0.4f;           // the blade bites: the dig, the dust, the sound
    float soilOff = 0.66f;      // the dirt drops off the blade
    float end = 0.72f;          // the swing's end event, before the clip ends so that a chained
                                // swing fades in from the follow-through
    float returnFade = 0.15f;   // seconds of fade back to rest after an unchained swing
    float combinedSpeed = 1.5f; // animator speed of the two swings a tap queues in auto-dig
    float kickDegrees = 1.6f;   // the view's pitch down at a hit that went in
    float kickSeconds = 0.18f;  // until the view is back
};

struct DrillLook {
    float spinPeriod = 0.12f; // seconds per turn of the bit
    float shake = 0.004f;     // metres of side-to-side shake while running
};

// Layer names, looked up in the active layer table.
struct DigLayerNames {
    std::vector<std::string> pickable{"Collectable"};
    std::vector<std::string> ground{"Ground"};
    std::vector<std::string> item{"Ore"};
    std::vector<std::string> blocking{"Blocking"};
};

struct WheelTuning {
    int price = 150;                       // money per spin
    float spinForce = 450.0f;              // degrees per second added by TrySpin
    float drag = 0.9f;                     // per second: share of speed lost
    float radius = 260.0f;                 // canvas units, horizontal radius of the wheel
    float startingY = 0.0f;                // canvas units, base height of the cards
    engine::Vec2 cardSize{150.0f, 190.0f}; // canvas units
};

struct PowerupTuning {
    std::string name;       // localisation term
    StatDict stats;         // the stats it raises
    float duration = 30.0f; // seconds
    engine::Color color{1.0f};
    int ratio = 1;             // cards on the wheel
    float bladeWidth = 0.26f;  // metres: the blade it gives the shovel
    float bladeLength = 0.32f; // metres
};

struct DiggingTuning {
    DigToolSettings shovel;
    DigToolSettings drill;
    float drillInterval = 0.25f; // seconds between drill digs
    SwingTiming swing;
    DrillLook drillLook;
    DigLayerNames layers;
    DevDigKey devKey;
    WheelTuning wheel;
    std::vector<PowerupTuning> powerups;
};

struct [[nodiscard]] DiggingTuningResult {
    std::optional<DiggingTuning> tuning;
    std::string error; // names the file and the field when `tuning` is empty
};

[[nodiscard]] DiggingTuningResult ParseDiggingTuning(std::string_view text,
                                                     std::string_view source);
[[nodiscard]] DiggingTuningResult LoadDiggingTuning(const std::filesystem::path& path);

} // namespace game
