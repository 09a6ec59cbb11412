#include "game/ui/SoundLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <numbers>
#include <vector>

namespace game {

namespace {

namespace synth = engine::synth;
using synth::Envelope;
using synth::FilterSettings;
using synth::FilterType;
using synth::ToneSettings;
using synth::Waveform;
using Samples = std::vector<float>;

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Equal temperament, A4 = MIDI 69 = 440 Hz.
float Note(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// A hit: up in `attack`, down to silence in `decay`.
Envelope Perc(float attack, float decay) {
    return {.attack = attack, .decay = decay, .sustain = 0.0f, .release = 0.004f};
}
// A held note: up in `attack`, full until the last `release` seconds.
Envelope Hold(float attack, float release) {
    return {.attack = attack, .decay = 0.0f, .sustain = 1.0f, .release = release};
}

FilterSettings LowPass(float cutoff, float cutoffEnd = -1.0f, float q = 0.7071f) {
    return {.type = FilterType::LOW_PASS, .cutoff = cutoff, .cutoffEnd = cutoffEnd, .resonance = q};
}
FilterSettings HighPass(float cutoff) {
    return {.type = FilterType::HIGH_PASS, .cutoff = cutoff};
}
FilterSettings BandPass(float centre, float q = 0.7071f, float centreEnd = -1.0f) {
    return {
        .type = FilterType::BAND_PASS, .cutoff = centre, .cutoffEnd = centreEnd, .resonance = q};
}

// Multiplies by e^(-t / tau): the natural fade of struck and plucked things, which the
// synthesiser's straight-line envelope does not have.
void Decay(Samples& s, int rate, float tau) {
    const float k = std::exp(-1.0f / (tau * static_cast<float>(rate)));
    float g = 1.0f;
    for (float& v : s) {
        v *= g;
        g *= k;
    }
}

// Loudness wobble 1 - depth .. 1 at `hz`, starting at full.
void Tremolo(Samples& s, int rate, float hz, float depth) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        s[i] *= 1.0f - depth * 0.5f * (1.0f - std::cos(TWO_PI * hz * t));
    }
}

// A feedback echo; the buffer should already hold room for the echoes' tail.
void Echo(Samples& s, int rate, float delaySeconds, float feedback, float mix) {
    const auto d = static_cast<std::size_t>(std::lround(delaySeconds * static_cast<float>(rate)));
    if (d == 0 || d >= s.size()) {
        return;
    }
    Samples wet(s.size(), 0.0f);
    for (std::size_t i = d; i < s.size(); ++i) {
        wet[i] = (s[i - d] + wet[i - d]) * feedback;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] += wet[i] * mix;
    }
}

// A loop of `length` samples from a rendering at least `length` + `fade` long: the part
// past the end is faded into the start (equal power, for noise-like sound), so the last
// sample of the loop runs on into its first.
void CrossfadeLoop(Samples& s, std::size_t length, std::size_t fade) {
    fade = std::min({fade, length, s.size() - std::min(s.size(), length)});
    for (std::size_t i = 0; i < fade; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        s[i] = s[i] * std::sin(0.5f * std::numbers::pi_v<float> * u) +
               s[length + i] * std::cos(0.5f * std::numbers::pi_v<float> * u);
    }
    s.resize(length, 0.0f);
}

// A loop of `length` samples whose notes ring on past the end: what sounds after the end
// is added to the start, as it would when the loop repeats.
void WrapLoop(Samples& s, std::size_t length) {
    for (std::size_t i = length; i < s.size(); ++i) {
        s[i % length] += s[i];
    }
    s.resize(length, 0.0f);
}

// A gentle roll-off of the highest band for mixes of noise and raw oscillators.
void Soften(Samples& s, int rate, float cutoff) {
    synth::Biquad filter(FilterType::LOW_PASS, cutoff, 0.7071f, rate);
    for (float& v : s) {
        v = filter.Process(v);
    }
}

// Removes a constant offset (brown noise and asymmetric waves leave one).
void RemoveOffset(Samples& s) {
    if (s.empty()) {
        return;
    }
    double sum = 0.0;
    for (float v : s) {
        sum += v;
    }
    const auto mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& v : s) {
        v -= mean;
    }
}

// One clip being put together: tones are rendered and mixed in at their start times.
class Mix {
public:
    explicit Mix(int rate) : _rate(rate) {}

    [[nodiscard]] int rate() const { return _rate; }
    [[nodiscard]] Samples& samples() { return _out; }
    [[nodiscard]] std::size_t SampleAt(float seconds) const {
        return static_cast<std::size_t>(
            std::lround(std::max(0.0f, seconds) * static_cast<float>(_rate)));
    }
    // Makes the clip at least this long (silence at the end).
    void Reserve(float seconds) {
        if (_out.size() < SampleAt(seconds)) {
            _out.resize(SampleAt(seconds), 0.0f);
        }
    }

    Samples Render(const ToneSettings& tone) const {
        Samples s;
        synth::Render(tone, _rate, s);
        return s;
    }
    void Add(const Samples& s, float at, float gain = 1.0f) {
        synth::MixInto(_out, s, gain, SampleAt(at));
    }
    void Tone(const ToneSettings& tone, float at, float gain = 1.0f) {
        Add(Render(tone), at, gain);
    }

    // For tones with nothing above a few kHz (pads, bass, soft plucks), which are most of the
    // music: rendered at 1/factor of the rate, brought up to the rate by linear
    // interpolation, and filtered well below the new rate's images. Some four times cheaper.
    Samples RenderLow(const ToneSettings& tone, int factor) const {
        const int lowRate = _rate / factor;
        Samples low;
        synth::Render(tone, lowRate, low);
        Samples s(low.size() * static_cast<std::size_t>(factor), 0.0f);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const std::size_t k = i / static_cast<std::size_t>(factor);
            const float u = static_cast<float>(i % static_cast<std::size_t>(factor)) /
                            static_cast<float>(factor);
            const float next = k + 1 < low.size() ? low[k + 1] : 0.0f;
            s[i] = low[k] + (next - low[k]) * u;
        }
        const float cutoff = 0.4f * static_cast<float>(lowRate);
        synth::Biquad a(FilterType::LOW_PASS, cutoff, 0.7071f, _rate);
        synth::Biquad b(FilterType::LOW_PASS, cutoff, 0.7071f, _rate);
        for (float& v : s) {
            v = b.Process(a.Process(v));
        }
        return s;
    }
    void ToneLow(const ToneSettings& tone, int factor, float at, float gain = 1.0f) {
        Add(RenderLow(tone, factor), at, gain);
    }

    // A struck metal or glass tone: a few partials (the upper ones slightly stretched, as on
    // a real bar) each fading on its own, faster the higher it is.
    void Chime(float frequency, float at, float gain, float tau, float brightness = 1.0f) {
        struct Partial {
            float ratio, level, tauScale;
        };
        static constexpr std::array<Partial, 4> PARTIALS{{{1.0f, 1.0f, 1.0f},
                                                          {2.005f, 0.32f, 0.55f},
                                                          {3.01f, 0.12f, 0.35f},
                                                          {4.2f, 0.05f, 0.25f}}};
        for (const Partial& p : PARTIALS) {
            const float t = tau * p.tauScale;
            Samples s = Render({.frequency = frequency * p.ratio,
                                .duration = std::min(5.0f * t, 2.0f),
                                .volume = 1.0f,
                                .envelope = Hold(0.002f, 0.02f)});
            Decay(s, _rate, t);
            Add(s, at, gain * (p.ratio > 1.0f ? p.level * brightness : p.level));
        }
    }

    // Finishes the clip: no offset, the loudest sample at `peak`. A loop loses its mean
    // (a constant keeps the seam intact); a one-shot goes through a 20 Hz high-pass, which
    // leaves its silences at zero where subtracting a mean would leave them offset.
    Samples Finish(float peak, bool loop = false) {
        if (loop) {
            RemoveOffset(_out);
        } else {
            synth::Biquad dc(FilterType::HIGH_PASS, 20.0f, 0.7071f, _rate);
            for (float& v : _out) {
                v = dc.Process(v);
            }
        }
        synth::Normalize(_out, peak);
        return std::move(_out);
    }

private:
    int _rate;
    Samples _out;
};

// A cheap deterministic scatter of values in [0, 1) for sparkles and coin clinks.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : _state(seed) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 16777216.0f;
    }

private:
    std::uint32_t _state;
};

// ---- the clips -------------------------------------------------------------------------

// A soft wooden tick: short, high and dry, so it never tires on the hundredth tap.
Samples Click(Mix m, float peak) {
    m.Tone({.frequency = 1500.0f,
            .frequencyEnd = 900.0f,
            .duration = 0.045f,
            .volume = 1.0f,
            .envelope = Perc(0.001f, 0.04f)},
           0.0f, 1.0f);
    m.Tone({.waveform = Waveform::TRIANGLE,
            .frequency = 3000.0f,
            .frequencyEnd = 2000.0f,
            .duration = 0.02f,
            .volume = 1.0f,
            .envelope = Perc(0.0005f, 0.018f)},
           0.0f, 0.25f);
    m.Tone({.waveform = Waveform::WHITE_NOISE,
            .duration = 0.008f,
            .volume = 1.0f,
            .envelope = Perc(0.0005f, 0.007f),
            .filter = HighPass(3500.0f),
            .seed = 11},
           0.0f, 0.2f);
    return m.Finish(peak);
}

// The shovel biting into soil: a dull thump, the rush of loose earth and a little grit.
Samples Dig(Mix m, float peak) {
    m.Tone({.waveform = Waveform::BROWN_NOISE,
            .duration = 0.30f,
            .volume = 1.0f,
            .envelope = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.12f, .release = 0.08f},
            .filter = LowPass(1300.0f, 250.0f),
            .seed = 3},
           0.0f, 1.0f);
    m.Tone({.frequency = 130.0f,
            .frequencyEnd = 55.0f,
            .duration = 0.16f,
            .volume = 1.0f,
            .envelope = Perc(0.002f, 0.15f)},
           0.0f, 0.8f);
    m.Tone({.waveform = Waveform::WHITE_NOISE,
            .duration = 0.09f,
            .volume = 1.0f,
            .envelope = Perc(0.001f, 0.08f),
            .filter = BandPass(2500.0f, 1.2f),
            .seed = 5},
           0.005f, 0.35f);
    m.Tone({.waveform = Waveform::BROWN_NOISE,
            .duration = 0.08f,
            .volume = 1.0f,
            .envelope = Perc(0.002f, 0.07f),
            .filter = LowPass(2200.0f),
            .seed = 7},
           0.07f, 0.35f);
    return m.Finish(peak);
}

// The drill: a motor whine with a wobble, grinding that chatters, and a low rumble.
// Every periodic part completes whole cycles in the loop, so the seam cannot beat.
Samples Drill(Mix m, float peak) {
    constexpr float LOOP = 1.2f, FADE = 0.1f;
    const float len = LOOP + FADE;
    m.Tone({.waveform = Waveform::SAW,
            .frequency = 110.0f,
            .duration = len,
            .volume = 1.0f,
            .vibratoRate = 5.0f,
            .vibratoDepth = 0.25f,
            .envelope = Hold(0.0f, 0.0f),
            .filter = LowPass(900.0f, -1.0f, 1.5f)},
           0.0f, 0.5f);
    m.Tone({.waveform = Waveform::SQUARE,
            .frequency = 220.0f,
            .duration = len,
            .volume = 1.0f,
            .dutyCycle = 0.3f,
            .vibratoRate = 5.0f,
            .vibratoDepth = 0.25f,
            .envelope = Hold(0.0f, 0.0f),
            .filter = LowPass(1500.0f)},
           0.0f, 0.15f);
    Samples grind = m.Render({.waveform = Waveform::WHITE_NOISE,
                              .duration = len,
                              .volume = 1.0f,
                              .envelope = Hold(0.0f, 0.0f),
                              .filter = BandPass(1200.0f, 0.8f),
                              .seed = 13});
    Tremolo(grind, m.rate(), 12.5f, 0.5f);
    m.Add(grind, 0.0f, 0.8f);
    m.Tone({.waveform = Waveform::BROWN_NOISE,
            .duration = len,
            .volume = 1.0f,
            .envelope = Hold(0.0f, 0.0f),
            .filter = LowPass(300.0f),
            .seed = 17},
           0.0f, 0.5f);
    Soften(m.samples(), m.rate(), 6000.0f);
    CrossfadeLoop(m.samples(), m.SampleAt(LOOP), m.SampleAt(FADE));
    return m.Finish(peak, true);
}

// A chest opening: the lid's soft thud, a rising arpeggio of chimes and a sprinkle of
// sparkles.
Samples OpenChest(Mix m, float peak) {
    m.Tone({.waveform = Waveform::BROWN_NOISE,
            .duration = 0.2f,
            .volume = 1.0f,
            .envelope = Perc(0.003f, 0.19f),
            .filter = LowPass(500.0f),
            .seed = 19},
           0.0f, 0.5f);
    const std::array<int, 4> arpeggio{84, 88, 91, 96}; // C6 E6 G6 C7
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        m.Chime(Note(arpeggio[i]), 0.05f + 0.07f * static_cast<float>(i), 0.5f, 0.35f);
    }
    Scatter scatter(23);
    for (int i = 0; i < 9; ++i) {
        const float at = 0.3f + 0.45f * scatter.Next();
        const float f = 2500.0f + 2500.0f * scatter.Next();
        m.Tone(
            {.frequency = f, .duration = 0.06f, .volume = 1.0f, .envelope = Perc(0.001f, 0.055f)},
            at, 0.12f);
    }
    m.Reserve(1.3f);
    return m.Finish(peak);
}

// Selling: the two-note bell of a till, then coins clinking into the drawer.
Samples Sell(Mix m, float peak) {
    m.Tone({.waveform = Waveform::WHITE_NOISE,
            .duration = 0.06f,
            .volume = 1.0f,
            .envelope = Perc(0.001f, 0.05f),
            .filter = LowPass(1500.0f),
            .seed = 29},
           0.0f, 0.25f);
    m.Chime(Note(95), 0.0f, 0.6f, 0.45f, 1.4f);  // B6
    m.Chime(Note(100), 0.08f, 0.6f, 0.5f, 1.4f); // E7
    Scatter scatter(31);
    for (int i = 0; i < 7; ++i) {
        const float at = 0.14f + 0.06f * static_cast<float>(i) + 0.03f * scatter.Next();
        const float f = 3000.0f + 3000.0f * scatter.Next();
        Samples coin = m.Render(
            {.frequency = f, .duration = 0.12f, .volume = 1.0f, .envelope = Hold(0.001f, 0.01f)});
        Samples ring = m.Render({.frequency = f * 1.47f,
                                 .duration = 0.12f,
                                 .volume = 1.0f,
                                 .envelope = Hold(0.001f, 0.01f)});
        Decay(coin, m.rate(), 0.04f);
        Decay(ring, m.rate(), 0.025f);
        const float gain = 0.18f * (1.0f - 0.08f * static_cast<float>(i));
        m.Add(coin, at, gain);
        m.Add(ring, at, gain * 0.5f);
    }
    return m.Finish(peak);
}

// An upgrade: a little brass fanfare (G C E, then a held C major chord with a shimmer).
Samples Upgrade(Mix m, float peak) {
    auto brass = [&](int note, float at, float seconds, float gain) {
        m.Tone({.waveform = Waveform::SAW,
                .frequency = Note(note),
                .duration = seconds,
                .volume = 1.0f,
                .vibratoRate = seconds > 0.3f ? 5.5f : 0.0f,
                .vibratoDepth = seconds > 0.3f ? 0.12f : 0.0f,
                .envelope = {.attack = 0.02f,
                             .decay = 0.08f,
                             .sustain = 0.75f,
                             .release = std::min(0.25f, seconds * 0.4f)},
                .filter = LowPass(900.0f, 2600.0f)},
               at, gain);
    };
    brass(67, 0.0f, 0.12f, 0.35f);      // G4
    brass(72, 0.13f, 0.12f, 0.35f);     // C5
    brass(76, 0.26f, 0.12f, 0.35f);     // E5
    for (int note : {72, 76, 79, 84}) { // C5 E5 G5 C6
        brass(note, 0.40f, 0.8f, 0.22f);
    }
    for (int note : {96, 100, 103}) { // the shimmer two octaves up
        m.Tone({.waveform = Waveform::TRIANGLE,
                .frequency = Note(note),
                .duration = 0.7f,
                .volume = 1.0f,
                .envelope = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.3f, .release = 0.3f}},
               0.42f, 0.05f);
    }
    return m.Finish(peak);
}

// A refill: a bubbling rise that charges up and lands on a ding.
Samples Fill(Mix m, float peak) {
    m.Tone({.frequency = 300.0f,
            .frequencyEnd = 1400.0f,
            .duration = 0.6f,
            .volume = 1.0f,
            .vibratoRate = 18.0f,
            .vibratoDepth = 1.5f,
            .envelope = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.8f, .release = 0.12f}},
           0.0f, 0.5f);
    m.Tone({.waveform = Waveform::TRIANGLE,
            .frequency = 150.0f,
            .frequencyEnd = 700.0f,
            .duration = 0.6f,
            .volume = 1.0f,
            .envelope = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.8f, .release = 0.12f}},
           0.0f, 0.2f);
    m.Chime(Note(88), 0.58f, 0.5f, 0.3f); // E6
    return m.Finish(peak);
}

// An ore picked up: two quick bright chimes a fifth apart.
Samples Pickup(Mix m, float peak) {
    m.Chime(Note(88), 0.0f, 0.5f, 0.16f); // E6
    m.Chime(Note(95), 0.06f, 0.5f, 0.2f); // B6
    m.Reserve(0.45f);
    return m.Finish(peak);
}

// A jump: a soft rising "hup" with a breath of air.
Samples Jump(Mix m, float peak) {
    m.Tone({.waveform = Waveform::SQUARE,
            .frequency = 180.0f,
            .frequencyEnd = 420.0f,
            .duration = 0.16f,
            .volume = 1.0f,
            .dutyCycle = 0.35f,
            .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.3f, .release = 0.05f},
            .filter = LowPass(1200.0f)},
           0.0f, 0.5f);
    m.Tone({.waveform = Waveform::WHITE_NOISE,
            .duration = 0.18f,
            .volume = 1.0f,
            .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.2f, .release = 0.06f},
            .filter = BandPass(800.0f, 0.9f, 2000.0f),
            .seed = 37},
           0.0f, 0.35f);
    return m.Finish(peak);
}

// Walking: two steps per loop (left, right), each a thud of the heel and a crunch of grit.
Samples Footsteps(Mix m, float peak) {
    constexpr float LOOP = 0.9f;
    for (int step = 0; step < 2; ++step) {
        const float at = 0.45f * static_cast<float>(step);
        const auto seed = static_cast<std::uint32_t>(41 + 10 * step);
        m.Tone({.waveform = Waveform::BROWN_NOISE,
                .duration = 0.12f,
                .volume = 1.0f,
                .envelope = Perc(0.003f, 0.11f),
                .filter = LowPass(step == 0 ? 650.0f : 520.0f),
                .seed = seed},
               at, 1.0f);
        m.Tone({.waveform = Waveform::WHITE_NOISE,
                .duration = 0.07f,
                .volume = 1.0f,
                .envelope = Perc(0.002f, 0.065f),
                .filter = BandPass(step == 0 ? 1900.0f : 1600.0f, 1.1f),
                .seed = seed + 1},
               at + 0.01f, 0.3f);
    }
    m.Reserve(LOOP);
    WrapLoop(m.samples(), m.SampleAt(LOOP));
    // Silence at both ends: filtered like a one-shot, it still joins up.
    return m.Finish(peak);
}

// Fall damage: a heavy landing, low and long, with dirt scattering.
Samples Fall(Mix m, float peak) {
    m.Tone({.frequency = 95.0f,
            .frequencyEnd = 38.0f,
            .duration = 0.4f,
            .volume = 1.0f,
            .envelope = Perc(0.002f, 0.39f)},
           0.0f, 1.0f);
    m.Tone({.waveform = Waveform::BROWN_NOISE,
            .duration = 0.38f,
            .volume = 1.0f,
            .envelope = Perc(0.002f, 0.37f),
            .filter = LowPass(700.0f, 150.0f),
            .seed = 43},
           0.0f, 0.8f);
    m.Tone({.waveform = Waveform::WHITE_NOISE,
            .duration = 0.12f,
            .volume = 1.0f,
            .envelope = Perc(0.002f, 0.11f),
            .filter = BandPass(1200.0f, 1.0f),
            .seed = 47},
           0.02f, 0.3f);
    return m.Finish(peak);
}

// The jetpack: a steady hiss of gas with a flutter, the roar of the burner and its hum.
Samples Jetpack(Mix m, float peak) {
    constexpr float LOOP = 1.6f, FADE = 0.15f;
    const float len = LOOP + FADE;
    Samples hiss = m.Render({.waveform = Waveform::WHITE_NOISE,
                             .duration = len,
                             .volume = 1.0f,
                             .envelope = Hold(0.0f, 0.0f),
                             .filter = BandPass(2400.0f, 0.6f),
                             .seed = 53});
    Tremolo(hiss, m.rate(), 7.5f, 0.3f);
    m.Add(hiss, 0.0f, 0.9f);
    m.Tone({.waveform = Waveform::BROWN_NOISE,
            .duration = len,
            .volume = 1.0f,
            .envelope = Hold(0.0f, 0.0f),
            .filter = LowPass(400.0f),
            .seed = 59},
           0.0f, 0.6f);
    m.Tone({.waveform = Waveform::SAW,
            .frequency = 62.5f,
            .duration = len,
            .volume = 1.0f,
            .envelope = Hold(0.0f, 0.0f),
            .filter = LowPass(250.0f)},
           0.0f, 0.2f);
    CrossfadeLoop(m.samples(), m.SampleAt(LOOP), m.SampleAt(FADE));
    return m.Finish(peak, true);
}

// The dynamite countdown: a crackling fuse and ticks that speed up and rise toward the end.
Samples Countdown(Mix m, float peak, float seconds) {
    Samples fuse = m.Render({.waveform = Waveform::WHITE_NOISE,
                             .duration = seconds,
                             .volume = 1.0f,
                             .envelope = Hold(0.02f, 0.05f),
                             .filter = HighPass(3500.0f),
                             .seed = 61});
    Scatter crackle(67);
    for (float& v : fuse) {
        v *= 0.5f + (crackle.Next() < 0.002f ? 3.0f : 0.0f);
    }
    m.Add(fuse, 0.0f, 0.25f);
    // Ticks at 0, 1/2, 3/4, 7/8 ... of the time left: the interval halves each time.
    float at = 0.0f;
    float gap = seconds * 0.5f;
    for (int i = 0; i < 6 && at < seconds - 0.08f; ++i) {
        m.Tone({.waveform = Waveform::SQUARE,
                .frequency = Note(84 + 2 * i),
                .duration = 0.06f,
                .volume = 1.0f,
                .dutyCycle = 0.25f,
                .envelope = Perc(0.002f, 0.055f),
                .filter = LowPass(3000.0f)},
               at, 0.35f);
        at += gap;
        gap *= 0.5f;
    }
    m.Reserve(seconds);
    return m.Finish(peak);
}

// The blast: a sharp crack, a roar of rock that rolls away, a deep boom under it, and
// debris falling after it.
Samples Boom(Mix m, float peak) {
    m.Tone({.waveform = Waveform::WHITE_NOISE,
            .duration = 0.18f,
            .volume = 1.0f,
            .envelope = Perc(0.001f, 0.17f),
            .filter = LowPass(6000.0f, 1500.0f),
            .seed = 71},
           0.0f, 0.9f);
    m.Tone({.waveform = Waveform::WHITE_NOISE,
            .duration = 1.6f,
            .volume = 1.0f,
            .envelope = {.attack = 0.003f, .decay = 0.35f, .sustain = 0.3f, .release = 1.1f},
            .filter = BandPass(900.0f, 0.6f, 250.0f),
            .seed = 72},
           0.0f, 1.0f);
    m.Tone({.waveform = Waveform::BROWN_NOISE,
            .duration = 1.7f,
            .volume = 1.0f,
            .envelope = {.attack = 0.002f, .decay = 0.4f, .sustain = 0.35f, .release = 1.0f},
            .filter = LowPass(2500.0f, 120.0f),
            .seed = 73},
           0.0f, 0.8f);
    m.Tone({.frequency = 60.0f,
            .frequencyEnd = 28.0f,
            .duration = 0.9f,
            .volume = 1.0f,
            .envelope = Perc(0.003f, 0.89f)},
           0.0f, 0.5f);
    Scatter scatter(79);
    for (int i = 0; i < 8; ++i) {
        const float at = 0.35f + 0.8f * scatter.Next();
        m.Tone({.waveform = Waveform::BROWN_NOISE,
                .duration = 0.07f,
                .volume = 1.0f,
                .envelope = Perc(0.002f, 0.065f),
                .filter = BandPass(1200.0f + 1800.0f * scatter.Next(), 1.2f),
                .seed = static_cast<std::uint32_t>(83 + i)},
               at, 0.3f);
    }
    return m.Finish(peak);
}

// The bag is full: a dull two-note "nuh-uh" going down.
Samples InventoryFull(Mix m, float peak) {
    m.Tone({.waveform = Waveform::TRIANGLE,
            .frequency = Note(57),
            .duration = 0.13f,
            .volume = 1.0f,
            .envelope = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.7f, .release = 0.04f},
            .filter = LowPass(900.0f)},
           0.0f, 0.6f); // A3
    m.Tone({.waveform = Waveform::TRIANGLE,
            .frequency = Note(53),
            .duration = 0.2f,
            .volume = 1.0f,
            .envelope = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.7f, .release = 0.08f},
            .filter = LowPass(900.0f)},
           0.15f, 0.6f); // F3
    m.Tone({.waveform = Waveform::BROWN_NOISE,
            .duration = 0.1f,
            .volume = 1.0f,
            .envelope = Perc(0.003f, 0.09f),
            .filter = LowPass(400.0f),
            .seed = 89},
           0.15f, 0.4f);
    return m.Finish(peak);
}

// Low battery: three falling electronic beeps and a power-down sweep.
Samples LowBattery(Mix m, float peak) {
    const std::array<int, 3> beeps{88, 84, 81}; // E6 C6 A5
    for (std::size_t i = 0; i < beeps.size(); ++i) {
        m.Tone({.waveform = Waveform::SQUARE,
                .frequency = Note(beeps[i]),
                .duration = 0.12f,
                .volume = 1.0f,
                .dutyCycle = 0.25f,
                .envelope = {.attack = 0.003f, .decay = 0.02f, .sustain = 0.8f, .release = 0.03f},
                .filter = LowPass(3000.0f)},
               0.16f * static_cast<float>(i), 0.4f);
    }
    m.Tone({.frequency = 880.0f,
            .frequencyEnd = 220.0f,
            .duration = 0.35f,
            .volume = 1.0f,
            .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.15f}},
           0.48f, 0.45f);
    return m.Finish(peak);
}

// Low health: two heartbeats, lub-dub, lub-dub.
Samples LowHealth(Mix m, float peak) {
    for (float beat : {0.0f, 0.85f}) {
        for (int half = 0; half < 2; ++half) {
            const float at = beat + 0.22f * static_cast<float>(half);
            const float gain = half == 0 ? 1.0f : 0.7f;
            m.Tone({.frequency = 72.0f,
                    .frequencyEnd = 45.0f,
                    .duration = 0.15f,
                    .volume = 1.0f,
                    .envelope = Perc(0.004f, 0.145f)},
                   at, gain);
            m.Tone({.waveform = Waveform::BROWN_NOISE,
                    .duration = 0.1f,
                    .volume = 1.0f,
                    .envelope = Perc(0.004f, 0.09f),
                    .filter = LowPass(220.0f),
                    .seed = 97},
                   at, gain * 0.5f);
        }
    }
    m.Reserve(1.5f);
    return m.Finish(peak);
}

// Death: a sad little phrase sliding down by semitones, the last note wavering.
Samples Death(Mix m, float peak) {
    const std::array<int, 4> notes{67, 66, 65, 64}; // G4 F#4 F4 E4
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const float seconds = last ? 0.9f : 0.28f;
        const ToneSettings voice{.waveform = Waveform::TRIANGLE,
                                 .frequency = Note(notes[i]),
                                 .duration = seconds,
                                 .volume = 1.0f,
                                 .vibratoRate = last ? 5.0f : 0.0f,
                                 .vibratoDepth = last ? 0.4f : 0.0f,
                                 .envelope = {.attack = 0.02f,
                                              .decay = 0.05f,
                                              .sustain = 0.8f,
                                              .release = last ? 0.4f : 0.06f},
                                 .filter = LowPass(1800.0f)};
        const float at = 0.3f * static_cast<float>(i);
        m.Tone(voice, at, 0.6f);
        ToneSettings low = voice;
        low.waveform = Waveform::SINE;
        low.frequency *= 0.5f;
        m.Tone(low, at, 0.35f);
    }
    return m.Finish(peak);
}

// Not enough money: a short, rough double buzz.
Samples NotEnoughMoney(Mix m, float peak) {
    for (float at : {0.0f, 0.16f}) {
        for (float f : {140.0f, 147.0f}) {
            m.Tone(
                {.waveform = Waveform::SQUARE,
                 .frequency = f,
                 .duration = 0.12f,
                 .volume = 1.0f,
                 .envelope = {.attack = 0.003f, .decay = 0.02f, .sustain = 0.8f, .release = 0.02f},
                 .filter = LowPass(1200.0f)},
                at, 0.4f);
        }
    }
    return m.Finish(peak);
}

// The radar finds something: a sonar ping with its echoes.
Samples Radar(Mix m, float peak) {
    Samples ping = m.Render({.frequency = 1320.0f,
                             .frequencyEnd = 1250.0f,
                             .duration = 1.6f,
                             .volume = 1.0f,
                             .envelope = Hold(0.004f, 0.05f)});
    Samples octave = m.Render({.waveform = Waveform::TRIANGLE,
                               .frequency = 660.0f,
                               .frequencyEnd = 625.0f,
                               .duration = 1.6f,
                               .volume = 1.0f,
                               .envelope = Hold(0.004f, 0.05f)});
    Decay(ping, m.rate(), 0.22f);
    Decay(octave, m.rate(), 0.15f);
    m.Add(ping, 0.0f, 0.8f);
    m.Add(octave, 0.0f, 0.2f);
    m.Reserve(1.6f);
    Echo(m.samples(), m.rate(), 0.28f, 0.35f, 0.8f);
    return m.Finish(peak);
}

// ---- the two tracks --------------------------------------------------------------------

struct Chord {
    int bass;                  // MIDI note of the bass
    std::array<int, 3> voices; // the pad's three notes
};

// The calm track: eight bars in A minor (Am F C G Am F G E) of a warm pad, a round bass
// on the first and third beats, a slow arpeggio with an echo, and a simple pentatonic
// melody over the second half. Tails wrap into the start, so the loop has no seam.
Samples Music(int rate, float tempo, float peak) {
    const float beat = 60.0f / tempo;
    const float bar = 4.0f * beat;
    const float loop = static_cast<float>(TrackSeconds(tempo, MUSIC_BARS));
    constexpr int LOW = 4; // the pads, bass and plucks have nothing above 2.5 kHz
    const std::array<Chord, MUSIC_BARS> chords{{{45, {57, 60, 64}},
                                                {41, {53, 57, 60}},
                                                {48, {55, 60, 64}},
                                                {43, {55, 59, 62}},
                                                {45, {57, 60, 64}},
                                                {41, {53, 57, 60}},
                                                {43, {55, 59, 62}},
                                                {40, {56, 59, 64}}}};
    Mix pads(rate);
    Mix lead(rate); // goes through the echo
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const float start = bar * static_cast<float>(b);
        const Chord& c = chords[b];
        for (int v : c.voices) {
            // A slow, shallow vibrato keeps the held chord from sounding like an organ.
            pads.ToneLow(
                {.waveform = Waveform::TRIANGLE,
                 .frequency = Note(v),
                 .duration = bar + 1.0f,
                 .volume = 1.0f,
                 .vibratoRate = 0.5f + 0.15f * static_cast<float>(v % 3),
                 .vibratoDepth = 0.06f,
                 .envelope = {.attack = 0.6f, .decay = 0.4f, .sustain = 0.8f, .release = 1.1f},
                 .filter = LowPass(1300.0f)},
                LOW, start, 0.12f);
        }
        for (int half = 0; half < 2; ++half) {
            pads.ToneLow(
                {.frequency = Note(c.bass),
                 .duration = 2.0f * beat,
                 .volume = 1.0f,
                 .envelope = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.6f, .release = 0.4f}},
                LOW, start + 2.0f * beat * static_cast<float>(half), 0.32f);
        }
        // Up and down the chord an octave higher, in eighths.
        const std::array<int, 8> pattern{0, 1, 2, 3, 2, 1, 0, 1};
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const int note = pattern[i] == 3 ? c.voices[0] + 24
                                             : c.voices[static_cast<std::size_t>(pattern[i])] + 12;
            Samples pluck = lead.RenderLow({.frequency = Note(note),
                                            .duration = 0.9f,
                                            .volume = 1.0f,
                                            .envelope = Hold(0.004f, 0.1f)},
                                           LOW);
            Decay(pluck, rate, 0.3f);
            lead.Add(pluck, start + 0.5f * beat * static_cast<float>(i), 0.11f);
        }
        // A brush on every off-beat.
        for (int i = 0; i < 4; ++i) {
            pads.Tone(
                {.waveform = Waveform::WHITE_NOISE,
                 .duration = 0.04f,
                 .volume = 1.0f,
                 .envelope = Perc(0.002f, 0.038f),
                 .filter = HighPass(6000.0f),
                 .seed = static_cast<std::uint32_t>(101 + b * 4 + static_cast<std::size_t>(i))},
                start + beat * (static_cast<float>(i) + 0.5f), 0.035f);
        }
    }
    // The melody: bars 5 to 8, notes as (MIDI, beats) from the bar's start.
    struct MelodyNote {
        int note;
        float beats;
    };
    const std::array<std::vector<MelodyNote>, 4> melody{{{{76, 2.0f}, {74, 1.0f}, {72, 1.0f}},
                                                         {{69, 2.0f}, {72, 2.0f}},
                                                         {{74, 1.0f}, {76, 1.0f}, {79, 2.0f}},
                                                         {{76, 4.0f}}}};
    for (std::size_t b = 0; b < melody.size(); ++b) {
        float at = bar * static_cast<float>(4 + b);
        for (const MelodyNote& n : melody[b]) {
            const float seconds = n.beats * beat;
            lead.ToneLow({.waveform = Waveform::TRIANGLE,
                          .frequency = Note(n.note),
                          .duration = seconds,
                          .volume = 1.0f,
                          .vibratoRate = 4.5f,
                          .vibratoDepth = 0.08f,
                          .envelope = {.attack = 0.06f,
                                       .decay = 0.2f,
                                       .sustain = 0.7f,
                                       .release = std::min(0.5f, seconds * 0.4f)},
                          .filter = LowPass(2400.0f)},
                         2, at, 0.16f);
            at += seconds;
        }
    }
    lead.Reserve(loop + 3.0f);
    Echo(lead.samples(), rate, 0.75f * beat, 0.35f, 0.35f);
    Samples& out = pads.samples();
    synth::MixInto(out, lead.samples());
    WrapLoop(out, pads.SampleAt(loop));
    return pads.Finish(peak, true);
}

// The boss track: eight bars at a driving tempo in D minor (Dm Dm Bb A, twice) with a
// kick on every beat, a snare on two and four, hats in eighths, a growling bass ostinato
// with a flat second, short chord stabs, and a lead over the second half.
Samples Boss(int rate, float tempo, float peak) {
    const float beat = 60.0f / tempo;
    const float bar = 4.0f * beat;
    const float eighth = 0.5f * beat;
    const float loop = static_cast<float>(TrackSeconds(tempo, BOSS_BARS));
    const std::array<Chord, 4> chords{
        {{38, {62, 65, 69}}, {38, {62, 65, 69}}, {34, {58, 62, 65}}, {33, {57, 61, 64}}}};
    Mix m(rate);
    for (int b = 0; b < BOSS_BARS; ++b) {
        const float start = bar * static_cast<float>(b);
        const Chord& c = chords[static_cast<std::size_t>(b % 4)];
        for (int i = 0; i < 4; ++i) {
            const float at = start + beat * static_cast<float>(i);
            m.Tone({.frequency = 150.0f,
                    .frequencyEnd = 45.0f,
                    .duration = 0.18f,
                    .volume = 1.0f,
                    .envelope = Perc(0.001f, 0.17f)},
                   at, 0.9f);
            if (i % 2 == 1) {
                m.Tone({.waveform = Waveform::WHITE_NOISE,
                        .duration = 0.16f,
                        .volume = 1.0f,
                        .envelope = Perc(0.001f, 0.15f),
                        .filter = BandPass(2000.0f, 0.7f),
                        .seed = static_cast<std::uint32_t>(200 + b * 4 + i)},
                       at, 0.6f);
                m.Tone({.waveform = Waveform::TRIANGLE,
                        .frequency = 190.0f,
                        .frequencyEnd = 150.0f,
                        .duration = 0.08f,
                        .volume = 1.0f,
                        .envelope = Perc(0.001f, 0.075f)},
                       at, 0.3f);
            }
        }
        const std::array<int, 8> ostinato{0, 0, 12, 0, 0, 1, 0, 12};
        for (std::size_t i = 0; i < ostinato.size(); ++i) {
            const float at = start + eighth * static_cast<float>(i);
            const int step =
                ostinato[i] == 1 && c.bass != 38 ? 0 : ostinato[i]; // the flat second only over D
            m.Tone(
                {.waveform = Waveform::SAW,
                 .frequency = Note(c.bass + step),
                 .duration = eighth * 0.9f,
                 .volume = 1.0f,
                 .envelope = {.attack = 0.005f, .decay = 0.08f, .sustain = 0.6f, .release = 0.04f},
                 .filter = LowPass(520.0f, -1.0f, 2.0f)},
                at, 0.4f);
            m.Tone(
                {.waveform = Waveform::WHITE_NOISE,
                 .duration = 0.03f,
                 .volume = 1.0f,
                 .envelope = Perc(0.001f, 0.028f),
                 .filter = HighPass(7000.0f),
                 .seed = static_cast<std::uint32_t>(300 + b * 8) + static_cast<std::uint32_t>(i)},
                at, 0.1f);
        }
        for (float at : {start, start + 1.5f * beat}) {
            for (int v : c.voices) {
                m.Tone({.waveform = Waveform::SQUARE,
                        .frequency = Note(v),
                        .duration = 0.15f,
                        .volume = 1.0f,
                        .dutyCycle = 0.25f,
                        .envelope =
                            {.attack = 0.003f, .decay = 0.05f, .sustain = 0.5f, .release = 0.05f},
                        .filter = LowPass(2200.0f)},
                       at, 0.09f);
            }
        }
    }
    // The lead over bars 5 to 8: (MIDI, eighths).
    struct LeadNote {
        int note;
        int eighths;
    };
    const std::array<std::vector<LeadNote>, 4> lead{{{{74, 3}, {77, 3}, {76, 2}},
                                                     {{74, 2}, {72, 2}, {69, 4}},
                                                     {{70, 3}, {74, 3}, {77, 2}},
                                                     {{76, 6}, {73, 2}}}};
    for (std::size_t b = 0; b < lead.size(); ++b) {
        float at = bar * static_cast<float>(4 + b);
        for (const LeadNote& n : lead[b]) {
            const float seconds = eighth * static_cast<float>(n.eighths);
            m.Tone({.waveform = Waveform::SQUARE,
                    .frequency = Note(n.note),
                    .duration = seconds * 0.95f,
                    .volume = 1.0f,
                    .dutyCycle = 0.4f,
                    .vibratoRate = 6.0f,
                    .vibratoDepth = 0.1f,
                    .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.7f, .release = 0.06f},
                    .filter = LowPass(2600.0f)},
                   at, 0.14f);
            at += seconds;
        }
    }
    m.Reserve(loop + 0.5f);
    WrapLoop(m.samples(), m.SampleAt(loop));
    return m.Finish(peak, true);
}

} // namespace

void PrepareGameSounds(const GameSounds& sounds) {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio == nullptr) {
        return;
    }
    audio->Prepare(sounds.music, true);
    ForEachSoundClip(sounds.clips,
                     [audio](const char*, const ClipPtr& clip) { audio->Prepare(clip); });
}

double TrackSeconds(float tempo, int bars) {
    return 4.0 * bars * 60.0 / static_cast<double>(tempo);
}

GameSoundsResult MakeGameSounds(const SoundTuning& tuning) {
    GameSoundsResult result;
    const int rate = tuning.sampleRate;
    // Each clip keeps its recipe, with the values it needs, and renders it when first needed.
    auto make = [&](ClipPtr& out, const char* name, std::function<Samples()> recipe) {
        if (!result.error.empty()) {
            return;
        }
        engine::AudioClipResult clip =
            engine::AudioClip::CreateDeferred(name, std::move(recipe), rate);
        if (clip.clip == nullptr) {
            result.error = fmt::format("sound clip {}: {}", name, clip.error);
            return;
        }
        out = std::move(clip.clip);
    };
    // A one-shot or loop made of tones mixed at the clip's rate.
    auto mixed = [&](ClipPtr& out, const char* name, Samples (*recipe)(Mix, float)) {
        const float level = tuning.Level(name);
        make(out, name, [recipe, rate, level] { return recipe(Mix(rate), level); });
    };
    SoundClips& c = result.sounds.clips;
    mixed(c.click, "click", Click);
    mixed(c.m_digClip, "m_digClip", Dig);
    mixed(c.m_drill, "m_drill", Drill);
    mixed(c.m_openChest, "m_openChest", OpenChest);
    mixed(c.m_purchaseConfirm, "m_purchaseConfirm", Sell);
    mixed(c.m_upgrade, "m_upgrade", Upgrade);
    mixed(c.m_fill, "m_fill", Fill);
    mixed(c.m_pickup, "m_pickup", Pickup);
    mixed(c.m_jump, "m_jump", Jump);
    mixed(c.m_footstep, "m_footstep", Footsteps);
    mixed(c.m_fall, "m_fall", Fall);
    mixed(c.m_jetPack, "m_jetPack", Jetpack);
    const float countdownLevel = tuning.Level("m_cdBoom");
    const float countdownSeconds = tuning.countdownSeconds;
    make(c.m_cdBoom, "m_cdBoom", [rate, countdownLevel, countdownSeconds] {
        return Countdown(Mix(rate), countdownLevel, countdownSeconds);
    });
    mixed(c.m_boom, "m_boom", Boom);
    mixed(c.m_inventoryFull, "m_inventoryFull", InventoryFull);
    mixed(c.m_lowBattery, "m_lowBattery", LowBattery);
    mixed(c.m_lowHealth, "m_lowHealth", LowHealth);
    mixed(c.m_death, "m_death", Death);
    mixed(c.m_notEnoughMoney, "m_notEnoughMoney", NotEnoughMoney);
    mixed(c.radar, "radar", Radar);
    const float bossTempo = tuning.bossTempo;
    const float bossLevel = tuning.Level("m_boss");
    make(c.m_boss, "m_boss",
         [rate, bossTempo, bossLevel] { return Boss(rate, bossTempo, bossLevel); });
    const float musicTempo = tuning.musicTempo;
    const float musicLevel = tuning.Level("music");
    make(result.sounds.music, "music",
         [rate, musicTempo, musicLevel] { return Music(rate, musicTempo, musicLevel); });
    return result;
}

} // namespace game
