#pragma once
// A small synthesiser for the game's sounds, which are made in code: oscillators (sine,
// square with a duty cycle, triangle, saw) and noise (white, and brown for rumbles), a
// pitch sweep and vibrato, an ADSR envelope, and biquad filters (low-, high- and band-pass)
// whose cutoff can sweep too. Plain functions over sample buffers, deterministic for a seed.
//
//   std::vector<float> dig;
//   synth::Render({.waveform = synth::Waveform::BROWN_NOISE, .duration = 0.18f,
//                  .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.2f, .release =
//                  0.06f}, .filter = {.type = synth::FilterType::LOW_PASS, .cutoff = 900.0f}},
//                  44100, dig);
//   auto clip = synth::MakeClip("dig", dig, 44100);
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::synth {

enum class Waveform : std::uint8_t { SINE, SQUARE, TRIANGLE, SAW, WHITE_NOISE, BROWN_NOISE };
enum class FilterType : std::uint8_t { NONE, LOW_PASS, HIGH_PASS, BAND_PASS };

// Attack rises linearly 0 -> 1, decay falls to `sustain`, which holds until the gate closes;
// release falls to 0 from wherever the level is then.
struct Envelope {
    float attack = 0.005f; // seconds
    float decay = 0.05f;   // seconds
    float sustain = 0.8f;  // level 0..1
    float release = 0.08f; // seconds
    // Level at `t` seconds for a note whose gate is open for `gate` seconds.
    [[nodiscard]] float LevelAt(float t, float gate) const;
};

struct FilterSettings {
    FilterType type = FilterType::NONE;
    float cutoff = 2000.0f;    // Hz (centre for BAND_PASS)
    float cutoffEnd = -1.0f;   // Hz at the end of the sound; < 0: no sweep
    float resonance = 0.7071f; // Q
};

struct ToneSettings {
    Waveform waveform = Waveform::SINE;
    float frequency = 440.0f;   // Hz at the start
    float frequencyEnd = -1.0f; // Hz at the end (an exponential sweep); < 0: steady
    float duration = 0.25f;     // seconds in all, release included
    float volume = 0.8f;        // peak level 0..1
    float dutyCycle = 0.5f;     // SQUARE: part of the period spent high
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones
    Envelope envelope{};
    FilterSettings filter{};
    std::uint32_t seed = 1; // noise
};

// A running oscillator: one sample per call at the given frequency.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, std::uint32_t seed = 1, float dutyCycle = 0.5f);
    float Next(float frequency, int sampleRate);

private:
    Waveform _waveform;
    float _duty;
    double _phase = 0.0; // 0..1
    std::uint32_t _state;
    float _brown = 0.0f;
};

// A biquad section (the usual audio cookbook forms), direct form I.
class Biquad {
public:
    Biquad() = default;
    Biquad(FilterType type, float cutoff, float resonance, int sampleRate) {
        Set(type, cutoff, resonance, sampleRate);
    }
    // Keeps the filter's memory, so a sweeping cutoff stays smooth.
    void Set(FilterType type, float cutoff, float resonance, int sampleRate);
    float Process(float x);

private:
    FilterType _type = FilterType::NONE;
    float _b0 = 1.0f, _b1 = 0.0f, _b2 = 0.0f, _a1 = 0.0f, _a2 = 0.0f;
    float _x1 = 0.0f, _x2 = 0.0f, _y1 = 0.0f, _y2 = 0.0f;
};

// Writes duration x sampleRate mono samples into `out` (resized).
void Render(const ToneSettings& tone, int sampleRate, std::vector<float>& out);
// Adds `source` x gain into `target` from sample `offset` on, growing `target` as needed.
void MixInto(std::vector<float>& target, const std::vector<float>& source, float gain = 1.0f,
             std::size_t offset = 0);
// Scales so the loudest sample is `peak` (silence stays silence).
void Normalize(std::vector<float>& samples, float peak = 0.9f);
[[nodiscard]] AudioClipResult MakeClip(std::string name, const std::vector<float>& mono,
                                       int sampleRate);

} // namespace engine::synth
