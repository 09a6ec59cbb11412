#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <fmt/core.h>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate),
      _channels(channels), _id(g_nextClipId.fetch_add(1)) {}

AudioClipResult AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate,
                                  int channels) {
    AudioClipResult r;
    if (sampleRate < 8000 || sampleRate > 192000) {
        r.error = fmt::format("audio clip \"{}\": sample rate {} Hz is outside 8000..192000", name,
                              sampleRate);
        return r;
    }
    if (channels != 1 && channels != 2) {
        r.error =
            fmt::format("audio clip \"{}\": {} channels; only mono (1) and stereo (2) are played",
                        name, channels);
        return r;
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        r.error =
            fmt::format("audio clip \"{}\": {} samples is not a whole number of {}-channel frames",
                        name, samples.size(), channels);
        return r;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i])) {
            r.error = fmt::format("audio clip \"{}\": sample {} is not a finite number", name, i);
            return r;
        }
    }
    r.clip.reset(new AudioClip(std::move(name), std::move(samples), sampleRate, channels));
    return r;
}

} // namespace engine
