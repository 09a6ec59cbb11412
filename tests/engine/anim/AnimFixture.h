/*
 * Builds animation data in code and gives animator tests a live scene to play it in. Clip, Track
 * and State return pieces that a test assembles into an AnimatorController. Make then attaches an
 * Animator for that controller to a new object, and the test drives it by hand or through the
 * runtime.
 */
#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace animtest {

// Steps that are exact in binary, so "the update in which the time reaches t" is exact too.
constexpr float DT = 1.0f / 16.0f;

inline std::shared_ptr<engine::AnimationClip>
Clip(std::string name, float length, bool loop,
     std::vector<std::pair<float, std::string>> events = {}) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    for (auto& [t, n] : events) {
        engine::AnimationEvent e;
        e.time = t;
        e.name = n;
        c->events.push_back(e);
    }
    return c;
}

inline engine::ClipTrack Track(const std::string& path, engine::AnimatedProperty p,
                               std::vector<engine::Keyframe> keys) {
    engine::ClipTrack t;
    t.path = path;
    t.property = p;
    t.curve = engine::AnimationCurve(std::move(keys));
    return t;
}

// A null clip is accepted: tests use it for states that animate nothing.
inline engine::AnimatorState State(std::string name,
                                   std::shared_ptr<const engine::AnimationClip> clip,
                                   std::string speedParameter = "") {
    engine::AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speedParameter = std::move(speedParameter);
    return s;
}

class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() { scene = &runtime.scenes().LoadScene({"anim", {}}); }

    // Each call adds another object and repoints the object member at it, so a test that calls
    // this in a loop reaches just the latest one through that member.
    engine::Animator& Make(std::shared_ptr<engine::AnimatorController> controller) {
        engine::GameObject& go = scene->CreateObject("Shovel");
        object = &go;
        return go.AddComponent<engine::Animator>(std::move(controller));
    }

    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    engine::GameObject* object = nullptr;
};

} // namespace animtest
