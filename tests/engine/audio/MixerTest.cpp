// The SDL_mixer backend on the dummy audio driver (what CI has): clips converted and
// played on channels, loops, stop, pause.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace audiotest {
namespace {

using namespace engine;

TEST(MixerTest, PlaysLoopsAndStopsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSystem audio(AudioSettings{.frequency = 44100, .voices = 4, .bufferFrames = 512});
    if (audio.isSilent()) {
        GTEST_SKIP() << audio.description();
    }
    EXPECT_NE(audio.description().find("SDL_mixer"), std::string::npos) << audio.description();
    std::vector<float> samples;
    synth::Render({.frequency = 660.0f, .duration = 0.05f}, 22050,
                  samples); // converted to the device rate
    const auto blip = AudioClip::Create("blip", samples, 22050).clip;
    ASSERT_NE(blip, nullptr);
    const VoiceHandle once = audio.Play(blip, false, 1.0f);
    const VoiceHandle loop = audio.Play(blip, true, 0.5f);
    ASSERT_TRUE(once.valid());
    ASSERT_TRUE(loop.valid());
    EXPECT_NE(once.index, loop.index);
    EXPECT_TRUE(audio.IsPlaying(once));
    // The dummy driver consumes sound in real time: after half a second the one-shot is
    // over and the loop still runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    audio.OnUpdate(0.5f, 0.5f);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_EQ(audio.playingVoiceCount(), 1);
    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPlaying(loop)) << "paused still counts as playing";
    audio.SetPaused(false);
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    // A second system while the device is taken falls back to silence instead of failing.
    AudioSystem second;
    EXPECT_TRUE(second.isSilent());
}

} // namespace
} // namespace audiotest
