// The game's synthesised sounds and the designer file they are tuned by: every clip is
// made at its level, the clips differ from one another, the loops join up without a click,
// and a damaged tuning file is refused with the file and the field named.
#include "game/ui/SoundLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "game/ui/SoundTuning.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace gameuitest {
namespace {

using game::ClipPtr;

// Loads the designer's sound file once for a whole suite, makes the game's clips from it and
// judges them by measuring their samples. The fixture holds the tuning and the clips for its
// tests, which walk them by name through All or pick single fields. To tell clips apart,
// SignatureOf reduces each one to a few numbers and Distance compares two of those. A separate
// test makes its own clips, because it has to see them before they are rendered. The last tests
// edit the text of the same file in memory and compare the whole error message.
const std::string TUNING_FILE = std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/tuning/sound.json";

class SoundLibraryTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests. A failed ASSERT returns from here at once, so after a
    // bad load neither pointer is set, and after a bad make only the tuning is.
    static void SetUpTestSuite() {
        game::SoundTuningResult loaded = game::LoadSoundTuning(TUNING_FILE);
        ASSERT_TRUE(loaded.tuning.has_value()) << loaded.error;
        tuning = new game::SoundTuning(*loaded.tuning);
        game::GameSoundsResult made = game::MakeGameSounds(*tuning);
        ASSERT_TRUE(made.ok()) << made.error;
        sounds = new game::GameSounds(made.sounds);
    }
    // Deleting a null pointer does nothing, so this also works after a set-up that stopped half
    // way.
    static void TearDownTestSuite() {
        delete sounds;
        delete tuning;
    }
    // Every clip with its name: the SoundClips fields, then the music.
    static std::vector<std::pair<std::string, ClipPtr>> All() {
        std::vector<std::pair<std::string, ClipPtr>> all;
        game::ForEachSoundClip(sounds->clips, [&](const char* name, const ClipPtr& clip) {
            all.emplace_back(name, clip);
        });
        // The music is held beside the clips struct, so walking the fields does not reach it and
        // it has to be added by hand.
        all.emplace_back("music", sounds->music);
        return all;
    }
    // Shared by the tests of the suite, which only read them. A test that changed either one would
    // change what the tests after it see.
    static inline game::SoundTuning* tuning = nullptr;
    static inline game::GameSounds* sounds = nullptr;
};

// Reads each clip's peak and mean from its samples. The peak must match the level the tuning gives
// under the clip's own name, which is why the name is checked first.
TEST_F(SoundLibraryTest, EveryClipIsMadeAtItsLevelWithoutOffset) {
    for (const auto& [name, clip] : All()) {
        SCOPED_TRACE(name);
        // Fatal, because the next lines dereference the clip; it ends the whole test, not just
        // this turn of the loop.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), tuning->sampleRate);
        const std::vector<float>& s = clip->samples();
        float peak = 0.0f;
        // Summed in double, as the rounding of a long float sum could come near the small offset
        // allowed below.
        double sum = 0.0;
        for (float v : s) {
            peak = std::max(peak, std::abs(v));
            sum += v;
        }
        EXPECT_NEAR(peak, tuning->Level(name), 1e-4);
        // The mean of the samples is the constant offset. A clip without samples gives 0/0, and
        // since no comparison with NaN holds, it would not pass either.
        EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 1e-3);
        EXPECT_GT(clip->length(), 0.03);
    }
}

// Compares lengths with fixed limits for the effects and with the tuning for the countdown and the
// two tracks, then looks at the first and last sample of the clips that do not run on steadily.
TEST_F(SoundLibraryTest, OneShotsAreShortAndTheTracksLastTheirBars) {
    const game::SoundClips& c = sounds->clips;
    for (const ClipPtr* shot :
         {&c.click, &c.m_digClip, &c.m_openChest, &c.m_purchaseConfirm, &c.m_upgrade, &c.m_fill,
          &c.m_pickup, &c.m_jump, &c.m_fall, &c.m_boom, &c.m_inventoryFull, &c.m_lowBattery,
          &c.m_lowHealth, &c.m_death, &c.m_notEnoughMoney, &c.radar}) {
        EXPECT_LT((*shot)->length(), 2.5) << (*shot)->name();
    }
    EXPECT_LT(c.click->length(), 0.1); // a tap must not outlast the tap
    // One-shots (and the footsteps, which start on a step) start and end in silence, or
    // they would click on and off.
    for (const auto& [name, clip] : All()) {
        // These four are exempt because they may be cut at any point of the wave. Their seam is
        // measured in LoopsJoinUpWithoutAClick, where the footsteps are tested as well.
        if (name != "m_drill" && name != "m_jetPack" && name != "m_boss" && name != "music") {
            EXPECT_LT(std::abs(clip->samples().front()), 0.01f) << name;
            EXPECT_LT(std::abs(clip->samples().back()), 0.01f) << name;
        }
    }
    // The countdown's length follows the tuning, so it is left out of the 2.5 second limit above.
    EXPECT_NEAR(c.m_cdBoom->length(), tuning->countdownSeconds, 1e-3);
    // A clip holds a whole number of samples, so a track can miss its exact musical length by a
    // fraction of one. One sample is the tolerance: about 0.000023 s at 44100 Hz.
    const double frame = 1.0 / tuning->sampleRate;
    EXPECT_NEAR(sounds->music->length(), game::TrackSeconds(tuning->musicTempo, game::MUSIC_BARS),
                frame);
    EXPECT_NEAR(c.m_boss->length(), game::TrackSeconds(tuning->bossTempo, game::BOSS_BARS), frame);
    EXPECT_GT(sounds->music->length(), 15.0); // long enough not to nag
}

// Energy in eight octave bands from 62.5 Hz to 8 kHz (as fractions of the total), how
// much of the clip is loud (the share of 20 ms windows above a quarter of the loudest) and
// its length: two clips made from one recipe would match.
struct Signature {
    std::array<double, 8> bands{};
    double loudShare = 0.0;
    double seconds = 0.0;
};

// Filters the whole clip once per band, then cuts it into windows for the loudness share. The clip
// must hold at least one full 20 ms window and some sound, since the code divides by the total
// energy and reads the largest window. The suite's first test asks for more than 0.03 s.
Signature SignatureOf(const engine::AudioClip& clip) {
    Signature sig;
    sig.seconds = clip.length();
    double total = 0.0;
    for (std::size_t b = 0; b < sig.bands.size(); ++b) {
        // A fresh filter for each band, so nothing left in it from the last pass leaks into this
        // one. The centres double: b = 0 gives 62.5 Hz, b = 3 gives 500 Hz and b = 7 gives 8000
        // Hz.
        engine::synth::Biquad band(engine::synth::FilterType::BAND_PASS,
                                   62.5f * std::exp2(static_cast<float>(b)), 1.0f,
                                   clip.sampleRate());
        double energy = 0.0;
        for (float v : clip.samples()) {
            const float y = band.Process(v);
            energy += static_cast<double>(y) * y;
        }
        sig.bands[b] = energy;
        total += energy;
    }
    // Dividing by the sum takes the clip's level out of the signature: the same sound at half the
    // volume keeps the same fractions, so it cannot pass as a different clip.
    for (double& e : sig.bands) {
        e /= total;
    }
    // A fiftieth of a second in samples, 882 at 44100 Hz.
    const auto window = static_cast<std::size_t>(clip.sampleRate() / 50);
    std::vector<double> rms;
    // A remainder shorter than a window is left out, so each value averages the same number of
    // samples.
    for (std::size_t i = 0; i + window <= clip.samples().size(); i += window) {
        double sum = 0.0;
        for (std::size_t k = i; k < i + window; ++k) {
            sum += static_cast<double>(clip.samples()[k]) * clip.samples()[k];
        }
        rms.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    const double loudest = *std::max_element(rms.begin(), rms.end());
    // The limit is a quarter of this clip's own loudest window, so the share does not depend on
    // level either. With windows of 0.4, 0.2, 0.1 and 0.05 the limit is 0.1, and as the comparison
    // is strict, two of four count: 0.5.
    sig.loudShare = static_cast<double>(std::count_if(
                        rms.begin(), rms.end(), [&](double r) { return r > 0.25 * loudest; })) /
                    static_cast<double>(rms.size());
    return sig;
}

// Zero for equal signatures and the same whichever clip comes first. The length counts by ratio:
// twice as long adds 0.25 * ln 2, about 0.17, whether the clips last 0.1 and 0.2 s or 10 and 20 s.
// The bands add up to 2, reached when the two clips share no band.
double Distance(const Signature& a, const Signature& b) {
    double d =
        std::abs(std::log(a.seconds / b.seconds)) * 0.25 + std::abs(a.loudShare - b.loudShare);
    for (std::size_t i = 0; i < a.bands.size(); ++i) {
        d += std::abs(a.bands[i] - b.bands[i]);
    }
    return d;
}

// Takes each signature once, since filtering is the slow part, and then searches all pairs for the
// smallest distance. Only that pair needs checking: if it is far enough apart, so are the others.
TEST_F(SoundLibraryTest, NoTwoClipsSoundAlike) {
    const auto all = All();
    std::vector<Signature> sigs;
    for (const auto& [name, clip] : all) {
        sigs.push_back(SignatureOf(*clip));
    }
    double closest = 1e9;
    std::string pair;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starting after i visits each pair once and never sets a clip against itself, which would
        // give 0.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const double d = Distance(sigs[i], sigs[j]);
            if (d < closest) {
                closest = d;
                pair = all[i].first + " and " + all[j].first;
            }
        }
    }
    // Setting the variable to any value prints the table of signatures, which shows what brought
    // two clips close together.
    if (std::getenv("OREVEIN_SOUND_SIGNATURES") != nullptr) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            std::printf("%-18s %5.2fs loud %.2f bands", all[i].first.c_str(), sigs[i].seconds,
                        sigs[i].loudShare);
            for (double b : sigs[i].bands) {
                std::printf(" %.2f", b);
            }
            std::printf("\n");
        }
    }
    std::printf("closest pair of clips: %s, distance %.3f\n", pair.c_str(), closest);
    EXPECT_GT(closest, 0.15) << "closest pair: " << pair;
}

// Playing a loop puts the first sample straight after the last, so that jump is compared with the
// jumps between neighbours inside the clip.
TEST_F(SoundLibraryTest, LoopsJoinUpWithoutAClick) {
    const game::SoundClips& c = sounds->clips;
    for (const ClipPtr& loop : {c.m_drill, c.m_footstep, c.m_jetPack, c.m_boss, sounds->music}) {
        SCOPED_TRACE(loop->name());
        const std::vector<float>& s = loop->samples();
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) {
            steps.push_back(std::abs(s[i] - s[i - 1]));
        }
        std::sort(steps.begin(), steps.end());
        // Multiplying before dividing keeps the integer index exact: 10000 steps give index 9990,
        // with nine entries above it. A few extreme jumps inside the clip therefore do not raise
        // the limit for the seam.
        const float usual = steps[steps.size() * 999 / 1000]; // the 99.9th percentile step
        EXPECT_LE(std::abs(s.front() - s.back()), usual);
    }
    // The steady loops also keep their loudness across the seam.
    for (const ClipPtr& loop : {c.m_drill, c.m_jetPack}) {
        SCOPED_TRACE(loop->name());
        const std::vector<float>& s = loop->samples();
        // A twentieth of a second, 2205 samples at 44100 Hz. The clip must be at least this long,
        // or the start of the tail window would wrap below zero.
        const auto window = static_cast<std::size_t>(loop->sampleRate() / 20);
        auto rms = [&](std::size_t from) {
            double sum = 0.0;
            for (std::size_t i = from; i < from + window; ++i) {
                sum += static_cast<double>(s[i]) * s[i];
            }
            return std::sqrt(sum / static_cast<double>(window));
        };
        const double head = rms(0);
        const double tail = rms(s.size() - window);
        // The logarithm treats louder and softer alike: the head may be between two thirds and one
        // and a half times as loud as the tail.
        EXPECT_LT(std::abs(std::log(head / tail)), std::log(1.5));
    }
}

// Nothing is rendered when the sounds are made, nor when a silent run hands them to its audio
// system; a system that makes clips renders every one on its workers, the same sound as
// rendering it here.
TEST(SoundLibraryMakingTest, NothingIsRenderedUntilAskedAndTheAudioWorkersRenderEveryClip) {
    // Uses clips of its own. Reading samples renders a clip that is not ready, so the suite's
    // shared clips may already be rendered when this test runs.
    game::SoundTuningResult loaded = game::LoadSoundTuning(TUNING_FILE);
    ASSERT_TRUE(loaded.tuning.has_value()) << loaded.error;
    game::GameSoundsResult made = game::MakeGameSounds(*loaded.tuning);
    ASSERT_TRUE(made.ok()) << made.error;
    std::vector<std::pair<std::string, ClipPtr>> all;
    game::ForEachSoundClip(made.sounds.clips, [&](const char* name, const ClipPtr& clip) {
        all.emplace_back(name, clip);
    });
    all.emplace_back("music", made.sounds.music);
    auto readyCount = [&] {
        return std::count_if(all.begin(), all.end(),
                             [](const auto& e) { return e.second->ready(); });
    };
    EXPECT_EQ(readyCount(), 0);
    {
        // The inner block ends this system before the next one is made, so the count after it is
        // taken with the silent run over.
        engine::AudioSystem silent(engine::AudioSettings{.silent = true});
        game::PrepareGameSounds(made.sounds);
    }
    EXPECT_EQ(readyCount(), 0) << "a silent run rendered sounds";

    engine::AudioSystem making(engine::AudioSettings{.silent = true, .makeClipsWhenSilent = true});
    game::PrepareGameSounds(made.sounds);
    // The deadline turns a render that never finishes into a failed count below instead of a test
    // that hangs. The steady clock is not moved by changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (readyCount() < static_cast<long>(all.size()) &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(readyCount(), static_cast<long>(all.size()));
    // A second set from the same tuning, listed in the same order as the first, so equal indices
    // mean the same clip.
    game::GameSoundsResult here = game::MakeGameSounds(*loaded.tuning);
    std::vector<ClipPtr> mine;
    game::ForEachSoundClip(here.sounds.clips,
                           [&](const char*, const ClipPtr& clip) { mine.push_back(clip); });
    mine.push_back(here.sounds.music);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].first);
        // Must come before the samples are read. It shows that this copy was not rendered by the
        // workers, so the comparison sets two separate renderings side by side, sample for sample
        // and without tolerance.
        EXPECT_FALSE(mine[i]->ready());
        EXPECT_EQ(all[i].second->samples(), mine[i]->samples());
    }
}

TEST(SoundTuningTest, TheDefaultsNameEveryClip) {
    const game::SoundTuning t = game::SoundTuning::Defaults();
    // The count includes the music, which has a level like the clips. A clip added to the game
    // needs a default level, and this number has to follow.
    EXPECT_EQ(t.levels.size(), 22u);
    EXPECT_EQ(t.levels.count("m_jetPack"), 1u);
    EXPECT_EQ(t.levels.count("music"), 1u);
}

struct BadTuning {
    // Becomes the end of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    std::string edit; // replaces the first occurrence of `from`
    // Has to match the shipped file to the letter, values included: retuning one of these fields
    // means changing its case here too.
    std::string from;
    const char* message;
};

class SoundTuningErrorTest : public ::testing::TestWithParam<BadTuning> {};

// Damages one spot of the shipped text and parses the result. The untouched file must load first,
// so that the error can only come from the edit.
TEST_P(SoundTuningErrorTest, NamesTheFileAndTheField) {
    game::SoundTuningResult good = game::LoadSoundTuning(TUNING_FILE);
    ASSERT_TRUE(good.tuning.has_value()) << good.error;
    std::ifstream in(TUNING_FILE);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, GetParam().from.size(), GetParam().edit);
    // Parsed from memory, so no damaged file is written to disk. The path is passed only to appear
    // in the message.
    const game::SoundTuningResult r = game::ParseSoundTuning(text, "data/tuning/sound.json");
    EXPECT_FALSE(r.tuning.has_value());
    EXPECT_EQ(r.error, GetParam().message);
}

// Empty edits remove a field together with its comma, which keeps the rest valid JSON. Two cases
// break two things at once and fix which one is reported: the misspelled field also leaves
// sampleRate missing, and the levels case keeps the old object under an unknown name, yet the
// message is about levels.
INSTANTIATE_TEST_SUITE_P(
    Damaged, SoundTuningErrorTest,
    ::testing::Values(
        BadTuning{"MissingField", "", "\"bossTempo\": 140,",
                  "data/tuning/sound.json: bossTempo: expected a number from 30 to 240, but the "
                  "field is missing"},
        BadTuning{
            "MisspelledField", "\"sampleRat\": 44100", "\"sampleRate\": 44100",
            "data/tuning/sound.json: sampleRat: expected one of sampleRate, oneShotSources, "
            "loopSources, "
            "musicVolume, musicTempo, bossTempo, countdownSeconds, levels, got an unknown field"},
        BadTuning{
            "OutOfRange", "\"oneShotSources\": 0", "\"oneShotSources\": 6",
            "data/tuning/sound.json: oneShotSources: expected a whole number from 1 to 64, got 0"},
        BadTuning{"SilentClip", "\"click\": 0,", "\"click\": 0.45,",
                  "data/tuning/sound.json: levels.click: expected a level above 0 and at most 1, "
                  "got 0: the clip would be silent"},
        BadTuning{"UnknownClip", "\"m_dig\": 0.85", "\"m_digClip\": 0.85",
                  "data/tuning/sound.json: levels.m_dig: expected the name of one of the game's "
                  "clips, got an unknown field"},
        BadTuning{"MissingLevel", "", "\"radar\": 0.6,",
                  "data/tuning/sound.json: levels.radar: expected a number from 0 to 1, but the "
                  "field is missing"},
        BadTuning{"LevelsNotAnObject", "\"levels\": 5, \"_levels\": {", "\"levels\": {",
                  "data/tuning/sound.json: levels: expected an object, got 5"}),
    [](const ::testing::TestParamInfo<BadTuning>& p) { return p.param.name; });

} // namespace
} // namespace gameuitest
