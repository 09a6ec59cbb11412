// Sources on the silent backend (no device needed): one-shots, loops, stop, mute, volume,
// the global pause, and a pool of sources used the way the game's sound manager uses them.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/FrameSteps.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace audiotest {
namespace {

using namespace engine;
constexpr double STEP = 1.0 / 50.0; // 20 ms frames keep the arithmetic exact

// Renders a real 440 Hz tone, as the length of the samples decides when a voice ends. The check is
// EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    std::vector<float> s;
    synth::Render({.frequency = 440.0f, .duration = seconds}, 8000, s);
    AudioClipResult r = AudioClip::Create(name, std::move(s), 8000);
    EXPECT_NE(r.clip, nullptr) << r.error;
    return r.clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : audio(AudioSettings{.silent = true, .voices = 8}) {
        runtime.AddSystem(audio);
        scene = &runtime.scenes().LoadScene({"audio", {}});
    }
    // The system is taken out while both it and the runtime still exist; members are destroyed
    // only after this body.
    ~AudioSourceTest() override { runtime.RemoveSystem(audio); }
    AudioSource& Source(const char* name, const AudioSourceSettings& s = {}) {
        return scene->CreateObject(name).AddComponent<AudioSource>(s);
    }
    void Frames(int n) { testsupport::StepFrames(runtime, n, STEP); }
    std::vector<VoiceInfo> Voices() {
        std::vector<VoiceInfo> v;
        audio.ListVoices(v);
        return v;
    }

    // Declared before the runtime, so it is destroyed after it: sources that go down with the
    // runtime's scene still have their audio system.
    AudioSystem audio;
    Runtime runtime{TimeSettings{0.02f, 1.0f / 3.0f, 50}};
    Scene* scene = nullptr;
    std::shared_ptr<AudioClip> blip = Clip("blip", 0.1f);
    std::shared_ptr<AudioClip> hum = Clip("hum", 0.5f);
};

TEST_F(AudioSourceTest, SilentBackendSaysWhyItIsSilent) {
    EXPECT_TRUE(audio.isSilent());
    EXPECT_EQ(audio.description(), "silent: asked for");
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirLength) {
    AudioSource& s = Source("sfx");
    s.PlayOneShot(blip);
    Frames(2); // 40 ms
    s.PlayOneShot(blip, 0.5f);
    EXPECT_EQ(audio.playingVoiceCount(), 2) << "the second does not cut the first";
    EXPECT_TRUE(s.isPlaying());
    // isPlaying counts one-shots as well, while isPlayingClip looks only at the source's own clip,
    // which this source doesn't have.
    EXPECT_FALSE(s.isPlayingClip());
    Frames(4); // the first is 120 ms in and over, the second 80 ms
    ASSERT_EQ(audio.playingVoiceCount(), 1);
    // The list holds only voices still in use, so entry 0 is now the second shot, at its own
    // volume scale of 0.5.
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.5f);
    Frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopsRunUntilStoppedAndPlayRestarts) {
    AudioSource& s = Source("drill", {.clip = hum, .loop = true});
    s.Play();
    Frames(60); // 1.2 s: over two lengths of the clip
    EXPECT_TRUE(s.isPlayingClip());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].loop);
    // 1.2 s into a 0.5 s loop is two full passes and 0.2 s.
    EXPECT_NEAR(Voices()[0].position, 0.2, 1e-6) << "wrapped around";
    s.Play();
    EXPECT_EQ(audio.playingVoiceCount(), 1) << "Play restarts, it does not stack";
    EXPECT_NEAR(Voices()[0].position, 0.0, 1e-9);
    s.PlayOneShot(blip);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.playingVoiceCount(), 0) << "Stop ends the clip and the one-shots";
    s.SetLoop(false);
    s.Play();
    // 26 frames are 0.52 s, the first frame count past the clip's 0.5 s.
    Frames(26);
    EXPECT_FALSE(s.isPlaying()) << "without loop the clip ends after 0.5 s";
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeAppliesAtOnce) {
    AudioSource& s = Source("footsteps", {.clip = hum, .volume = 0.8f, .loop = true});
    s.Play();
    // Adds a second voice, so the mute check below covers the one-shot as well as the looping
    // clip.
    s.PlayOneShot(blip, 0.5f);
    s.SetMute(true);
    for (const VoiceInfo& v : Voices()) {
        EXPECT_EQ(v.gain, 0.0f) << v.clip;
    }
    Frames(10);
    EXPECT_TRUE(s.isPlayingClip()) << "a muted loop keeps running";
    // The 0.1 s one-shot ended during these 0.2 s, which leaves the loop as entry 0.
    const double position = Voices()[0].position;
    s.SetMute(false);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.8f);
    EXPECT_NEAR(position, 0.2, 1e-6) << "and is heard again where it got to";
    s.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.25f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.125f) << "the listener volume scales every source";
    // The listener volume is shared by all sources and would carry over into later tests.
    AudioListener::SetVolume(1.0f);
    s.SetVolume(3.0f);
    // Volumes above 1 are clamped, so 3 reads back as 1.
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEveryVoiceAndNewOnesWait) {
    AudioSource& s = Source("sfx");
    s.PlayOneShot(blip);
    Frames(2);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // One second is ten times the length of the clip, so a voice that kept running would be long
    // gone.
    Frames(50);
    EXPECT_TRUE(s.isPlaying()) << "held, not ended";
    EXPECT_NEAR(Voices()[0].position, 0.04, 1e-6);
    s.PlayOneShot(blip);
    Frames(10);
    // A sound started during the pause takes a voice at once and counts as playing, but it waits
    // at its beginning.
    EXPECT_EQ(audio.playingVoiceCount(), 2);
    AudioListener::SetPause(false);
    // The first shot goes from 40 to 120 ms and ends at 100; the second, held at 0 until now,
    // reaches 80 ms.
    Frames(4);
    EXPECT_EQ(audio.playingVoiceCount(), 1) << "the first ended 60 ms after resuming";
    // The application being paused holds sound too, separately from the listener.
    runtime.SendApplicationPause(true);
    Frames(10);
    EXPECT_EQ(audio.playingVoiceCount(), 1);
    runtime.SendApplicationPause(false);
    // The second shot had 20 ms left after the application pause, so these 100 ms end it.
    Frames(5);
    EXPECT_EQ(audio.playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndStayQuiet) {
    AudioSource& s = Source("boss", {.clip = hum, .loop = true, .playOnAwake = true});
    EXPECT_TRUE(s.isPlayingClip()) << "play on awake";
    s.gameObject().SetActive(false);
    // The voice is released by the deactivation itself, without waiting for a frame.
    EXPECT_EQ(audio.playingVoiceCount(), 0);
    s.Play();
    s.PlayOneShot(blip);
    // Calls on an inactive source are dropped, not queued. The sound that returns below comes from
    // playOnAwake, which acts again on activation.
    EXPECT_EQ(audio.playingVoiceCount(), 0);
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlayingClip()) << "back on, it plays again";
    Destroy(s.gameObject());
    Frames(1);
    EXPECT_EQ(audio.playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, VoicesRunOutQuietlyAndStaleHandlesReadAsStopped) {
    std::vector<VoiceHandle> handles;
    // One more than the eight voices the fixture configures. The ninth call gets an invalid
    // handle, and no running voice is taken away for it.
    for (int i = 0; i < 9; ++i) {
        handles.push_back(audio.Play(hum, false, 1.0f));
    }
    EXPECT_EQ(audio.playingVoiceCount(), 8);
    EXPECT_FALSE(handles[8].valid()) << "all eight voices busy";
    audio.Stop(handles[0]);
    const VoiceHandle reused = audio.Play(blip, false, 1.0f);
    // The slot is the same, so the index alone doesn't identify a sound; the old handle must be
    // recognised as outdated by something more.
    EXPECT_EQ(reused.index, handles[0].index);
    EXPECT_FALSE(audio.IsPlaying(handles[0])) << "the old handle does not take over the new sound";
    // Setting the gain through the outdated handle must have no effect on the sound now in that
    // slot.
    audio.SetGain(handles[0], 0.0f);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 1.0f);
}

TEST(AudioClipTest, RefusesBadPcmWithTheReason) {
    struct Case {
        std::vector<float> samples;
        int rate;
        int channels;
        const char* reason;
    };
    const Case cases[] = {
        {{0.0f}, 4000, 1, "sample rate 4000 Hz"},
        {{0.0f}, 44100, 3, "3 channels"},
        {{0.0f, 0.1f, 0.2f}, 44100, 2, "3 samples is not a whole number"},
        {{0.0f, NAN}, 44100, 1, "sample 1 is not a finite number"},
    };
    for (const Case& c : cases) {
        AudioClipResult r = AudioClip::Create("bad", c.samples, c.rate, c.channels);
        EXPECT_EQ(r.clip, nullptr);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("\"bad\""), std::string::npos) << "names the clip";
    }
    // 200 samples in two channels are 100 frames, which at 100000 Hz last 0.001 s. Frame count and
    // length go by frames, not by single samples.
    AudioClipResult stereo = AudioClip::Create("ok", std::vector<float>(200, 0.0f), 100000, 2);
    ASSERT_NE(stereo.clip, nullptr);
    EXPECT_EQ(stereo.clip->frameCount(), 100u);
    EXPECT_DOUBLE_EQ(stereo.clip->length(), 0.001);
}

// The game's sound manager over a fixed pool: one-shots rotate through their sources,
// each looping clip borrows a loop source and gives it back.
class SoundPool {
public:
    // The pool holds plain pointers and owns nothing, so the sources must outlive it. At least one
    // shot source is needed, since PlayShot takes the front of the queue unchecked.
    SoundPool(std::vector<AudioSource*> shots, std::vector<AudioSource*> loops)
        : _shots(shots.begin(), shots.end()), _free(loops.begin(), loops.end()) {}
    AudioSource* PlayShot(const std::shared_ptr<AudioClip>& clip, float volume) {
        AudioSource* s = _shots.front();
        _shots.pop_front();
        s->SetVolume(volume);
        s->PlayOneShot(clip);
        // Back to the end of the queue, so the source used longest ago comes next even if its last
        // sound is still running.
        _shots.push_back(s);
        return s;
    }
    void PlayLoop(const std::shared_ptr<AudioClip>& clip, float volume) {
        // Clips are told apart by address, not by name. A request is dropped if this clip already
        // loops or if no source is free; nothing is queued for later.
        if (_looping.contains(clip.get()) || _free.empty()) {
            return;
        }
        AudioSource* s = _free.front();
        _free.pop_front();
        s->SetVolume(volume);
        s->SetClip(clip);
        s->Play();
        _looping[clip.get()] = s;
    }
    void StopLoop(const std::shared_ptr<AudioClip>& clip) {
        auto it = _looping.find(clip.get());
        if (it == _looping.end()) {
            return;
        }
        it->second->Stop();
        // Stopped before it is returned, so a source in the free queue is silent. It keeps its old
        // clip until the next PlayLoop sets another.
        _free.push_back(it->second);
        _looping.erase(it);
    }

private:
    std::deque<AudioSource*> _shots;
    std::deque<AudioSource*> _free;
    // Each source is either in here or in the free queue, never in both, which is what lets
    // StopLoop hand it back exactly once.
    std::map<const AudioClip*, AudioSource*> _looping;
};

TEST_F(AudioSourceTest, APoolOfSourcesPlaysLoopsStopsAndMutes) {
    AudioSource& a = Source("shot1");
    AudioSource& b = Source("shot2");
    AudioSource& c = Source("shot3");
    // Created without a clip; the pool assigns one for each loop.
    AudioSource& loop1 = Source("loop1", {.loop = true});
    SoundPool pool({&a, &b, &c}, {&loop1});
    // Four quick one-shots use sources 1, 2, 3, 1.
    EXPECT_EQ(pool.PlayShot(blip, 1.0f), &a);
    EXPECT_EQ(pool.PlayShot(blip, 1.0f), &b);
    EXPECT_EQ(pool.PlayShot(blip, 1.0f), &c);
    EXPECT_EQ(pool.PlayShot(blip, 1.0f), &a);
    EXPECT_EQ(audio.playingVoiceCount(), 4) << "the reused source overlaps its own sound";

    const auto drill = Clip("drill", 0.3f);
    const auto jetpack = Clip("jetpack", 0.3f);
    pool.PlayLoop(drill, 1.0f);
    pool.PlayLoop(drill, 1.0f);   // already looping: ignored
    pool.PlayLoop(jetpack, 1.0f); // no free loop source: silent
    Frames(10);
    EXPECT_TRUE(loop1.isPlayingClip());
    EXPECT_EQ(loop1.clip(), drill);
    // Sound effects off: every source muted; the loop keeps running silently.
    for (AudioSource* s : {&a, &b, &c, &loop1}) {
        s->SetMute(true);
    }
    Frames(20);
    // The one-shots ended long ago, so only the muted loop still holds a voice, 0.6 s into a 0.3 s
    // clip.
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, "drill");
    EXPECT_EQ(Voices()[0].gain, 0.0f);
    for (AudioSource* s : {&a, &b, &c, &loop1}) {
        s->SetMute(false);
    }
    EXPECT_EQ(Voices()[0].gain, 1.0f);
    pool.StopLoop(drill);
    EXPECT_FALSE(loop1.isPlaying());
    // Succeeds only because StopLoop returned the single loop source; the request for jetpack made
    // earlier was dropped.
    pool.PlayLoop(jetpack, 0.6f);
    EXPECT_TRUE(loop1.isPlayingClip()) << "the freed loop source serves the next loop";
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.6f);
    pool.StopLoop(drill); // not looping: ignored
    EXPECT_TRUE(loop1.isPlayingClip());
}

} // namespace
} // namespace audiotest
