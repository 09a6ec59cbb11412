#pragma once
// The player's scripts on a headless game scene: the UI shell fixture (fixed 60 Hz, silent
// audio, tweens, in-memory store, shipped translations) plus the cached player state, a
// sound manager that remembers every one-shot, the UI manager with enough notice slots to
// count the warnings, and a tutorial stand-in that records the milestones it is told.
#include "ShellFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Text.h"
#include "game/model/DataController.h"
#include "game/model/IBatteryTutorial.h"
#include "game/model/ITutorSteps.h"
#include "game/model/RunStats.h"
#include "game/ui/ShellBuilder.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace playertest {

using gameuitest::STEP;

// Remembers the name of every one-shot clip it is asked to play.
class RecordingSoundManager final : public game::SoundManager {
public:
    using SoundManager::SoundManager;
    std::vector<std::string> shots;
    void PlayShot(const game::ClipPtr& clip, float volume = 1.0f) override {
        shots.push_back(clip ? clip->name() : std::string("<none>"));
        SoundManager::PlayShot(clip, volume);
    }
    [[nodiscard]] int Count(const std::string& clipName) const {
        return static_cast<int>(std::count(shots.begin(), shots.end(), clipName));
    }
};

class FakeTutor final : public game::ITutorSteps, public game::IBatteryTutorial {
public:
    int step = 0;
    std::vector<int> reported;
    int energyTutorStarts = 0;
    [[nodiscard]] int CurrentStep() const override { return step; }
    void NextTutor(int s) override { reported.push_back(s); }
    void SetEnergyTutor() override { ++energyTutorStarts; }
};

inline game::ClipPtr TestClip(const char* name) {
    std::vector<float> samples;
    engine::synth::Render({.frequency = 440.0f, .duration = 0.2f}, 8000, samples);
    return engine::synth::MakeClip(name, samples, 8000).clip;
}

class PlayerFixture : public gameuitest::ShellFixture {
protected:
    PlayerFixture() {
        game::RunStats::Reset();
        game::SoundSources sources;
        sources.music = Source("Music");
        for (int i = 0; i < 4; ++i) {
            sources.sounds.push_back(Source("Shot"));
        }
        for (int i = 0; i < 3; ++i) {
            sources.loops.push_back(&scene->CreateObject("Loop").AddComponent<engine::AudioSource>(
                engine::AudioSourceSettings{.loop = true}));
        }
        game::SoundClips clips;
        game::ForEachSoundClip(
            clips, [](const char* name, game::ClipPtr& clip) { clip = TestClip(name); });
        sounds = &scene->CreateObject("SoundManager")
                      .AddComponent<RecordingSoundManager>(sources, clips);
        data = &scene->CreateObject("DataController").AddComponent<game::DataController>();
        slots = game::CreateNotifySlots(root(), {.count = 8});
        uiManager = &scene->CreateObject("UIManager").AddComponent<game::UIManager>();
        uiManager->notifies = slots.objects;
        uiManager->txtNotifies = slots.labels;
    }
    ~PlayerFixture() override {
        if (game::ITutorSteps::Instance == &tutor) {
            game::ITutorSteps::Instance = nullptr;
        }
        if (game::IBatteryTutorial::Instance == &tutor) {
            game::IBatteryTutorial::Instance = nullptr;
        }
    }
    void UseTutor(int step) {
        tutor.step = step;
        game::ITutorSteps::Instance = &tutor;
        game::IBatteryTutorial::Instance = &tutor;
    }
    // Notices on screen now that read as the translation of `term`.
    [[nodiscard]] int NoticesShowing(const char* term) const {
        const std::string text = engine::Locale::Translate(term);
        int n = 0;
        for (std::size_t i = 0; i < slots.objects.size(); ++i) {
            n += slots.objects[i]->activeSelf() && slots.labels[i]->text == text ? 1 : 0;
        }
        return n;
    }
    engine::AudioSource* Source(const char* name) {
        return &scene->CreateObject(name).AddComponent<engine::AudioSource>();
    }

    FakeTutor tutor;
    RecordingSoundManager* sounds = nullptr;
    game::DataController* data = nullptr;
    game::UIManager* uiManager = nullptr;
    game::NotifySlots slots;
};

} // namespace playertest
