// The sound manager: the one-shot ring, loop sources lent one per clip, the requests it
// ignores, the settings applied by muting, and the single instance.
#include "game/ui/SoundManager.h"

#include "ShellFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "game/model/PrefData.h"
#include "game/ui/SoundSetup.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gameuitest {
namespace {

using engine::AudioSource;
using game::PrefData;
using game::SoundManager;

// Drives the sound manager with plain tones and reads the outcome from the playing voices, the
// sources and the stored preferences. Make builds a scene with the chosen numbers of sources and
// runs a frame, so the manager has started when a test gets it. Tests that look at the time before
// that frame, or at a second manager, create the manager themselves. The tones made here last 3
// seconds, longer than any test runs, so a one-shot does not end by itself before it is counted.
// Voices are counted by clip name, so clips within a test need different names.
game::ClipPtr Clip(const char* name) {
    std::vector<float> samples;
    engine::synth::Render({.frequency = 330.0f, .duration = 3.0f}, 8000, samples);
    return engine::synth::MakeClip(name, samples, 8000).clip;
}

class SoundManagerTest : public ShellFixture {
protected:
    // Returns a reference to a component that belongs to the scene object, so it is valid only
    // until that object is destroyed. The counts decide when the ring wraps and when the loops run
    // out.
    SoundManager& Make(int shots, int loops, int others = 0) {
        game::SoundSources sources;
        // Plays on awake, so the music is already running when a test mutes it.
        sources.music = Source("Music", {.clip = music, .loop = true, .playOnAwake = true});
        for (int i = 0; i < shots; ++i) {
            sources.sounds.push_back(Source("Shot", {}));
        }
        for (int i = 0; i < loops; ++i) {
            sources.loops.push_back(Source("Loop", {.loop = true}));
        }
        for (int i = 0; i < others; ++i) {
            sources.others.push_back(Source("Other", {}));
        }
        // Fields not set below stay null; MissingClipsAndStopsOfOneShotsAreIgnored uses m_boom as
        // its missing clip.
        game::SoundClips clips;
        clips.click = Clip("click");
        clips.m_pickup = Clip("pickup");
        clips.m_drill = Clip("drill");
        clips.m_footstep = Clip("footstep");
        clips.m_jetPack = Clip("jetpack");
        SoundManager& manager =
            scene->CreateObject("SoundManager").AddComponent<SoundManager>(sources, clips);
        // The manager applies the stored settings on its first frame, so a test that skipped this
        // would see sources not yet muted or unmuted.
        Frame();
        return manager;
    }
    AudioSource* Source(const char* name, const engine::AudioSourceSettings& settings) {
        return &scene->CreateObject(name).AddComponent<AudioSource>(settings);
    }
    // Voices playing `clip`.
    int Playing(const game::ClipPtr& clip) {
        std::vector<engine::VoiceInfo> voices;
        // Counts voices and not sources, because one source can carry several one-shots at once.
        audio.ListVoices(voices);
        return static_cast<int>(
            std::count_if(voices.begin(), voices.end(),
                          [&](const engine::VoiceInfo& v) { return v.clip == clip->name(); }));
    }

    game::ClipPtr music = Clip("music");
};

// Four shots on three sources, so the last one has to come round to the first source while that is
// still playing.
TEST_F(SoundManagerTest, OneShotsTakeTheSourcesInTurn) {
    SoundManager& sound = Make(3, 1);
    std::vector<AudioSource*> used;
    for (int i = 0; i < 4; ++i) {
        // Read before the shot, since playing moves the ring on to the next source.
        used.push_back(sound.nextShotSource());
        // The shots are click at 0.5, pickup at 0.6, click at 0.7 and pickup at 0.8. The fourth
        // lands on the first source again, which is why that source ends at 0.8 and each clip has
        // two voices.
        sound.PlayShot(i % 2 == 0 ? sound.click : sound.m_pickup,
                       0.5f + 0.1f * static_cast<float>(i));
    }
    EXPECT_EQ(used, (std::vector<AudioSource*>{sound.soundSources[0], sound.soundSources[1],
                                               sound.soundSources[2], sound.soundSources[0]}));
    // The first source carries two overlapping one-shots, at the volume of the last.
    EXPECT_EQ(Playing(sound.click), 2);
    EXPECT_EQ(Playing(sound.m_pickup), 2);
    EXPECT_FLOAT_EQ(sound.soundSources[0]->volume(), 0.8f);
    EXPECT_TRUE(sound.soundSources[1]->isPlaying());
}

// Asks twice for the same loop and stops it once. If requests were counted, one stop would not be
// enough to silence it.
TEST_F(SoundManagerTest, AClipLoopsOnceAndOneStopFreesItsSource) {
    SoundManager& sound = Make(1, 2);
    sound.PlayLoop(sound.m_drill);
    sound.PlayLoop(sound.m_drill);
    EXPECT_EQ(Playing(sound.m_drill), 1);
    EXPECT_EQ(sound.freeLoopSourceCount(), 1);
    // Kept from before the stop, because afterwards the manager no longer links the clip to a
    // source.
    AudioSource* drill = sound.LoopSourceOf(sound.m_drill);
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->clip(), sound.m_drill);

    sound.StopLoop(sound.m_drill);
    Frame();
    EXPECT_EQ(Playing(sound.m_drill), 0);
    EXPECT_FALSE(drill->isPlaying());
    EXPECT_EQ(sound.LoopSourceOf(sound.m_drill), nullptr);
    EXPECT_EQ(sound.freeLoopSourceCount(), 2);
    // A second stop must not hand the source back again, or the free count would reach 3 with only
    // two sources.
    sound.StopLoop(sound.m_drill); // already stopped
    EXPECT_EQ(sound.freeLoopSourceCount(), 2);
}

// With the only source lent to the footsteps, the jetpack's request changes nothing, and stopping
// the jetpack must not take the source from them. The jetpack is asked for again once the source
// is free.
TEST_F(SoundManagerTest, WithOneLoopSourceTheJetpackWaitsForTheFootsteps) {
    SoundManager& sound = Make(1, 1);
    sound.PlayLoop(sound.m_footstep);
    sound.PlayLoop(sound.m_jetPack);
    EXPECT_EQ(Playing(sound.m_footstep), 1);
    EXPECT_EQ(Playing(sound.m_jetPack), 0);
    EXPECT_EQ(sound.LoopSourceOf(sound.m_jetPack), nullptr);

    sound.StopLoop(sound.m_jetPack); // never started: ignored
    EXPECT_EQ(Playing(sound.m_footstep), 1);

    sound.StopLoop(sound.m_footstep);
    sound.PlayLoop(sound.m_jetPack);
    EXPECT_EQ(Playing(sound.m_jetPack), 1);
    EXPECT_EQ(sound.LoopSourceOf(sound.m_jetPack), sound.loopSources[0]);
}

// The free sources form a queue. It starts as 1, 2, 3; the drill and the footsteps take 1 and 2;
// stopping the drill makes it 3, 1. The jetpack then gets 3 and the drill gets 1. Handing out the
// latest return first would give the jetpack source 1.
TEST_F(SoundManagerTest, FreedLoopSourcesAreLentAgainInTheOrderTheyCameBack) {
    SoundManager& sound = Make(1, 3);
    sound.PlayLoop(sound.m_drill);    // Loop 1
    sound.PlayLoop(sound.m_footstep); // Loop 2
    sound.StopLoop(sound.m_drill);    // Loop 1 back, behind Loop 3
    sound.PlayLoop(sound.m_jetPack);
    EXPECT_EQ(sound.LoopSourceOf(sound.m_jetPack), sound.loopSources[2]);
    sound.PlayLoop(sound.m_drill);
    EXPECT_EQ(sound.LoopSourceOf(sound.m_drill), sound.loopSources[0]);
    EXPECT_EQ(sound.freeLoopSourceCount(), 0);
}

TEST_F(SoundManagerTest, MissingClipsAndStopsOfOneShotsAreIgnored) {
    SoundManager& sound = Make(2, 1);
    // Remembered so that the check below can tell whether a null shot used up a turn of the ring.
    AudioSource* next = sound.nextShotSource();
    sound.PlayShot(nullptr);
    sound.PlayLoop(sound.m_boom); // never made in this test
    sound.StopLoop(nullptr);
    EXPECT_EQ(sound.nextShotSource(), next);
    EXPECT_EQ(sound.freeLoopSourceCount(), 1);

    sound.PlayShot(sound.click);
    sound.PlayLoop(sound.m_drill);
    // The click is playing but holds no loop source, so neither it nor the drill may be stopped by
    // this.
    sound.StopLoop(sound.click); // a one-shot, not a loop
    EXPECT_EQ(Playing(sound.click), 1);
    EXPECT_EQ(Playing(sound.m_drill), 1);
}

// Muting is not stopping: the loop keeps its source and its place, and turning the setting back on
// makes it heard again without a new PlayLoop.
TEST_F(SoundManagerTest, TheSoundSettingMutesEveryEffectSourceButNotTheMusic) {
    SoundManager& sound = Make(2, 2, 1);
    sound.PlayLoop(sound.m_drill);
    AudioSource* drill = sound.LoopSourceOf(sound.m_drill);

    sound.ChangeSettingSfx();
    EXPECT_FALSE(PrefData::SettingSfx());
    // The fallback -1 is neither of the stored values 0 and 1, so a setting that was never written
    // cannot pass.
    EXPECT_EQ(engine::Prefs::GetInt("setting_sfx", -1), 0);
    for (const auto* list : {&sound.soundSources, &sound.loopSources, &sound.otherSources}) {
        for (const AudioSource* source : *list) {
            EXPECT_TRUE(source->mute()) << source->gameObject().name;
        }
    }
    EXPECT_FALSE(sound.musicSource->mute());
    Run(0.5);
    EXPECT_TRUE(drill->isPlaying()); // runs on silently
    EXPECT_EQ(sound.LoopSourceOf(sound.m_drill), drill);

    sound.ChangeSettingSfx();
    EXPECT_EQ(engine::Prefs::GetInt("setting_sfx", -1), 1);
    EXPECT_FALSE(drill->mute());
    EXPECT_TRUE(drill->isPlaying());
}

TEST_F(SoundManagerTest, TheMusicSettingMutesOnlyTheMusic) {
    SoundManager& sound = Make(1, 1);
    // Fatal, because the later check that muted music still plays means nothing unless it played
    // before.
    ASSERT_TRUE(sound.musicSource->isPlaying());
    sound.ChangeSettingMusic();
    EXPECT_EQ(engine::Prefs::GetInt("setting_music", -1), 0);
    EXPECT_TRUE(sound.musicSource->mute());
    EXPECT_TRUE(sound.musicSource->isPlaying());
    EXPECT_FALSE(sound.soundSources[0]->mute());
    sound.ChangeSettingMusic();
    EXPECT_FALSE(sound.musicSource->mute());
}

// Stores the settings before the manager exists and builds it without Make, whose frame would hide
// the moment between creation and start.
TEST_F(SoundManagerTest, StoredSettingsApplyOnTheFirstFrame) {
    PrefData::SetSettingMusic(false);
    PrefData::SetSettingSfx(false);
    AudioSource* shot = Source("Shot", {});
    AudioSource* musicSource = Source("Music", {.clip = music, .loop = true});
    auto& sound =
        scene->CreateObject("SoundManager")
            .AddComponent<SoundManager>(game::SoundSources{.music = musicSource, .sounds = {shot}},
                                        game::SoundClips{});
    EXPECT_FALSE(shot->mute()); // created, not yet started
    Frame();
    EXPECT_TRUE(shot->mute());
    EXPECT_TRUE(musicSource->mute());
    EXPECT_FALSE(sound.isInert());
}

// The first manager keeps its place while it lives. The second has a usable clip and source, so
// its silence can only come from being inert.
TEST_F(SoundManagerTest, ALaterManagerStaysInert) {
    SoundManager& first = Make(1, 1);
    game::SoundClips clips;
    clips.click = Clip("second click");
    AudioSource* shot = Source("Shot 2", {});
    auto& second = scene->CreateObject("SoundManager 2")
                       .AddComponent<SoundManager>(game::SoundSources{.sounds = {shot}}, clips);
    Frame();
    EXPECT_EQ(SoundManager::Instance, &first);
    EXPECT_TRUE(second.isInert());
    second.PlayShot(second.click);
    EXPECT_FALSE(shot->isPlaying());
    // Destroying the inert manager must leave Instance alone; only the end of the one it points to
    // clears it. Both are checked after a frame has run.
    engine::Destroy(second.gameObject());
    Frame();
    EXPECT_EQ(SoundManager::Instance, &first);
    engine::Destroy(first.gameObject());
    Frame();
    EXPECT_EQ(SoundManager::Instance, nullptr);
}

// Builds the manager through the game's own set-up. The two pool sizes differ, so mixing them up
// would show.
TEST_F(SoundManagerTest, TheSetupMakesThePoolsTheTuningAsksFor) {
    PrefData::SetSettingMusic(false);
    game::SoundTuning tuning = game::SoundTuning::Defaults();
    tuning.oneShotSources = 3;
    tuning.loopSources = 2;
    tuning.musicVolume = 0.4f;
    game::GameSounds sounds;
    sounds.music = music;
    sounds.clips.m_drill = Clip("drill");
    SoundManager& sound = game::CreateSoundManager(*scene, tuning, sounds);
    EXPECT_EQ(sound.soundSources.size(), 3u);
    // Fatal, as the checks after it index into the list.
    ASSERT_EQ(sound.loopSources.size(), 2u);
    EXPECT_TRUE(sound.loopSources[0]->loop());
    EXPECT_FALSE(sound.soundSources[0]->loop());
    ASSERT_NE(sound.musicSource, nullptr);
    EXPECT_EQ(sound.musicSource->clip(), music);
    EXPECT_TRUE(sound.musicSource->loop());
    EXPECT_FLOAT_EQ(sound.musicSource->volume(), 0.4f);
    // Playing from the start, and muted from the start when the music is off.
    EXPECT_TRUE(sound.musicSource->isPlaying());
    // Checked before the first frame, so the mute must already be there when CreateSoundManager
    // returns, ahead of the settings the manager applies when it starts.
    EXPECT_TRUE(sound.musicSource->mute());
    Frame();
    sound.PlayLoop(sound.m_drill);
    EXPECT_EQ(Playing(sound.m_drill), 1);
}

} // namespace
} // namespace gameuitest
