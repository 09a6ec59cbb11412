// The game's push button: press and release effects on the real clock, its event lists,
// the click sound through the sound manager, and its tweens ending with it.
#include "ShellFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/SoundManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gameuitest {
namespace {

using game::ButtonEffectLogic;

// Presses a game button through the shell fixture or calls its effects from code, then reads its
// scale, the order of its events, the voices playing and the number of live tweens. The
// constructor wires a sound manager with one source and one long click clip, subscribes to the
// five events so that each adds a word to the journal, and runs a frame before it takes the
// button's centre. Timing matters throughout: the press has settled by 0.12 seconds and the
// release by 0.45, and the tests look before, during and after those moments.
class ButtonEffectTest : public ShellFixture {
protected:
    ButtonEffectTest() {
        std::vector<float> samples;
        engine::synth::Render({.frequency = 1200.0f, .duration = 2.0f}, 8000,
                              samples); // outlasts each test's checks
        game::SoundClips clips;
        clips.click = engine::synth::MakeClip("click", samples, 8000).clip;
        shot = &scene->CreateObject("Shot").AddComponent<engine::AudioSource>();
        sound = &scene->CreateObject("Sound").AddComponent<game::SoundManager>(
            game::SoundSources{.sounds = {shot}}, clips);

        auto parts = engine::ui::CreateButton<ButtonEffectLogic>(
            root(), "Button",
            engine::ui::RectSettings::At(engine::ui::Anchor::CENTER, {0.0f, 0.0f},
                                         {240.0f, 140.0f}));
        button = &parts.button;
        button->onDown.Subscribe([this] { journal.push_back("down"); });
        button->onUp.Subscribe([this] { journal.push_back("up"); });
        button->onEnter.Subscribe([this] { journal.push_back("enter"); });
        button->onExit.Subscribe([this] { journal.push_back("exit"); });
        button->onClick.Subscribe([this] { journal.push_back("click"); });
        Frame();
        centre = CentreOf(button->gameObject());
    }
    [[nodiscard]] float ScaleX() const { return button->transform().localScale().x; }
    // Counts the live voices playing the click clip, not the requests for it, so a click that had
    // already ended would be missed.
    [[nodiscard]] int Clicks() {
        std::vector<engine::VoiceInfo> voices;
        audio.ListVoices(voices);
        return static_cast<int>(
            std::count_if(voices.begin(), voices.end(),
                          [](const engine::VoiceInfo& v) { return v.clip == "click"; }));
    }

    std::vector<std::string> journal;
    engine::AudioSource* shot = nullptr;
    game::SoundManager* sound = nullptr;
    ButtonEffectLogic* button = nullptr;
    engine::Vec2 centre{0.0f};
};

TEST_F(ButtonEffectTest, ATapShrinksClicksAndSpringsBack) {
    Press(centre);
    // The whole order matters: a finger enters as it lands, and it leaves only after the up and
    // the click, since a lifted finger no longer points at anything.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter", "down"}));
    EXPECT_EQ(Clicks(), 1);
    Run(0.12);
    // 0.9 of the resting size, held for as long as the finger stays.
    EXPECT_FLOAT_EQ(ScaleX(), 0.9f);

    Release();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    // The release starts from the pressed size and rings around the resting size.
    Run(0.1);
    // A tenth of a second into the release the scale must have left 0.9, though where the spring
    // stands is not fixed here.
    EXPECT_NE(ScaleX(), 0.9f);
    Run(0.35);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(Clicks(), 1); // one click sound for one press
}

TEST_F(ButtonEffectTest, EffectsRunOnRealTimeWhenTheGameIsPaused) {
    // With game time stopped, a tween on scaled time would never move, so reaching 0.9 and then 1
    // shows that the effects use real time.
    engine::Time::SetTimeScale(0.0f);
    Press(centre);
    Run(0.12);
    EXPECT_FLOAT_EQ(ScaleX(), 0.9f);
    Release();
    Run(0.45);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(ButtonEffectTest, WithoutEffectTheEventsStillFireButNothingMovesOrSounds) {
    // Turns off the sound as well as the scaling, although hasSound is left alone.
    button->hasEffect = false;
    Press(centre);
    Run(0.1);
    // An exact comparison is fair here because no tween has written to the scale.
    EXPECT_EQ(ScaleX(), 1.0f);
    Release();
    Run(0.1);
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(ButtonEffectTest, WithoutSoundItStillShrinks) {
    button->hasSound = false;
    Press(centre);
    Run(0.12);
    EXPECT_FLOAT_EQ(ScaleX(), 0.9f);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ButtonEffectTest, CodeCanPlayTheEffectsAroundANewRestingScale) {
    // The new rest applies at once, and the press is relative to it: 0.9 * 2.0 gives 1.8.
    button->SetInitScale(engine::Vec3(2.0f));
    EXPECT_EQ(ScaleX(), 2.0f);
    button->EffectDown();
    EXPECT_EQ(ScaleX(), 2.0f); // starts from rest
    Run(0.12);
    EXPECT_FLOAT_EQ(ScaleX(), 1.8f);
    button->EffectUp();
    // The release starts from where the press ended; a jump back to 2.0 would show as a flicker.
    EXPECT_FLOAT_EQ(ScaleX(), 1.8f);
    Run(0.45);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_TRUE(journal.empty()); // no pointer, no events
    // The click sound belongs to the pointer press, so effects played from code stay silent.
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ButtonEffectTest, APressDuringTheSpringIsNotUndoneByIt) {
    // The release would end at about 0.45 seconds with a scale of 1. The press comes at 0.05 and
    // the check at 0.55, so a release left running beside it would have overwritten the 0.9.
    button->EffectUp();
    Run(0.05);
    button->EffectDown();
    Run(0.5); // past the end of the first release
    EXPECT_FLOAT_EQ(ScaleX(), 0.9f);
}

TEST_F(ButtonEffectTest, DestroyingTheButtonStopsItsTweens) {
    button->EffectUp();
    Run(0.05);
    // Guards the check below: without a live tween at this point, a count of zero after the button
    // is gone would say nothing.
    ASSERT_GT(tweens.ActiveCount(), 0u);
    engine::Destroy(button->gameObject());
    // The count is read after a full frame, which gives the destruction time to take effect.
    Frame();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Run(0.5); // and nothing writes to the freed transform (the sanitiser build checks)
}

} // namespace
} // namespace gameuitest
