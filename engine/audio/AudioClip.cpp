/*
 * Builds audio clips from float samples, given at once through Create or produced later by a
 * function handed to CreateDeferred. Both check the format first and return either a clip or an
 * error text. A deferred clip gets its samples in Make, which runs the function under a lock and
 * checks what it returned. The _ready flag marks the end of that work, whether it succeeded or
 * not.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <fmt/core.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
// Atomic, so clips created on different threads get different ids. Numbering starts at 1.
std::atomic<std::uint64_t> g_nextClipId{1};

std::string CheckFormat(const std::string& name, int sampleRate, int channels) {
    if (sampleRate < 8000 || sampleRate > 192000) {
        return fmt::format("audio clip \"{}\": sample rate {} Hz is outside 8000..192000", name,
                           sampleRate);
    }
    if (channels != 1 && channels != 2) {
        return fmt::format(
            "audio clip \"{}\": {} channels; only mono (1) and stereo (2) are played", name,
            channels);
    }
    return {};
}

// Needs channels already accepted by CheckFormat, since 0 would divide by zero here. Seven stereo
// samples leave a remainder of 1 and are refused; an empty list passes.
std::string CheckSamples(const std::string& name, const std::vector<float>& samples, int channels) {
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        return fmt::format(
            "audio clip \"{}\": {} samples is not a whole number of {}-channel frames", name,
            samples.size(), channels);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i])) {
            return fmt::format("audio clip \"{}\": sample {} is not a finite number", name, i);
        }
    }
    return {};
}
} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels),
      _id(g_nextClipId.fetch_add(1)), _samples(std::move(samples)) {}

AudioClipResult AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate,
                                  int channels) {
    AudioClipResult r;
    r.error = CheckFormat(name, sampleRate, channels);
    if (r.error.empty()) {
        r.error = CheckSamples(name, samples, channels);
    }
    if (r.error.empty()) {
        // Name and samples are moved only now, because the checks above still read them.
        r.clip.reset(new AudioClip(std::move(name), std::move(samples), sampleRate, channels));
    }
    return r;
}

AudioClipResult AudioClip::CreateDeferred(std::string name,
                                          std::function<std::vector<float>()> make, int sampleRate,
                                          int channels) {
    AudioClipResult r;
    r.error = CheckFormat(name, sampleRate, channels);
    if (r.error.empty() && !make) {
        r.error = fmt::format("audio clip \"{}\": nothing to make its samples", name);
    }
    if (r.error.empty()) {
        r.clip.reset(new AudioClip(std::move(name), {}, sampleRate, channels));
        r.clip->_make = std::move(make);
        // The clip is still local to this function, so no other thread can see it before it is
        // marked as not ready.
        r.clip->_ready.store(false, std::memory_order_release);
    }
    return r;
}

void AudioClip::Make() const {
    const std::lock_guard lock(_making);
    // Tested under the lock: a thread that waited while another made the samples returns here
    // instead of making them again.
    if (ready()) {
        return;
    }
    std::vector<float> made = _make();
    // Frees whatever the function captured. If it throws instead, this line is not reached, _ready
    // stays false and a later call tries again.
    _make = nullptr;
    _error = CheckSamples(_name, made, _channels);
    if (_error.empty()) {
        _samples = std::move(made);
    } else {
        spdlog::error("{}", _error);
    }
    // Set after a failure too, so bad samples are reported once and the clip stays empty. The
    // release order publishes the samples written above to a thread that reads the flag with
    // acquire.
    _ready.store(true, std::memory_order_release);
}

// Takes the lock because Make writes _error, so a call during Make waits for its outcome.
std::string AudioClip::error() const {
    const std::lock_guard lock(_making);
    return _error;
}

} // namespace engine
