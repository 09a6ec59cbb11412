#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace coretest {

constexpr double STEP = 1.0 / 60.0;

// A runtime with one activated scene, stepped at a fixed 60 Hz.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        engine::SceneDefinition def{"test", {}};
        scene = &runtime.scenes().LoadScene(std::move(def));
    }
    void Frames(int n) { testsupport::StepFrames(runtime, n, STEP); }
    // Declared before the runtime: objects still write to it while the runtime ends them.
    std::vector<std::string> journal;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::Scene* scene = nullptr;
};

// Writes every life-cycle call into a shared journal as "name:Call".
class Recorder : public engine::Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* call) { _journal.push_back(_label + ":" + call); }
    std::vector<std::string>& _journal;
    std::string _label;
};

} // namespace coretest
