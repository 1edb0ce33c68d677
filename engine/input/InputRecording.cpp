/*
 * Turns SDL events into a compact byte format and reads whole recordings back into frames.
 * EncodeEvent and DecodeEvent mirror each other: the same fields in the same order with the same
 * number forms, so a change to one needs the matching change in the other. Parse checks the magic
 * and version, reads the header and attached files, then walks the frames up to the end mark. Its
 * Reader remembers the first failure, and the wording of that failure decides whether the
 * recording counts as cut short or as damaged.
 */
#include "engine/input/InputRecording.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr char MAGIC[] = "MGREPLAY";
// Leaves out the literal's closing zero, which is not in the file. InputRecorder::Open writes the
// same eight characters from its own literal, so the two must stay equal.
constexpr std::size_t MAGIC_SIZE = 8;

// The event kinds on file: their own small numbers, so the file does not depend on SDL's.
enum class Kind : std::uint8_t {
    // Starting at 1 leaves 0 free to be rejected as unknown. Renumbering or inserting in the
    // middle would make existing recordings decode as other events.
    KeyDown = 1,
    KeyUp,
    Text,
    MouseMotion,
    MouseDown,
    MouseUp,
    Wheel,
    PadAxis,
    PadDown,
    PadUp,
    PadRemoved,
    FingerDown,
    FingerUp,
    FingerMotion,
    FocusLost,
    FocusGained,
    Resized,
    // The highest number DecodeEvent accepts; move it along when a kind is added at the end.
    Last = Resized
};

// Folds the sign into the lowest bit so that small negative values stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. Cast straight to unsigned, -1 would take ten bytes.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// Undoes ZigZag: an odd value has its halved bits inverted, so 3 gives 1 ^ -1 = -2, while an even
// 2 gives 1.
std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

void PutSigned(std::string& out, std::int64_t v) {
    InputRecording::PutVarint(out, ZigZag(v));
}

// Reads the parts in order; the first failure sticks and names what was being read.
class Reader {
public:
    // Keeps a reference, so the bytes must outlive the reader. Reading starts just after the
    // magic, and Parse has checked the length by then.
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return at_ >= bytes_.size(); }
    // Later failures are usually only consequences of the first, so they don't overwrite it. Reads
    // go on returning values after a failure; check ok() before using any.
    void Fail(const std::string& what) {
        if (error_.empty()) error_ = what;
    }

    std::uint64_t Varint(const char* field) {
        std::uint64_t v = 0;
        // Seven bits per byte, lowest group first, with the top bit set while more follow. 0xAC
        // 0x02 gives 44 + (2 << 7) = 300. The shift runs from 0 to 63, so ten bytes are the limit.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size()) {
                // Parse looks for the opening words "it ends inside" to recognise a file cut
                // short. Keep them the same in all the readers here.
                Fail(fmt::format("it ends inside {}", field));
                return 0;
            }
            const auto b = static_cast<std::uint8_t>(bytes_[at_++]);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail(fmt::format("{} is not a valid number", field));
        return 0;
    }
    std::int64_t Signed(const char* field) { return UnZigZag(Varint(field)); }
    // A signed value that must fit an int field of SDL's.
    std::int32_t Int(const char* field) {
        const std::int64_t v = Signed(field);
        // The narrowed value is still returned after a failure, so it means nothing until ok() has
        // been checked.
        if (v < INT32_MIN || v > INT32_MAX) Fail(fmt::format("{} is out of range ({})", field, v));
        return static_cast<std::int32_t>(v);
    }
    std::uint32_t UInt(const char* field, std::uint64_t max = UINT32_MAX) {
        const std::uint64_t v = Varint(field);
        if (v > max) Fail(fmt::format("{} is out of range ({}, at most {})", field, v, max));
        return static_cast<std::uint32_t>(v);
    }
    float Float(const char* field) {
        // The second test covers the subtraction, which is unsigned and would wrap to a huge
        // number if the position were past the end.
        if (bytes_.size() - at_ < 4 || at_ > bytes_.size()) {
            Fail(fmt::format("it ends inside {}", field));
            return 0.f;
        }
        // Put together from the lowest byte up, so the result doesn't depend on the machine's byte
        // order. The copy into the float keeps the exact bit pattern.
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    std::string Bytes(const char* field, std::size_t max) {
        const std::uint64_t n = Varint(field);
        // Stops before the length is used, since a failed Varint returns 0 and would pass for an
        // empty string.
        if (!ok()) return {};
        // Checked before the remaining size, so an excessive length is reported as damage even
        // when the file also ends too early.
        if (n > max) {
            Fail(fmt::format("{} is {} bytes, more than the {} allowed", field, n, max));
            return {};
        }
        // Compares with what is left instead of adding n to the position, a sum that could
        // overflow for a large n.
        if (bytes_.size() - at_ < n) {
            Fail(fmt::format("it ends inside {}", field));
            return {};
        }
        std::string s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = MAGIC_SIZE;
    std::string error_;
};

// True only if the whole event was read. On false the event may be partly filled and must not be
// used.
bool DecodeEvent(Reader& r, SDL_Event& e) {
    // Fields that are not on file, such as timestamps and window ids, therefore read as 0. It also
    // supplies the zero that ends a typed text.
    std::memset(&e, 0, sizeof e);
    const std::uint32_t kindNumber = r.UInt("the event kind", static_cast<std::uint64_t>(Kind::Last));
    if (!r.ok()) return false;
    switch (static_cast<Kind>(kindNumber)) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            e.type = kindNumber == static_cast<std::uint32_t>(Kind::KeyDown) ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            // Bounded below SDL_NUM_SCANCODES, so the value can index an SDL key table.
            e.key.keysym.scancode =
                static_cast<SDL_Scancode>(r.UInt("a key's scancode", SDL_NUM_SCANCODES - 1));
            e.key.keysym.sym = r.Int("a key's symbol");
            e.key.keysym.mod = static_cast<Uint16>(r.UInt("a key's modifiers", 0xffff));
            e.key.repeat = static_cast<Uint8>(r.UInt("a key's repeat flag", 1));
            break;
        case Kind::Text: {
            e.type = SDL_TEXTINPUT;
            // One byte less than SDL's buffer, leaving room for the closing zero. EncodeEvent cuts
            // at the same length.
            const std::string t = r.Bytes("a typed text", SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
            std::memcpy(e.text.text, t.data(), t.size());
            break;
        }
        case Kind::MouseMotion:
            e.type = SDL_MOUSEMOTION;
            e.motion.which = r.UInt("a mouse motion's device");
            e.motion.state = r.UInt("a mouse motion's buttons");
            e.motion.x = r.Int("a mouse motion's x");
            e.motion.y = r.Int("a mouse motion's y");
            e.motion.xrel = r.Int("a mouse motion's x change");
            e.motion.yrel = r.Int("a mouse motion's y change");
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            e.type = kindNumber == static_cast<std::uint32_t>(Kind::MouseDown) ? SDL_MOUSEBUTTONDOWN
                                                                               : SDL_MOUSEBUTTONUP;
            e.button.state = e.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.which = r.UInt("a mouse button's device");
            e.button.button = static_cast<Uint8>(r.UInt("a mouse button", 255));
            e.button.clicks = static_cast<Uint8>(r.UInt("a mouse button's clicks", 255));
            e.button.x = r.Int("a mouse button's x");
            e.button.y = r.Int("a mouse button's y");
            break;
        case Kind::Wheel:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.which = r.UInt("a wheel's device");
            e.wheel.x = r.Int("a wheel's x");
            e.wheel.y = r.Int("a wheel's y");
            e.wheel.preciseX = r.Float("a wheel's precise x");
            e.wheel.preciseY = r.Float("a wheel's precise y");
            e.wheel.direction = r.UInt("a wheel's direction", 1);
            break;
        case Kind::PadAxis:
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.which = r.Int("a gamepad axis's device");
            // An axis number outside SDL's range is refused here, so code that receives the event
            // can index by it.
            e.caxis.axis = static_cast<Uint8>(r.UInt("a gamepad axis", SDL_CONTROLLER_AXIS_MAX - 1));
            e.caxis.value = static_cast<Sint16>(r.Int("a gamepad axis's value"));
            break;
        case Kind::PadDown:
        case Kind::PadUp:
            e.type = kindNumber == static_cast<std::uint32_t>(Kind::PadDown) ? SDL_CONTROLLERBUTTONDOWN
                                                                             : SDL_CONTROLLERBUTTONUP;
            e.cbutton.state = e.type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.cbutton.which = r.Int("a gamepad button's device");
            e.cbutton.button = static_cast<Uint8>(r.UInt("a gamepad button", SDL_CONTROLLER_BUTTON_MAX - 1));
            break;
        case Kind::PadRemoved:
            e.type = SDL_CONTROLLERDEVICEREMOVED;
            e.cdevice.which = r.Int("a removed gamepad");
            break;
        case Kind::FingerDown:
        case Kind::FingerUp:
        case Kind::FingerMotion:
            e.type = kindNumber == static_cast<std::uint32_t>(Kind::FingerDown) ? SDL_FINGERDOWN
                     : kindNumber == static_cast<std::uint32_t>(Kind::FingerUp) ? SDL_FINGERUP
                                                                                : SDL_FINGERMOTION;
            // Touch and finger ids are 64-bit in SDL, so they are read with Signed and not with
            // Int, which would refuse large ones.
            e.tfinger.touchId = r.Signed("a touch's device");
            e.tfinger.fingerId = r.Signed("a touch's finger");
            e.tfinger.x = r.Float("a touch's x");
            e.tfinger.y = r.Float("a touch's y");
            e.tfinger.dx = r.Float("a touch's x change");
            e.tfinger.dy = r.Float("a touch's y change");
            break;
        case Kind::FocusLost:
        case Kind::FocusGained:
            e.type = SDL_WINDOWEVENT;
            e.window.event = kindNumber == static_cast<std::uint32_t>(Kind::FocusLost)
                                 ? SDL_WINDOWEVENT_FOCUS_LOST
                                 : SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case Kind::Resized:
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            // Allows up to 65536 in each direction. Zero is accepted, and EncodeEvent writes it
            // for a negative size.
            e.window.data1 = static_cast<Sint32>(r.UInt("a window width", 1 << 16));
            e.window.data2 = static_cast<Sint32>(r.UInt("a window height", 1 << 16));
            break;
        // Reached by kind 0, as numbers above Last have already failed in UInt.
        default:
            r.Fail(fmt::format("event kind {} is unknown", kindNumber));
            return false;
    }
    // The field reads above are not checked one by one; since the first failure sticks, this
    // single test covers them all.
    return r.ok();
}

}  // namespace

// Low groups of seven bits go first: 300 becomes 0xAC 0x02. Values below 128 take one byte, and 0
// is written as a single zero byte, which the end mark relies on.
void InputRecording::PutVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

// Fixed at four bytes, lowest first, so 1.0 is written as 00 00 80 3F. Copying the bits keeps the
// value exact, so a replayed time step equals the recorded one.
void InputRecording::PutFloat(std::string& out, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xff);
}

// The gate for EncodeEvent: each type accepted here needs a case there and in DecodeEvent,
// otherwise the frame's event count and its bytes drift apart.
bool InputRecording::Recorded(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        case SDL_WINDOWEVENT:
            // Of the window events only these three have a kind on file.
            return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        default:
            return false;
    }
}

// Call it only for events that Recorded() accepts. An unknown type appends nothing, and another
// window event would be written as a focus gain.
void InputRecording::EncodeEvent(const SDL_Event& e, std::string& out) {
    auto kind = [&](Kind k) { PutVarint(out, static_cast<std::uint64_t>(k)); };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            kind(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
            PutVarint(out, static_cast<std::uint64_t>(e.key.keysym.scancode));
            PutSigned(out, e.key.keysym.sym);
            PutVarint(out, e.key.keysym.mod);
            // Reduced to 0 or 1 because the decoder allows no more than 1.
            PutVarint(out, e.key.repeat ? 1 : 0);
            break;
        case SDL_TEXTINPUT: {
            kind(Kind::Text);
            // The length is bounded so that a text without a closing zero can't lead the read past
            // SDL's array.
            const std::size_t n = strnlen(e.text.text, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
            PutVarint(out, n);
            out.append(e.text.text, n);
            break;
        }
        case SDL_MOUSEMOTION:
            kind(Kind::MouseMotion);
            PutVarint(out, e.motion.which);
            PutVarint(out, e.motion.state);
            PutSigned(out, e.motion.x);
            PutSigned(out, e.motion.y);
            PutSigned(out, e.motion.xrel);
            PutSigned(out, e.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            kind(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp);
            PutVarint(out, e.button.which);
            PutVarint(out, e.button.button);
            PutVarint(out, e.button.clicks);
            PutSigned(out, e.button.x);
            PutSigned(out, e.button.y);
            break;
        case SDL_MOUSEWHEEL:
            kind(Kind::Wheel);
            PutVarint(out, e.wheel.which);
            PutSigned(out, e.wheel.x);
            PutSigned(out, e.wheel.y);
            PutFloat(out, e.wheel.preciseX);
            PutFloat(out, e.wheel.preciseY);
            // Stored as the file's own 0 or 1, with anything not flipped counted as normal.
            PutVarint(out, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1 : 0);
            break;
        case SDL_CONTROLLERAXISMOTION:
            kind(Kind::PadAxis);
            PutSigned(out, e.caxis.which);
            PutVarint(out, e.caxis.axis);
            PutSigned(out, e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            kind(e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadDown : Kind::PadUp);
            PutSigned(out, e.cbutton.which);
            PutVarint(out, e.cbutton.button);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            kind(Kind::PadRemoved);
            PutSigned(out, e.cdevice.which);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            kind(e.type == SDL_FINGERDOWN ? Kind::FingerDown
                 : e.type == SDL_FINGERUP ? Kind::FingerUp
                                          : Kind::FingerMotion);
            PutSigned(out, e.tfinger.touchId);
            PutSigned(out, e.tfinger.fingerId);
            PutFloat(out, e.tfinger.x);
            PutFloat(out, e.tfinger.y);
            PutFloat(out, e.tfinger.dx);
            PutFloat(out, e.tfinger.dy);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                kind(Kind::Resized);
                // Clamped because the size goes out unsigned: -1 would become a huge number that
                // the decoder refuses, making the recording unreadable.
                PutVarint(out, static_cast<std::uint64_t>(std::max(e.window.data1, 0)));
                PutVarint(out, static_cast<std::uint64_t>(std::max(e.window.data2, 0)));
            } else {
                kind(e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? Kind::FocusLost : Kind::FocusGained);
            }
            break;
        default:
            break;
    }
}

// Loads the whole file into memory and leaves the checking to Parse, where the path serves only as
// the name in error messages.
std::optional<InputRecording> InputRecording::Read(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = fmt::format("the recording '{}' cannot be opened", path);
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path, error);
}

// Returns nothing for a recording that is damaged or of another version, but keeps the good frames
// of one that was cut short. error may be null.
std::optional<InputRecording> InputRecording::Parse(const std::string& bytes, const std::string& name,
                                                    std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<InputRecording> {
        if (error) *error = fmt::format("the recording '{}' is not usable: {}", name, why);
        return std::nullopt;
    };
    // Asks for at least one byte after the magic, where the version begins.
    if (bytes.size() < MAGIC_SIZE + 1 || bytes.compare(0, MAGIC_SIZE, MAGIC) != 0)
        return fail("it is not a Mossgrove recording");
    Reader r(bytes);
    const std::uint64_t version = r.Varint("the version");
    // Checked before the rest is read, because another version may lay it out differently. A
    // failed read is left to the common check below.
    if (r.ok() && version != VERSION)
        return fail(fmt::format("it is of version {}, this game reads version {}", version, VERSION));
    InputRecording rec;
    rec.headerJson = r.Bytes("the header", MAX_HEADER_BYTES);
    const std::uint64_t fileCount = r.Varint("the number of files");
    if (r.ok() && fileCount > MAX_FILES)
        return fail(fmt::format("it holds {} files, more than the {} allowed", fileCount, MAX_FILES));
    // Stops at the first failure, so a large count in a short file doesn't keep looping. A file is
    // kept only when both its name and contents were read.
    for (std::uint64_t i = 0; r.ok() && i < fileCount; ++i) {
        std::string fileName = r.Bytes("a file's name", 255);
        std::string contents = r.Bytes("a file's contents", MAX_FILE_BYTES);
        if (r.ok()) rec.files.emplace_back(std::move(fileName), std::move(contents));
    }
    // Up to this point a cut-off file is an error as well: without the full header and files there
    // is nothing to replay.
    if (!r.ok()) return fail(r.error());
    // Frames: a cut-off last frame is dropped, anything malformed before the end is an error.
    float dt = 0.f;
    while (!r.atEnd()) {
        const std::uint64_t tag = r.Varint("a frame");
        if (!r.ok()) break;
        // Frame tags are odd, so 0 can only be the end mark. Bytes after it are not read.
        if (tag == 0) {
            rec.endFrames = r.Varint("the end mark's frame count");
            rec.summary = r.Bytes("the end mark's summary", 1 << 16);
            if (!r.ok()) break;
            rec.complete = true;
            // A mismatch means whole frames were lost or added in the middle, which the frame
            // bytes alone wouldn't show.
            if (rec.endFrames != rec.frames.size())
                return fail(fmt::format("the end mark counts {} frames but {} are there", rec.endFrames,
                                        rec.frames.size()));
            break;
        }
        if (!(tag & 1)) return fail(fmt::format("frame {} has a malformed tag", rec.frames.size()));
        // Undoes the tag from InputRecorder::EndFrame: 15 is odd, has bit 2 set for a new step,
        // and holds 15 >> 2 = 3 events.
        const std::uint64_t count = tag >> 2;
        // Tested before the reserve below, so a damaged count can't ask for a huge block of
        // memory.
        if (count > MAX_EVENTS_PER_FRAME)
            return fail(fmt::format("frame {} holds {} events, more than the {} allowed", rec.frames.size(),
                                    count, MAX_EVENTS_PER_FRAME));
        if (tag & 2) dt = r.Float("a frame's time step");
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (r.ok() && !(dt >= 0.f && dt <= 10.f))
            return fail(
                fmt::format("frame {} has a time step of {} s, outside 0 to 10", rec.frames.size(), dt));
        Frame f{.dt = dt, .events = {}};
        f.events.reserve(count);
        for (std::uint64_t i = 0; r.ok() && i < count; ++i) {
            SDL_Event e;
            if (DecodeEvent(r, e)) f.events.push_back(e);
        }
        // Leaves before the push, so a frame with only some of its events never reaches the
        // result.
        if (!r.ok()) break;
        rec.frames.push_back(std::move(f));
    }
    if (!r.ok()) {
        // Running out of bytes is a run cut short; anything else is damage.
        if (r.error().rfind("it ends inside", 0) != 0)
            return fail(fmt::format("frame {}: {}", rec.frames.size(), r.error()));
        // The frames read in full before the cut are still returned; callers tell the two cases
        // apart by this flag.
        rec.complete = false;
    }
    return rec;
}

}  // namespace engine
