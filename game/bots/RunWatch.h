#pragma once
// Watches a run from outside and keeps the counters no single subsystem sees: the deepest
// point the player reached (metres below the ground's top at y = 0) and the number of sales
// (a sale is a frame in which the ores sold went up). Register it with the runtime for the
// whole run; it writes into RunStats::Current().
#include "engine/core/EngineSystem.h"

namespace engine {
class Runtime;
}

namespace game::bots {

class RunWatch final : public engine::EngineSystem {
public:
    static constexpr float SURFACE_Y = 0.0f; // metres: the top of the mine

    explicit RunWatch(engine::Runtime& runtime);
    ~RunWatch() override;
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    void OnFrameEnd() override;

private:
    engine::Runtime* _runtime;
    int _oresSold = 0;
};

} // namespace game::bots
