/*
 * Turns a run's frames into a compact byte stream and back. While recording, OnFrameEvents appends
 * one frame per call, storing only what differs from the frame kept in _last; Save then writes a
 * header, ending in the frame count, ahead of those bytes. Load reads the same fields in the same
 * order and rebuilds each frame from the one before it. The two sides share no description of the
 * layout, so a change to PutEvent, OnFrameEvents or Save needs its match in GetEvent or Load. A
 * read that fails makes Load return nothing, not a partial recording.
 */
#include "InputRecording.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace app {

namespace {

constexpr char MAGIC[8] = {'O', 'R', 'E', 'V', 'R', 'E', 'C', '1'};
// Bits of the flags byte that opens each frame. The parts they announce follow in this order:
// delta, screen, events.
constexpr std::uint8_t NEW_DELTA = 1;
constexpr std::uint8_t NEW_SCREEN = 2;
constexpr std::uint8_t HAS_EVENTS = 4;
// Leaves one byte of the event's text array for the terminating zero that GetEvent adds.
constexpr std::size_t MAX_TEXT = sizeof(engine::InputEvent::text) - 1;

// Values are written in the machine's own byte order: recordings are replayed where they are
// made (the tests, a tester's desktop), and every machine the game builds on is little-endian.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : _out(&out) {}
    // Appends the value's raw bytes, so T must be trivially copyable and its size becomes part of
    // the file format. That is why enums and bools are cast to fixed-width integers before they
    // get here.
    template <typename T> void Put(const T& value) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        _out->insert(_out->end(), p, p + sizeof(T));
    }
    void Text(const std::string& text) {
        Put(static_cast<std::uint32_t>(text.size()));
        _out->insert(_out->end(), text.begin(), text.end());
    }

private:
    std::vector<std::uint8_t>* _out;
};

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& in) : _in(&in) {}
    template <typename T> bool Get(T& value) {
        // _at never passes the end, so this subtraction cannot wrap around. A failed read changes
        // neither the value nor the position.
        if (_in->size() - _at < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, _in->data() + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }
    bool Text(std::string& text) {
        std::uint32_t size = 0;
        // The stored length is held against the bytes left before it is used, so a damaged length
        // fails here and does not read past the buffer.
        if (!Get(size) || _in->size() - _at < size) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(_in->data() + _at), size);
        _at += size;
        return true;
    }
    [[nodiscard]] bool AtEnd() const { return _at == _in->size(); }

private:
    const std::vector<std::uint8_t>* _in;
    std::size_t _at = 0;
};

void PutEvent(Writer& w, const engine::InputEvent& e) {
    w.Put(static_cast<std::uint8_t>(e.type));
    w.Put(static_cast<std::uint16_t>(e.key));
    w.Put(static_cast<std::int32_t>(e.button));
    w.Put(e.touchId);
    w.Put(e.position.x);
    w.Put(e.position.y);
    w.Put(e.delta.x);
    w.Put(e.delta.y);
    w.Put(static_cast<std::uint8_t>(e.hasPosition ? 1 : 0));
    if (e.type == engine::InputEvent::Type::TEXT) {
        // The count goes first and no terminator is stored; the scan stops at MAX_TEXT even if the
        // array holds no zero.
        const std::size_t n = strnlen(e.text, MAX_TEXT);
        w.Put(static_cast<std::uint8_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            w.Put(e.text[i]);
        }
    }
}

bool GetEvent(Reader& r, engine::InputEvent& e) {
    std::uint8_t type = 0;
    std::uint16_t key = 0;
    std::int32_t button = 0;
    std::uint8_t hasPosition = 0;
    if (!(r.Get(type) && r.Get(key) && r.Get(button) && r.Get(e.touchId) && r.Get(e.position.x) &&
          r.Get(e.position.y) && r.Get(e.delta.x) && r.Get(e.delta.y) && r.Get(hasPosition))) {
        return false;
    }
    // Checked while still plain integers, so no out-of-range number is cast to an enum. An event
    // type added after FOCUS_LOST would be refused until this bound moves with it.
    if (type > static_cast<std::uint8_t>(engine::InputEvent::Type::FOCUS_LOST) ||
        key >= static_cast<std::uint16_t>(engine::KEY_COUNT)) {
        return false;
    }
    e.type = static_cast<engine::InputEvent::Type>(type);
    e.key = static_cast<engine::KeyCode>(key);
    e.button = button;
    e.hasPosition = hasPosition != 0;
    if (e.type == engine::InputEvent::Type::TEXT) {
        std::uint8_t n = 0;
        if (!r.Get(n) || n > MAX_TEXT) {
            return false;
        }
        for (std::uint8_t i = 0; i < n; ++i) {
            if (!r.Get(e.text[i])) {
                return false;
            }
        }
        // n is at most MAX_TEXT, so this index is at worst the array's last element.
        e.text[n] = '\0';
    }
    return true;
}

} // namespace

InputRecorder::InputRecorder(RecordingHeader header) : _header(std::move(header)) {
    _bytes.reserve(std::size_t{4} << 20);
}

void InputRecorder::OnFrameEvents(std::span<const engine::InputEvent> events) {
    RecordedFrame f;
    f.delta = engine::Time::unscaledDeltaTimeAsDouble();
    f.width = engine::Screen::width();
    f.height = engine::Screen::height();
    f.dpi = engine::Screen::dpi();
    f.pixelScale = engine::Screen::pixelScale();
    std::uint8_t flags = 0;
    // The bits are compared, not the values, so the replayed delta is identical to the last bit.
    // The first frame stores delta and screen whatever they are, since _last holds only defaults
    // then. With a constant step and screen and no events, frame one takes 1 + 8 + 16 = 25 bytes
    // and later frames 1 each; a new delta alone makes 9.
    if (_frames == 0 || std::memcmp(&f.delta, &_last.delta, sizeof f.delta) != 0) {
        flags |= NEW_DELTA;
    }
    if (_frames == 0 || f.width != _last.width || f.height != _last.height || f.dpi != _last.dpi ||
        f.pixelScale != _last.pixelScale) {
        flags |= NEW_SCREEN;
    }
    if (!events.empty()) {
        flags |= HAS_EVENTS;
    }
    Writer w(_bytes);
    w.Put(flags);
    if ((flags & NEW_DELTA) != 0) {
        w.Put(f.delta);
    }
    if ((flags & NEW_SCREEN) != 0) {
        w.Put(static_cast<std::int32_t>(f.width));
        w.Put(static_cast<std::int32_t>(f.height));
        w.Put(f.dpi);
        w.Put(f.pixelScale);
    }
    if ((flags & HAS_EVENTS) != 0) {
        w.Put(static_cast<std::uint32_t>(events.size()));
        for (const engine::InputEvent& e : events) {
            PutEvent(w, e);
        }
    }
    _last = f;
    ++_frames;
}

bool InputRecorder::Save(const std::filesystem::path& path, std::string& error) const {
    // The header is encoded only now because it carries the frame count. Nothing in the recorder
    // changes, so saving again after more frames rewrites the file with all of them.
    std::vector<std::uint8_t> head;
    Writer w(head);
    for (char c : MAGIC) {
        w.Put(c);
    }
    w.Put(_header.startHash);
    w.Put(static_cast<std::uint8_t>(_header.window ? 1 : 0));
    w.Text(_header.bot);
    w.Text(_header.ads);
    w.Put(static_cast<std::uint8_t>(_header.adsFill ? 1 : 0));
    // Written even when unset, so the header keeps one layout; Load ignores the number when the
    // flag before it is 0.
    w.Put(_header.adsFill.value_or(0.0f));
    w.Text(_header.language);
    w.Put(static_cast<std::uint8_t>(_header.dev ? 1 : 0));
    w.Put(_frames);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(head.data()),
              static_cast<std::streamsize>(head.size()));
    out.write(reinterpret_cast<const char*>(_bytes.data()),
              static_cast<std::streamsize>(_bytes.size()));
    // Closing flushes the stream, so a full disk shows up in the check below. A failed open is
    // caught there too, as the stream stays in its failed state.
    out.close();
    if (!out) {
        error = "cannot write the recording " + path.string();
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& path,
                                                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the recording " + path.string();
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    Reader r(bytes);
    InputRecording rec;
    char magic[sizeof MAGIC] = {};
    // A file shorter than the magic leaves zeros in the rest of the array, and the comparison then
    // fails.
    for (char& c : magic) {
        if (!r.Get(c)) {
            break;
        }
    }
    if (std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) {
        error = path.string() + " is not a recording of this game";
        return std::nullopt;
    }
    std::uint8_t window = 0;
    std::uint8_t hasFill = 0;
    float fill = 0.0f;
    std::uint8_t dev = 0;
    std::uint64_t frames = 0;
    const bool head = r.Get(rec.header.startHash) && r.Get(window) && r.Text(rec.header.bot) &&
                      r.Text(rec.header.ads) && r.Get(hasFill) && r.Get(fill) &&
                      r.Text(rec.header.language) && r.Get(dev) && r.Get(frames);
    if (!head) {
        error = path.string() + ": the recording's start is cut short";
        return std::nullopt;
    }
    rec.header.window = window != 0;
    if (hasFill != 0) {
        rec.header.adsFill = fill;
    }
    rec.header.dev = dev != 0;
    RecordedFrame last;
    // Every frame needs at least its flags byte, so a count larger than the data stops with an
    // error at the first absent frame.
    for (std::uint64_t i = 0; i < frames; ++i) {
        std::uint8_t flags = 0;
        // The first frame has no predecessor to inherit from, so it must carry both delta and
        // screen.
        bool ok = r.Get(flags) &&
                  (i > 0 || (flags & (NEW_DELTA | NEW_SCREEN)) == (NEW_DELTA | NEW_SCREEN));
        // Parts the flags leave out keep the previous frame's values.
        RecordedFrame f = last;
        if (ok && (flags & NEW_DELTA) != 0) {
            ok = r.Get(f.delta);
        }
        if (ok && (flags & NEW_SCREEN) != 0) {
            std::int32_t width = 0;
            std::int32_t height = 0;
            ok = r.Get(width) && r.Get(height) && r.Get(f.dpi) && r.Get(f.pixelScale);
            f.width = width;
            f.height = height;
        }
        // Events of all frames share one array. Frames with 2, 0 and 3 events get firstEvent 0, 2
        // and 2, and the array ends with 5 entries.
        f.firstEvent = rec.events.size();
        f.eventCount = 0;
        if (ok && (flags & HAS_EVENTS) != 0) {
            std::uint32_t count = 0;
            ok = r.Get(count);
            for (std::uint32_t e = 0; ok && e < count; ++e) {
                engine::InputEvent event;
                ok = GetEvent(r, event);
                rec.events.push_back(event);
            }
            f.eventCount = count;
        }
        if (!ok) {
            error = path.string() + ": frame " + std::to_string(i + 1) + " of " +
                    std::to_string(frames) + " is damaged or missing";
            return std::nullopt;
        }
        rec.frames.push_back(f);
        last = f;
    }
    if (!r.AtEnd()) {
        error = path.string() + ": bytes follow the last frame";
        return std::nullopt;
    }
    return rec;
}

} // namespace app
