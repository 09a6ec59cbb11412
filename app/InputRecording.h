#pragma once
// A run's inputs, enough to play it again: where it started (a hash of the save it opened),
// the options the game depends on, and every frame's real length, drawable size and raw input
// events. The file is compact: a frame that changed nothing but time costs one byte.
//
//   InputRecorder recorder(header);  input.SetTap(&recorder);  ... frames ...
//   recorder.Save(path, error);
//   auto replay = InputRecording::Load(path, error);   // then feed replay->frames
#include "engine/platform/InputEvent.h"
#include "engine/platform/InputTap.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RecordingHeader {
    std::uint64_t startHash = 0; // SaveHash of the save when the run began
    bool window = false;         // recorded in the window (else headless)
    std::string bot;             // the bot that played, if any (informative)
    std::string ads;             // "sim" or "off"
    std::optional<float> adsFill;
    std::string language; // the first launch's language, empty for the system's
    bool dev = false;     // the developer tools
};

struct RecordedFrame {
    double delta = 0.0; // real seconds, exactly as the frame loop gave them
    int width = 0;      // drawable pixels
    int height = 0;
    float dpi = 0.0f;
    float pixelScale = 1.0f;
    std::size_t firstEvent = 0; // into InputRecording::events
    std::size_t eventCount = 0;
};

struct InputRecording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    std::vector<engine::InputEvent> events;

    // Empty when the file is not a recording this build can play (saying why in `error`).
    [[nodiscard]] static std::optional<InputRecording> Load(const std::filesystem::path& path,
                                                            std::string& error);
};

// Taps an input system and writes what it saw. Each frame appends a few bytes to a buffer
// reserved at the start (growing only past about an hour of busy play).
class InputRecorder final : public engine::InputTap {
public:
    explicit InputRecorder(RecordingHeader header);
    void OnFrameEvents(std::span<const engine::InputEvent> events) override;
    // Writes the frames so far; false with `error` when the file cannot be written.
    [[nodiscard]] bool Save(const std::filesystem::path& path, std::string& error) const;
    [[nodiscard]] std::uint64_t frames() const { return _frames; }

private:
    RecordingHeader _header;
    std::vector<std::uint8_t> _bytes; // the frames, encoded
    std::uint64_t _frames = 0;
    RecordedFrame _last;
};

} // namespace app
