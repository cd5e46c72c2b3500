/*
 * Turns the bytes of an audio asset into an AudioClip that knows its format and length but holds
 * no decoded samples. Read tells the two accepted inputs apart by their first bytes: a RIFF/WAVE
 * header goes to the chunk walk, anything else must parse as JSON metadata. Bad input gives null
 * and a reason in the error string. At start-up the reader is registered for the "audio" asset
 * kind.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/core/JsonBinding.h"

namespace engine {

ENGINE_REGISTER(AudioClip) {}

namespace {

// Atomic, so one thread may flip it while another reads clips.
std::atomic<bool> keepWaveFiles{false};

// Builds the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters.
uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The fmt and data chunks of a RIFF/WAVE file give the format and the length.
std::shared_ptr<AudioClip> ReadWave(ByteView b, std::string& error) {
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0, dataBytes = 0;
    bool haveFmt = false, haveData = false;
    // The first chunk follows the 12 bytes of "RIFF", size and "WAVE".
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The 16 format bytes read below must all lie inside the buffer; otherwise haveFmt
            // stays false and the file is refused.
            if (size < 16 || at + 8 + 16 > b.size()) break;
            // Offsets count from the chunk's start, 8 bytes of id and size included: the channel
            // count is 2 bytes into the content.
            channels = Le16(chunk + 10);
            rate = Le32(chunk + 12);
            bits = Le16(chunk + 22);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A truncated file counts what is there.
            dataBytes = static_cast<uint32_t>(std::min<size_t>(size, b.size() - at - 8));
            haveData = true;
        }
        if (haveFmt && haveData) break;
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    // These checks also keep both divisions below from dividing by zero.
    if (!haveFmt || !haveData || channels == 0 || rate == 0 || bits == 0 || bits % 8 != 0) {
        error = "a WAV file without a usable fmt or data chunk";
        return nullptr;
    }
    // 44100 data bytes of 16-bit stereo are 44100 / 4 = 11025 frames, which at 22050 Hz last 0.5
    // s.
    const double frames = static_cast<double>(dataBytes) / (channels * (bits / 8));
    return std::make_shared<AudioClip>(std::string(), static_cast<float>(frames / rate), channels,
                                       static_cast<int>(rate));
}

}  // namespace

void AudioClip::KeepWaveFiles(bool keep) { keepWaveFiles = keep; }
bool AudioClip::KeepsWaveFiles() { return keepWaveFiles; }

std::shared_ptr<AudioClip> AudioClip::Read(ByteView bytes, std::string& error) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        std::shared_ptr<AudioClip> clip = ReadWave(bytes, error);
        // The view does not own its bytes, so a kept file is a full copy.
        if (clip && KeepsWaveFiles()) clip->waveFile_ = std::make_shared<const Bytes>(bytes.begin(), bytes.end());
        return clip;
    }
    nlohmann::json j;
    if (!ParseJson(AsText(bytes), j, &error)) {
        error = "neither a WAV file nor \"clip/1\" metadata: " + error;
        return nullptr;
    }
    if (!j.is_object() || j.value("format", "") != "clip/1") {
        error = "not \"clip/1\" metadata";
        return nullptr;
    }
    const auto len = j.find("length");
    // Finiteness and sign are checked on the double, before any narrowing to float.
    if (len == j.end() || !len->is_number() || !std::isfinite(len->get<double>()) || len->get<double>() < 0.0) {
        error = "\"length\" must be zero or more seconds";
        return nullptr;
    }
    // Must come before the cast to float at the end: 1e300 is a finite double but fits no float.
    if (len->get<double>() > MaxLength) {
        error = fmt::format("\"length\" {} is past the longest clip, {} seconds", len->get<double>(), MaxLength);
        return nullptr;
    }
    int channels = 1, frequency = 44100;
    if (auto c = j.find("channels"); c != j.end()) {
        if (!c->is_number_integer() || c->get<int>() < 1 || c->get<int>() > 8) {
            error = "\"channels\" must be 1..8";
            return nullptr;
        }
        channels = c->get<int>();
    }
    if (auto f = j.find("frequency"); f != j.end()) {
        if (!f->is_number_integer() || f->get<int>() < 1000 || f->get<int>() > 192000) {
            error = "\"frequency\" must be 1000..192000";
            return nullptr;
        }
        frequency = f->get<int>();
    }
    return std::make_shared<AudioClip>(std::string(), len->get<float>(), channels, frequency);
}

namespace {
// Initialising this constant runs the registration before main or the library's first use; its
// value carries no meaning.
const bool registered = [] {
    AssetKinds::Register("audio", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return AudioClip::Read(d.bytes, error);
    });
    return true;
}();
}  // namespace

}  // namespace engine
