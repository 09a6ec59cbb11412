#pragma once
// One weighted entry of a depth band: a find drawn in the band gets `type` with a chance
// proportional to `ratio`.
namespace game {

struct SpecialStatsSO;

struct RareRatio {
    const SpecialStatsSO* type = nullptr; // not owned
    int ratio = 1;
};

} // namespace game
