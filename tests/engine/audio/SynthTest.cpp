// The synthesiser: pitch, waveform shape, envelope, filters and noise, measured on the
// rendered samples.
#include "engine/audio/Synth.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace audiotest {
namespace {

using namespace engine::synth;
constexpr int RATE = 48000;

// Counts sign changes between neighbours in [from, to). Zero counts as positive, so a wave passing
// through an exact 0 is counted once: -0.2, 0, 0.3 gives 1.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        n += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    }
    return n;
}

// Root mean square over [from, to), where a to of 0 means the end of the vector. The range must
// not be empty, since 0/0 would give NaN. The sum is kept in double so that tens of thousands of
// small squares add up without visible rounding.
float Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = 0) {
    if (to == 0) {
        to = s.size();
    }
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Full level from the first sample to the last, so a measured level is that of the waveform or
// filter alone.
const Envelope FLAT{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};

TEST(SynthTest, OscillatorsHoldTheirPitchAndShape) {
    struct Case {
        Waveform waveform;
        float rms; // of a full-scale wave
    };
    // A sine of peak 1 has an RMS of about 0.707 and a square wave exactly 1. Triangle and saw
    // spend equal time at every level from -1 to 1, which gives a mean square of 1/3 and an RMS of
    // about 0.577.
    const Case cases[] = {{Waveform::SINE, 1.0f / std::numbers::sqrt2_v<float>},
                          {Waveform::SQUARE, 1.0f},
                          {Waveform::TRIANGLE, 1.0f / std::numbers::sqrt3_v<float>},
                          {Waveform::SAW, 1.0f / std::numbers::sqrt3_v<float>}};
    for (const Case& c : cases) {
        std::vector<float> s;
        Render({.waveform = c.waveform,
                .frequency = 440.0f,
                .duration = 1.0f,
                .volume = 1.0f,
                .envelope = FLAT},
               RATE, s);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(RATE));
        // Two zero crossings per period (saw: one up-crossing plus the jump).
        EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 880, 3) << static_cast<int>(c.waveform);
        EXPECT_NEAR(Rms(s), c.rms, 0.01f) << static_cast<int>(c.waveform);
    }
}

TEST(SynthTest, SquareDutyCycleAndPitchSweep) {
    // Both renders go into this vector. The crossing counts by index further down rely on the
    // second Render replacing the square wave rather than adding to it.
    std::vector<float> s;
    Render({.waveform = Waveform::SQUARE,
            .frequency = 200.0f,
            .duration = 1.0f,
            .volume = 1.0f,
            .dutyCycle = 0.25f,
            .envelope = FLAT},
           RATE, s);
    // A duty cycle of 0.25 keeps the wave high for a quarter of each period, so about 12000 of the
    // 48000 samples are above zero.
    const auto high =
        static_cast<float>(std::count_if(s.begin(), s.end(), [](float v) { return v > 0.0f; }));
    EXPECT_NEAR(high / static_cast<float>(s.size()), 0.25f, 0.01f);
    // An exponential sweep 200 -> 800 Hz: about 200 * 2^0.05 Hz in the first tenth, 800 * 2^-0.05
    // in the last.
    Render({.frequency = 200.0f,
            .frequencyEnd = 800.0f,
            .duration = 1.0f,
            .volume = 1.0f,
            .envelope = FLAT},
           RATE, s);
    const int first = ZeroCrossings(s, 0, RATE / 10);
    const int last = ZeroCrossings(s, RATE - RATE / 10, RATE);
    // Two octaves in one second means 200 * 2^(2t) Hz. The middle of the first tenth, t = 0.05, is
    // at about 214 Hz, or 42.9 crossings in 0.1 s; the middle of the last tenth is at about 746
    // Hz, or 149.3.
    EXPECT_NEAR(first, 2.0 * 200.0 * 0.1 * std::pow(2.0, 0.1), 3);
    EXPECT_NEAR(last, 2.0 * 800.0 * 0.1 * std::pow(2.0, -0.1), 3);
}

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
    const Envelope e{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    struct Case {
        float t;
        float level;
    };
    const float gate = 1.0f;
    // The attack ends at 0.1 s, the decay at 0.3 s, and the release runs from the gate at 1.0 s to
    // 1.4 s. Halfway through the decay, at 0.2 s, the level is 1 - 0.5 * 0.5 = 0.75; halfway
    // through the release, at 1.2 s, it is 0.5 * 0.5 = 0.25. Past the end it stays at 0 and does
    // not go negative.
    const Case cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f}, {0.3f, 0.5f},
                          {0.9f, 0.5f}, {1.2f, 0.25f}, {1.4f, 0.0f}, {5.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(e.LevelAt(c.t, gate), c.level, 1e-5f) << "t = " << c.t;
    }
    // A gate that closes during the attack releases from where the level got to.
    EXPECT_NEAR(e.LevelAt(0.05f + 0.2f, 0.05f), 0.5f * 0.5f, 1e-5f);
    // In a rendered note the release ends with the sound.
    std::vector<float> s;
    // Measured over the last 480 samples, 0.01 s. Even a release from full level is down to 0.01 /
    // 0.4 = 0.025 by then, an RMS of at most about 0.014 for a wave within -1..1, so 0.02 is
    // passed only if the release really ends with the sound.
    Render({.frequency = 300.0f, .duration = 0.5f, .volume = 1.0f, .envelope = e}, RATE, s);
    EXPECT_LT(Rms(s, s.size() - RATE / 100, s.size()), 0.02f);
}

TEST(SynthTest, FiltersPassWhatTheyShouldAndCutTheRest) {
    // Gives the filter's gain at one frequency: the RMS of a filtered sine over that of a
    // full-scale sine, so 1 means unchanged. The first 4800 of the 24000 samples are left out
    // because the filter's response to the sudden start would distort the figure.
    auto throughFilter = [](float frequency, FilterType type, float cutoff) {
        std::vector<float> s;
        Render({.frequency = frequency,
                .duration = 0.5f,
                .volume = 1.0f,
                .envelope = FLAT,
                .filter = {.type = type, .cutoff = cutoff}},
               RATE, s);
        return Rms(s, RATE / 10, s.size()) / (1.0f / std::numbers::sqrt2_v<float>); // gain, settled
    };
    struct Case {
        float frequency;
        FilterType type;
        float cutoff;
        float minGain;
        float maxGain;
    };
    // The limits for the low and high pass fit a slope of 12 dB per octave: 60 Hz into a 2000 Hz
    // high-pass leaves (60/2000)^2 = 0.0009, and four octaves above a low-pass leave 1/256, about
    // 0.004. Frequencies meant to pass may change by 5 percent.
    const Case cases[] = {
        {100.0f, FilterType::LOW_PASS, 1000.0f, 0.95f, 1.05f},
        {8000.0f, FilterType::LOW_PASS, 500.0f, 0.0f, 0.01f}, // four octaves up: -48 dB
        {8000.0f, FilterType::HIGH_PASS, 1000.0f, 0.95f, 1.05f},
        {60.0f, FilterType::HIGH_PASS, 2000.0f, 0.0f, 0.002f},
        {1000.0f, FilterType::BAND_PASS, 1000.0f, 0.95f, 1.05f},
        {8000.0f, FilterType::BAND_PASS, 1000.0f, 0.0f, 0.2f},
    };
    for (const Case& c : cases) {
        const float g = throughFilter(c.frequency, c.type, c.cutoff);
        EXPECT_GE(g, c.minGain) << c.frequency << " Hz, filter " << static_cast<int>(c.type);
        EXPECT_LE(g, c.maxGain) << c.frequency << " Hz, filter " << static_cast<int>(c.type);
    }
}

TEST(SynthTest, NoiseIsCenteredDeterministicAndBrownIsDarker) {
    std::vector<float> a;
    std::vector<float> b;
    std::vector<float> c;
    // The first two renders are alike in every setting and the third differs only in its seed, so
    // equality shows that noise is repeatable and inequality that the seed is used.
    Render({.waveform = Waveform::WHITE_NOISE,
            .duration = 1.0f,
            .volume = 1.0f,
            .envelope = FLAT,
            .seed = 7},
           RATE, a);
    Render({.waveform = Waveform::WHITE_NOISE,
            .duration = 1.0f,
            .volume = 1.0f,
            .envelope = FLAT,
            .seed = 7},
           RATE, b);
    Render({.waveform = Waveform::WHITE_NOISE,
            .duration = 1.0f,
            .volume = 1.0f,
            .envelope = FLAT,
            .seed = 8},
           RATE, c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    double mean = 0.0;
    for (float v : a) {
        mean += v;
    }
    // The mean of 48000 independent values uniform in -1..1 strays by about 0.0026, so 0.01 leaves
    // ample room, and the fixed seed gives the same mean on each run.
    EXPECT_NEAR(mean / static_cast<double>(a.size()), 0.0, 0.01);
    EXPECT_NEAR(Rms(a), 1.0f / std::numbers::sqrt3_v<float>, 0.01f) << "uniform in -1..1";
    // High-frequency content: the size of sample-to-sample steps against the level.
    auto roughness = [](const std::vector<float>& s) {
        // Needs at least two samples, as size() - 1 would wrap round on an empty vector, and a
        // sound that is not silent, as the result is divided by its level.
        std::vector<float> d(s.size() - 1);
        for (std::size_t i = 1; i < s.size(); ++i) {
            d[i - 1] = s[i] - s[i - 1];
        }
        return Rms(d) / Rms(s);
    };
    std::vector<float> brown;
    Render({.waveform = Waveform::BROWN_NOISE, .duration = 1.0f, .volume = 1.0f, .envelope = FLAT},
           RATE, brown);
    // Independent neighbours differ by sqrt(2) times the level, about 1.41, while brown noise
    // moves in small steps. The ratio ignores loudness, so the level of the brown noise is checked
    // apart from it.
    EXPECT_GT(roughness(a), 1.2f);
    EXPECT_LT(roughness(brown), 0.2f);
    EXPECT_GT(Rms(brown), 0.05f) << "still audible";
}

TEST(SynthTest, OddSettingsGiveFiniteSoundsNotGarbage) {
    const ToneSettings odd[] = {
        {.frequency = -50.0f, .duration = 0.1f},
        {.frequency = NAN, .duration = 0.1f},
        {.frequency = 440.0f, .duration = -1.0f},
        {.frequency = 440.0f, .duration = 0.1f, .volume = 7.0f},
        {.frequency = 440.0f,
         .duration = 0.1f,
         .filter = {.type = FilterType::LOW_PASS, .cutoff = 1e9f, .resonance = 0.0f}},
    };
    for (const ToneSettings& t : odd) {
        std::vector<float> s;
        Render(t, RATE, s);
        // A setting that renders no samples at all passes, as there is nothing to check. The
        // assertions end the test at the first bad sample instead of reporting thousands.
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LE(std::abs(v), 1.0f);
        }
    }
}

TEST(SynthTest, MixNormalizeAndClip) {
    std::vector<float> bed{0.1f, 0.1f};
    // Mixes at half gain from index 1: the second sample becomes 0.1 + 0.25 = 0.35, and the bed
    // grows by two samples to hold the rest.
    MixInto(bed, {0.5f, 0.5f, 0.5f}, 0.5f, 1);
    EXPECT_EQ(bed, (std::vector<float>{0.1f, 0.35f, 0.25f, 0.25f}));
    // The peak is 0.35 at index 1, so everything is doubled to bring it to 0.7.
    Normalize(bed, 0.7f);
    EXPECT_FLOAT_EQ(bed[1], 0.7f);
    std::vector<float> silence(10, 0.0f);
    // Silence has a peak of 0, which no factor can raise; dividing by it would fill the buffer
    // with NaN.
    Normalize(silence);
    EXPECT_EQ(silence, std::vector<float>(10, 0.0f));
    const engine::AudioClipResult clip = MakeClip("blip", bed, 22050);
    ASSERT_NE(clip.clip, nullptr) << clip.error;
    EXPECT_NEAR(clip.clip->length(), 4.0 / 22050.0, 1e-12);
}

} // namespace
} // namespace audiotest
