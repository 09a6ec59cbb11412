/*
 * Renders tones into float buffers and offers the steps to layer, level and wrap them as clips.
 * For each sample Render works out a pitch, takes one oscillator value, runs it through the
 * filter, then applies volume and envelope. Oscillator and Biquad carry state from call to call,
 * so samples must be produced in order; both start afresh in each Render, which makes equal
 * settings give equal output. MixInto and Normalize then work on finished buffers, and MakeClip
 * hands one to AudioClip.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

// Used ahead of clamps, which would pass a NaN on.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// xorshift32: cheap, and the same sound for the same seed everywhere.
float WhiteSample(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state to -1..1: 0x80000000 gives 0 and 0xC0000000 gives 0.5.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

} // namespace

float Envelope::LevelAt(float t, float gate) const {
    const float a = std::max(attack, 0.0f);
    const float d = std::max(decay, 0.0f);
    const float s = std::clamp(sustain, 0.0f, 1.0f);
    const float r = std::max(release, 0.0f);
    // The level while the gate is open. The strict comparisons also guard the divisions: a zero
    // attack or decay makes its branch unreachable.
    auto held = [&](float time) {
        if (time < 0.0f) {
            return 0.0f;
        }
        if (time < a) {
            return time / a;
        }
        if (time < a + d) {
            return 1.0f + (s - 1.0f) * (time - a) / d;
        }
        return s;
    };
    if (t < gate) {
        return held(t);
    }
    if (r <= 0.0f) {
        return 0.0f;
    }
    // Release starts from the level reached at the gate, not from sustain. With attack 0.1,
    // release 0.2 and a gate of 0.05 the level is 0.5 when the gate closes and 0.25 at t = 0.15.
    const float from = held(gate);
    const float k = (t - gate) / r;
    return k >= 1.0f ? 0.0f : from * (1.0f - k);
}

// Seed 0 becomes 1 because xorshift never leaves a zero state, which would turn the noise into a
// constant -1.
Oscillator::Oscillator(Waveform waveform, std::uint32_t seed, float dutyCycle)
    : _waveform(waveform), _duty(std::clamp(Finite(dutyCycle, 0.5f), 0.01f, 0.99f)),
      _state(seed != 0 ? seed : 1u) {}

// The value is taken at the current phase and the phase advanced afterwards, so a sine starts at 0
// and a saw at -1. The noise waveforms ignore the frequency.
float Oscillator::Next(float frequency, int sampleRate) {
    const double step = std::max(0.0f, Finite(frequency, 0.0f)) / std::max(1, sampleRate);
    float v = 0.0f;
    const auto p = static_cast<float>(_phase);
    switch (_waveform) {
    case Waveform::SINE:
        v = std::sin(2.0f * std::numbers::pi_v<float> * p);
        break;
    case Waveform::SQUARE:
        v = p < _duty ? 1.0f : -1.0f;
        break;
    case Waveform::TRIANGLE:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back, crossing 0 at 0.25 and 0.75.
        v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        break;
    case Waveform::SAW:
        v = 2.0f * p - 1.0f;
        break;
    case Waveform::WHITE_NOISE:
        v = WhiteSample(_state);
        break;
    case Waveform::BROWN_NOISE:
        // Integrated white noise with a leak, so it wanders low without drifting away.
        _brown = (_brown + 0.04f * WhiteSample(_state)) * 0.995f;
        // The leak alone would let `_brown` near 8 (0.04 x 0.995 / 0.005) on a long run of samples
        // close to 1, so the output is clamped while the stored value is not.
        v = std::clamp(_brown * 2.0f, -1.0f, 1.0f);
        break;
    }
    _phase += step;
    // Taking off the whole part wraps steps longer than a period too: 0.9 + 1.3 = 2.2 becomes 0.2.
    _phase -= std::floor(_phase);
    return v;
}

void Biquad::Set(FilterType type, float cutoff, float resonance, int sampleRate) {
    _type = type;
    if (type == FilterType::NONE) {
        return;
    }
    const float nyquist = 0.5f * static_cast<float>(std::max(1, sampleRate));
    // Held below half the sample rate (20947.5 Hz at 44100) so that w stays under pi; sin(w), and
    // with it alpha, then stays positive.
    const float f = std::clamp(Finite(cutoff, 1000.0f), 10.0f, nyquist * 0.95f);
    const float q = std::max(Finite(resonance, 0.7071f), 0.05f);
    const float w =
        2.0f * std::numbers::pi_v<float> * f / static_cast<float>(std::max(1, sampleRate));
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    switch (type) {
    case FilterType::LOW_PASS:
        b0 = (1.0f - cw) * 0.5f;
        b1 = 1.0f - cw;
        b2 = b0;
        break;
    case FilterType::HIGH_PASS:
        b0 = (1.0f + cw) * 0.5f;
        b1 = -(1.0f + cw);
        b2 = b0;
        break;
    case FilterType::BAND_PASS: // 0 dB peak gain
        b0 = alpha;
        b1 = 0.0f;
        b2 = -alpha;
        break;
    case FilterType::NONE:
        break;
    }
    // Dividing through by a0 here spares Process that term.
    const float a0 = 1.0f + alpha;
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2.0f * cw / a0;
    _a2 = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
    if (_type == FilterType::NONE) {
        return x;
    }
    const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older slots are filled first; the other order would lose the previous sample.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

void Render(const ToneSettings& t, int sampleRate, std::vector<float>& out) {
    sampleRate = std::max(1, sampleRate);
    const float duration = std::max(0.0f, Finite(t.duration, 0.0f));
    const auto count =
        static_cast<std::size_t>(std::lround(duration * static_cast<float>(sampleRate)));
    out.assign(count, 0.0f);
    if (count == 0) {
        return;
    }
    Oscillator osc(t.waveform, t.seed, t.dutyCycle);
    Biquad filter;
    const bool sweepFilter = t.filter.type != FilterType::NONE && t.filter.cutoffEnd > 0.0f;
    filter.Set(t.filter.type, t.filter.cutoff, t.filter.resonance, sampleRate);
    const float f0 = std::max(0.0f, Finite(t.frequency, 0.0f));
    const float f1 = t.frequencyEnd > 0.0f ? Finite(t.frequencyEnd, f0) : f0;
    const float volume = std::clamp(Finite(t.volume, 0.0f), 0.0f, 1.0f);
    // The gate closes so that the release ends with the sound.
    const float gate = std::max(0.0f, duration - std::max(0.0f, t.envelope.release));
    constexpr std::size_t FILTER_UPDATE = 32; // samples between cutoff updates while sweeping
    // The exponential pitch sweep as a running product: one multiply a sample instead of a
    // pow. Kept in double so a long clip ends on its target pitch.
    const bool sweepPitch = f0 > 0.0f && f1 > 0.0f && f1 != f0;
    // The nth root of the frequency ratio, n being the number of samples. Going from 440 to 880 Hz
    // passes about 622 Hz halfway, an equal musical interval on either side.
    const double pitchStep = sweepPitch
                                 ? std::pow(static_cast<double>(f1) / f0,
                                            1.0 / (static_cast<double>(duration) * sampleRate))
                                 : 1.0;
    double sweptFreq = f0;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float u = duration > 0.0f ? time / duration : 0.0f;
        float freq = static_cast<float>(sweptFreq);
        sweptFreq *= pitchStep;
        if (t.vibratoDepth != 0.0f && t.vibratoRate > 0.0f) {
            const float semis =
                t.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * t.vibratoRate * time);
            // Applied to this sample's frequency and not to `sweptFreq`, so vibrato does not build
            // up in the sweep. A depth of 1 semitone swings the pitch between about 0.944 and
            // 1.059 times.
            freq *= std::exp2(semis / 12.0f);
        }
        if (sweepFilter && i % FILTER_UPDATE == 0) {
            // Also a geometric sweep: 400 to 1600 Hz is at 800 Hz when u is 0.5.
            const float c =
                t.filter.cutoff * std::pow(t.filter.cutoffEnd / std::max(t.filter.cutoff, 1.0f), u);
            filter.Set(t.filter.type, c, t.filter.resonance, sampleRate);
        }
        const float v = filter.Process(osc.Next(freq, sampleRate));
        // The envelope comes after the filter, so it fades the filter's ringing as well. The clamp
        // catches peaks that resonance lifts above 1.
        out[i] = std::clamp(v * volume * t.envelope.LevelAt(time, gate), -1.0f, 1.0f);
    }
}

// Sums are not clamped, so layers may exceed 1 until Normalize scales them. Mixing 50 samples at
// offset 100 into 120 grows the target to 150, with zeros in the new part before adding.
void MixInto(std::vector<float>& target, const std::vector<float>& source, float gain,
             std::size_t offset) {
    if (target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Near-silence is left alone; dividing by such a peak would blow up noise or divide by zero.
    if (loudest <= 1e-9f) {
        return;
    }
    // Raises quiet buffers as well as lowering loud ones: a loudest sample of 0.3 with peak 0.9
    // gives a factor of 3.
    const float k = std::clamp(peak, 0.0f, 1.0f) / loudest;
    for (float& s : samples) {
        s *= k;
    }
}

// The samples are copied, so the caller can reuse its buffer. A refusal by Create comes back in
// the result's error.
AudioClipResult MakeClip(std::string name, const std::vector<float>& mono, int sampleRate) {
    return AudioClip::Create(std::move(name), mono, sampleRate, 1);
}

} // namespace engine::synth
