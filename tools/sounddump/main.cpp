// Writes every sound the game makes to WAV files, so the sounds can be listened to and
// tuned (data/tuning/sound.json) without starting the game.
//   sounddump --out /tmp/orevein-sounds [--tuning data/tuning/sound.json]
#include "engine/audio/AudioClip.h"
#include "game/ui/SoundLibrary.h"
#include "game/ui/SoundTuning.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Shifts the bytes out lowest first, the order WAV needs, whatever the byte order of the machine:
// 44100 (0xAC44) goes out as 44 AC 00 00.
void PutU32(std::ofstream& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                           static_cast<char>((v >> 16) & 0xff),
                           static_cast<char>((v >> 24) & 0xff)};
    out.write(bytes, 4);
}
void PutU16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(bytes, 2);
}

// 16-bit PCM, mono.
bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    const auto frames = static_cast<std::uint32_t>(clip.frameCount());
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    // Two bytes per sample: one second of mono at 44100 Hz gives 88200. The sample loop must write
    // exactly this many bytes, or the sizes in the header are wrong.
    const std::uint32_t dataBytes = frames * channels * 2u;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    PutU32(out, 36u + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow, up to the bits per sample: 2 + 2 + 4 + 4 + 2 + 2.
    PutU32(out, 16u);
    PutU16(out, 1u); // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2u);
    PutU16(out, static_cast<std::uint16_t>(channels * 2u));
    PutU16(out, 16u);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float s : clip.samples()) {
        // Clamped before scaling, since a sample beyond 1.0 would not fit 16 bits. 0.5 becomes
        // 16384, and -1.0 becomes -32767, so -32768 is never written.
        const auto v =
            static_cast<std::int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's synthesised sounds as WAV files"};
    std::filesystem::path outDir;
    std::filesystem::path tuningPath = "data/tuning/sound.json";
    app.add_option("--out", outDir, "folder for the WAV files")->required();
    app.add_option("--tuning", tuningPath, "the sound tuning file");
    CLI11_PARSE(app, argc, argv);

    game::SoundTuningResult tuning = game::LoadSoundTuning(tuningPath);
    // The tuning is empty when loading failed, so it has to be tested before it is dereferenced
    // below.
    if (!tuning.tuning) {
        std::fprintf(stderr, "sounddump: %s\n", tuning.error.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    game::GameSoundsResult made = game::MakeGameSounds(*tuning.tuning);
    // Taken right after the synthesis, so the time printed at the end leaves out loading the
    // tuning and writing the files.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!made.ok()) {
        std::fprintf(stderr, "sounddump: %s\n", made.error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    double total = 0.0;
    // Shared by the effect clips and the music. It dereferences the clip without a test, so the
    // pointer must not be null, and it adds to total only once the file is written.
    auto write = [&](const char* name, const game::ClipPtr& clip) {
        const std::filesystem::path path = outDir / (std::string(name) + ".wav");
        if (!WriteWav(path, *clip)) {
            std::fprintf(stderr, "sounddump: %s: cannot be written\n", path.string().c_str());
            return;
        }
        total += clip->length();
        std::printf("%-18s %6.2f s  %s\n", name, clip->length(), path.string().c_str());
    };
    game::ForEachSoundClip(made.sounds.clips, write);
    // The music is held apart from the clips that the loop above visits, so it needs its own call.
    write("music", made.sounds.music);
    std::printf("%.1f s of sound made in %.0f ms\n", total, ms);
    return 0;
}
