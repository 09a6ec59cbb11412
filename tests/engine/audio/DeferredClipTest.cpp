// Clips whose samples are made when first needed: made once whichever threads ask, refused
// samples reported; sources that wait for them on a system that makes clips, and skip them
// on a silent one that does not.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/FrameSteps.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

namespace audiotest {
namespace {

using namespace engine;
// One frame lasts 0.02 s, so five frames cover 0.1 s, half of the 0.2 s that a Recipe clip lasts
// by default.
constexpr double STEP = 1.0 / 50.0;

// A recipe that counts its runs and, when gated, waits for the test to let it finish.
struct Recipe {
    std::atomic<int> runs{0};
    // Starts with its single permit free, so recipes run straight through unless a test takes the
    // permit first.
    std::binary_semaphore gate{1};

    // The sample maker captures this, so the Recipe has to outlive any later making of its clips.
    std::shared_ptr<AudioClip> Clip(const char* name, float seconds = 0.2f) {
        AudioClipResult r = AudioClip::CreateDeferred(
            name,
            [this, seconds] {
                ++runs;
                // Waits until the permit is free and puts it straight back, so one release by the
                // test lets every blocked recipe through in turn. The run is counted before the
                // wait, so a recipe held at the gate already shows in runs.
                gate.acquire();
                gate.release();
                std::vector<float> s;
                synth::Render({.frequency = 440.0f, .duration = seconds}, 8000, s);
                return s;
            },
            8000);
        EXPECT_NE(r.clip, nullptr) << r.error;
        return r.clip;
    }
};

TEST(DeferredClip, IsMadeOnceWhenFirstNeededWhicheverThreadsAsk) {
    Recipe recipe;
    const auto clip = recipe.Clip("later", 0.25f);
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->name(), "later");
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(recipe.runs, 0) << "made before anything needed it";

    // Sized up front with one slot per thread: no thread writes another's slot, the vector never
    // reallocates under them, and the joins come before the slots are read.
    std::vector<std::size_t> seen(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] { seen[i] = clip->samples().size(); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(recipe.runs, 1);
    EXPECT_TRUE(clip->ready());
    for (std::size_t n : seen) {
        // 0.25 s at 8000 Hz is 2000 samples, seen in full even by threads that asked while the
        // making was under way.
        EXPECT_EQ(n, 2000u);
    }
    EXPECT_NEAR(clip->length(), 0.25, 1e-9);
    EXPECT_EQ(clip->error(), "");
}

TEST(DeferredClip, RefusesABadFormatAtOnceAndBadSamplesWhenMade) {
    int runs = 0;
    auto recipe = [&runs] {
        ++runs;
        return std::vector<float>{0.0f, std::numeric_limits<float>::quiet_NaN()};
    };
    const AudioClipResult badRate = AudioClip::CreateDeferred("low", recipe, 1000);
    EXPECT_EQ(badRate.clip, nullptr);
    EXPECT_NE(badRate.error.find("1000 Hz"), std::string::npos) << badRate.error;
    EXPECT_EQ(AudioClip::CreateDeferred("none", nullptr, 8000).clip, nullptr);
    // Both refusals above happen without running the recipe.
    EXPECT_EQ(runs, 0);

    const AudioClipResult r = AudioClip::CreateDeferred("nan", recipe, 8000);
    ASSERT_NE(r.clip, nullptr) << r.error;
    // Asking for the frame count is what makes the clip here, taking runs from 0 to 1. The error
    // below counts samples from zero: the NaN is the second value, sample 1.
    EXPECT_EQ(r.clip->frameCount(), 0u) << "refused samples are not kept";
    EXPECT_EQ(runs, 1);
    EXPECT_NE(r.clip->error().find("sample 1 is not a finite number"), std::string::npos)
        << r.clip->error();
}

class WaitingSourceTest : public ::testing::Test {
protected:
    // Called by each test instead of a SetUp, as the tests differ in makeClips. The system is
    // silent either way, so no audio device is needed.
    void Start(bool makeClips) {
        audio = std::make_unique<AudioSystem>(
            AudioSettings{.silent = true, .voices = 8, .makeClipsWhenSilent = makeClips});
        runtime.AddSystem(*audio);
        scene = &runtime.scenes().LoadScene({"audio", {}});
    }
    // The audio system is destroyed before the runtime, being declared after it, so it is taken
    // out first; otherwise the runtime would be left with a system that no longer exists.
    void TearDown() override {
        if (audio) {
            runtime.RemoveSystem(*audio);
        }
    }
    AudioSource& Source(const char* name, const AudioSourceSettings& s = {}) {
        return scene->CreateObject(name).AddComponent<AudioSource>(s);
    }
    void Frames(int n) { testsupport::StepFrames(runtime, n, STEP); }
    int Voices(const char* clip) {
        std::vector<VoiceInfo> v;
        audio->ListVoices(v);
        int n = 0;
        for (const VoiceInfo& i : v) {
            n += i.clip == clip ? 1 : 0;
        }
        return n;
    }

    // Declared first so that it is destroyed last: clips hold a pointer to it through their
    // recipes.
    Recipe recipe;
    Runtime runtime{TimeSettings{0.02f, 1.0f / 3.0f, 50}};
    std::unique_ptr<AudioSystem> audio;
    Scene* scene = nullptr;
};

TEST_F(WaitingSourceTest, ASilentSystemSkipsClipsNotMadeAndMakesNone) {
    Start(false);
    EXPECT_FALSE(audio->makesClips());
    const auto music = recipe.Clip("music");
    const auto blip = recipe.Clip("blip");
    AudioSource& loop = Source("music", {.clip = music, .loop = true, .playOnAwake = true});
    AudioSource& shots = Source("sfx");
    shots.PlayOneShot(blip);
    // Asking for the clip ahead of its use must not make it here either; runs stays 0.
    audio->Prepare(blip);
    Frames(5);
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_FALSE(shots.isPlaying());
    EXPECT_EQ(audio->playingVoiceCount(), 0);
    EXPECT_EQ(recipe.runs, 0) << "a silent run synthesised a sound";
    // Once made (a test reading it, say), the clip plays as any other.
    ASSERT_GT(blip->frameCount(), 0u);
    shots.PlayOneShot(blip);
    EXPECT_EQ(Voices("blip"), 1);
}

TEST_F(WaitingSourceTest, SourcesWaitForTheirClipsAndPlayThemWhenReady) {
    Start(true);
    recipe.gate.acquire(); // the worker cannot finish until let
    const auto music = recipe.Clip("music");
    const auto blip = recipe.Clip("blip");
    AudioSource& loop = Source("music", {.clip = music, .loop = true, .playOnAwake = true});
    AudioSource& shots = Source("sfx");
    AudioSource& stopped = Source("stopped");
    // Six requests while the clip is held back. MAX_WAITING_SHOTS has to stay below six for any of
    // them to give way, and the eight voices leave room for the music beside them.
    for (int i = 0; i < 6; ++i) {
        shots.PlayOneShot(blip);
    }
    stopped.PlayOneShot(blip);
    Frames(3);
    EXPECT_TRUE(loop.isPlayingClip()) << "a waiting play counts as playing";
    EXPECT_TRUE(shots.isPlaying());
    EXPECT_EQ(audio->playingVoiceCount(), 0) << "nothing sounds before its clip is made";
    // Stopping has to forget the waiting one-shot too. The clip is still made for the other
    // source, so a forgotten request would show as an extra blip voice below.
    stopped.Stop();
    EXPECT_FALSE(stopped.isPlaying());

    // Has to come before the Make calls: with the permit still held no recipe can finish, and Make
    // would wait for ever.
    recipe.gate.release();
    music->Make(); // waits for the worker's making
    blip->Make();
    EXPECT_EQ(recipe.runs, 2) << "each clip made once";
    // The clips are ready now, but the sources start their voices only as a frame is stepped.
    Frames(1);
    EXPECT_EQ(Voices("music"), 1);
    EXPECT_EQ(Voices("blip"), static_cast<int>(AudioSource::MAX_WAITING_SHOTS))
        << "the waiting one-shots, the oldest given way, and none of the stopped source";
    EXPECT_TRUE(loop.isPlayingClip());
    Frames(20); // 0.4 s: the one-shots are over, the loop goes on
    EXPECT_FALSE(shots.isPlaying());
    EXPECT_EQ(Voices("music"), 1);
}

} // namespace
} // namespace audiotest
