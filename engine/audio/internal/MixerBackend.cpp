// Voices on SDL_mixer channels, one channel per playing sound. Clips are converted once
// to the device's format (rate, channels, sample type) and kept beside the clip.
#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// SDL_mixer has one device per process.
bool g_mixerOpen = false;
// Raised by each successful opening, so the first device is number 1. ChunkFor compares it with
// the number kept in a chunk and converts again any clip whose chunk was made for an earlier
// device.
std::uint64_t g_openCount = 0;

struct ChunkData final : AudioClip::BackendData {
    std::vector<Uint8> bytes;
    // Points into `bytes`, which must not be resized once this is set.
    Mix_Chunk* chunk = nullptr;
    std::uint64_t open = 0; // which opening of the device it was made for
    ~ChunkData() override {
        // Frees only the chunk header: the bytes are ours (QuickLoad does not copy).
        if (chunk != nullptr) {
            // Mix_FreeChunk also halts a channel still playing the chunk. It runs before `bytes`
            // is destroyed, so the mixer does not read freed samples.
            Mix_FreeChunk(chunk);
        }
    }
};

// Scales a gain to SDL_mixer's range of 0 to 128, rounding to the nearest step: 0.3 gives 38.4 and
// so 38, while 1.5 is clamped to 128.
int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerBackend final : public AudioBackend {
public:
    // The format arguments are what the device really runs at. `voices` must equal the number of
    // allocated mixer channels, because an index into _channels is also the SDL_mixer channel
    // number.
    MixerBackend(int frequency, Uint16 format, int channels, int voices)
        : _frequency(frequency), _format(format), _deviceChannels(channels),
          _channels(static_cast<std::size_t>(voices)) {}

    ~MixerBackend() override {
        // Playback halts before the clip references go, since dropping the last reference to a
        // clip can free the samples being played.
        Mix_HaltChannel(-1);
        _channels.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
    }

    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override {
        // The first play of a clip on this device converts all of it here; later plays reuse the
        // chunk.
        Mix_Chunk* chunk = ChunkFor(*clip);
        if (chunk == nullptr) {
            return {};
        }
        for (std::size_t i = 0; i < _channels.size(); ++i) {
            const int ch = static_cast<int>(i);
            // SDL_mixer counts a paused channel as playing, so a paused sound keeps its channel.
            if (Mix_Playing(ch) != 0) {
                continue;
            }
            Channel& c = _channels[i];
            // Volume first, so the sound does not start at the previous sound's level.
            Mix_Volume(ch, MixVolume(gain));
            if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
                spdlog::warn("audio: cannot play \"{}\": {}", clip->name(), Mix_GetError());
                return {};
            }
            // SetPaused reached only the channels in use at the time, so a sound started during a
            // pause has to be paused by itself.
            if (_paused) {
                Mix_Pause(ch);
            }
            // The reference keeps the chunk alive while it plays, because the clip owns the chunk.
            // The new generation makes handles to this channel's earlier sounds stale.
            c.clip = clip;
            c.loop = loop;
            c.gain = gain;
            ++c.generation;
            return {ch, c.generation};
        }
        // With every channel busy the sound is dropped; no playing sound is cut off for it.
        return {};
    }

    void Stop(VoiceHandle h) override {
        if (Channel* c = Find(h)) {
            Mix_HaltChannel(h.index);
            c->clip = nullptr;
        }
    }

    void SetGain(VoiceHandle h, float gain) override {
        if (Channel* c = Find(h)) {
            // Stored as given; only the mixer's volume is clamped, so ListVoices can report a gain
            // above 1.
            c->gain = gain;
            Mix_Volume(h.index, MixVolume(gain));
        }
    }

    bool IsPlaying(VoiceHandle h) const override {
        return IndexOf(h) >= 0 && Mix_Playing(h.index) != 0;
    }

    void SetPaused(bool paused) override {
        _paused = paused;
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
    }

    void Update(double) override {
        // Let go of the clips of finished channels.
        for (std::size_t i = 0; i < _channels.size(); ++i) {
            if (_channels[i].clip != nullptr && Mix_Playing(static_cast<int>(i)) == 0) {
                _channels[i].clip = nullptr;
            }
        }
    }

    int PlayingCount() const override {
        int n = 0;
        for (std::size_t i = 0; i < _channels.size(); ++i) {
            n += _channels[i].clip != nullptr && Mix_Playing(static_cast<int>(i)) != 0 ? 1 : 0;
        }
        return n;
    }

    void ListVoices(std::vector<VoiceInfo>& out) const override {
        out.clear();
        for (std::size_t i = 0; i < _channels.size(); ++i) {
            const Channel& c = _channels[i];
            if (c.clip != nullptr && Mix_Playing(static_cast<int>(i)) != 0) {
                // No play position is tracked here, so -1.0 goes where the silent backend reports
                // one.
                out.push_back({c.clip->name(), c.gain, c.loop, -1.0});
            }
        }
    }

    std::uint64_t open = 0;

private:
    struct Channel {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float gain = 0.0f;
        std::uint32_t generation = 0;
    };

    // Returns the channel only while the handle's own sound holds it. If channel 2 played
    // generation 5 and was then reused as generation 6, the handle {2, 5} gives -1, and Stop or
    // SetGain on it does nothing.
    [[nodiscard]] int IndexOf(VoiceHandle h) const {
        if (h.index < 0 || static_cast<std::size_t>(h.index) >= _channels.size()) {
            return -1;
        }
        const Channel& c = _channels[static_cast<std::size_t>(h.index)];
        return c.clip != nullptr && c.generation == h.generation ? h.index : -1;
    }
    Channel* Find(VoiceHandle h) {
        const int i = IndexOf(h);
        return i < 0 ? nullptr : &_channels[static_cast<std::size_t>(i)];
    }

    // Returns the clip's samples in the device's format, from the clip's backend data when they
    // were made for this opening, else by converting them. An empty clip or a failed conversion
    // gives null, which Play turns into an empty handle.
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (auto* data = dynamic_cast<ChunkData*>(clip.backendData());
            data != nullptr && data->open == open) {
            return data->chunk;
        }
        if (clip.frameCount() == 0) {
            return nullptr;
        }
        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(),
                               _format, static_cast<Uint8>(_deviceChannels), _frequency);
        if (stream == nullptr) {
            spdlog::warn("audio: cannot convert \"{}\": {}", clip.name(), SDL_GetError());
            return nullptr;
        }
        // A copy, because the clip is const and keeps its own samples.
        std::vector<float> clamped(clip.samples());
        for (float& s : clamped) {
            s = std::clamp(s, -1.0f, 1.0f);
        }
        auto data = std::make_unique<ChunkData>();
        // The flush brings out the tail the resampler holds back; only after it does the available
        // size cover the whole clip. One second of 44100 Hz mono goes in as 176400 bytes and
        // leaves a 48000 Hz stereo 16-bit device with about 192000.
        if (SDL_AudioStreamPut(stream, clamped.data(),
                               static_cast<int>(clamped.size() * sizeof(float))) != 0 ||
            SDL_AudioStreamFlush(stream) != 0) {
            SDL_FreeAudioStream(stream);
            return nullptr;
        }
        data->bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got =
            SDL_AudioStreamGet(stream, data->bytes.data(), static_cast<int>(data->bytes.size()));
        SDL_FreeAudioStream(stream);
        if (got <= 0) {
            return nullptr;
        }
        data->bytes.resize(static_cast<std::size_t>(got));
        data->chunk =
            Mix_QuickLoad_RAW(data->bytes.data(), static_cast<Uint32>(data->bytes.size()));
        data->open = open;
        // Read before the move empties `data`. Moving the unique_ptr leaves the ChunkData where it
        // is, so the pointer stays good.
        Mix_Chunk* chunk = data->chunk;
        clip.SetBackendData(std::move(data));
        return chunk;
    }

    int _frequency;
    Uint16 _format;
    int _deviceChannels;
    std::vector<Channel> _channels;
    bool _paused = false;
};

} // namespace

std::unique_ptr<AudioBackend> CreateMixerBackend(const AudioSettings& settings,
                                                 std::string& description) {
    if (g_mixerOpen) {
        description = "silent: the sound device is already in use by another audio system";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        description = fmt::format("silent: SDL audio did not start ({})", SDL_GetError());
        return nullptr;
    }
    // Only the frequency may differ from the request, so the real values are read back with
    // Mix_QuerySpec.
    if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, 2,
                            std::max(128, settings.bufferFrames), nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        description = fmt::format("silent: no sound device ({})", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int voices = std::max(1, settings.voices);
    Mix_AllocateChannels(voices);
    // Set only after the device has opened, so a failed attempt does not block a later one; the
    // backend's destructor clears it.
    g_mixerOpen = true;
    auto backend = std::make_unique<MixerBackend>(frequency, format, channels, voices);
    backend->open = ++g_openCount;
    const char* driver = SDL_GetCurrentAudioDriver();
    description = fmt::format("SDL_mixer: {} driver, {} Hz, {} channels, {} voices",
                              driver != nullptr ? driver : "?", frequency, channels, voices);
    return backend;
}

} // namespace engine
