#include "game/boot/FileUtility.h"

#include <array>
#include <random>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Hash.h"

namespace {

// The built-in key table. Its bytes are part of the stored-file format: every
// file written so far reads back only through the same table, so the seed and
// the generator below must never change.
struct KeyTable {
    std::array<uint8_t, FileUtility::KeyLength> bytes{};
    KeyTable() {
        uint64_t state = 0x6A09E667F3BCC908ull;
        for (auto& b : bytes) {
            state += 0x9E3779B97F4A7C15ull;  // splitmix64
            uint64_t z = state;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            b = static_cast<uint8_t>(z >> 56);
        }
    }
};

uint32_t Rotl8(uint32_t v) { return (v << 8) | (v >> 24); }

int32_t HeaderLength(uint8_t format) { return format == 5 ? 8 : format == 4 ? 7 : 3; }

}  // namespace

const uint8_t* FileUtility::Key() {
    HOTFIX_STATIC(FileUtility, Key);
    static const KeyTable table;
    return table.bytes.data();
}

std::unique_ptr<engine::TextReader> FileUtility::OpenReader(const std::string& path,
                                                            std::optional<engine::TextEncoding> encoding) {
    HOTFIX_STATIC(FileUtility, OpenReader, path, encoding);
    return engine::TextReader::Open(path, encoding.value_or(engine::TextEncoding::Utf8));
}

std::unique_ptr<engine::TextWriter> FileUtility::OpenWriter(const std::string& path) {
    HOTFIX_STATIC(FileUtility, OpenWriter, path);
    return engine::TextWriter::Open(path);
}

engine::Bytes FileUtility::ReadAllBytes(const std::string& path) {
    HOTFIX_STATIC(FileUtility, ReadAllBytes, path);
    engine::IoResult<engine::Bytes> r = engine::File::ReadAllBytes(path);
    if (!r.Ok()) throw ResourceFileError(r.error);
    return std::move(r.value);
}

std::vector<std::string> FileUtility::GetFileList(const std::string& folder, std::string_view extension) {
    HOTFIX_STATIC(FileUtility, GetFileList, folder, extension);
    return engine::File::ListFiles(folder, extension);
}

std::string FileUtility::GetTextFromFile(const std::string& fileName) {
    HOTFIX_STATIC(FileUtility, GetTextFromFile, fileName);
    engine::IoResult<engine::Bytes> r = engine::File::ReadAllBytes(fileName);
    if (!r.Ok()) return {};
    std::optional<engine::Bytes> plain = TryCopyTo(r.value);
    if (!plain) {
        engine::Log::Warning("FileUtility: damaged stored file " + fileName);
        return {};
    }
    return engine::DecodeResourceText(*plain);
}

engine::Bytes FileUtility::CopyFrom(engine::ByteView plain, uint8_t format) {
    HOTFIX_STATIC(FileUtility, CopyFrom, plain, format);
    // No "already scrambled" sniffing: serialized values can begin with 50 4B
    // (a count or number whose low bytes are 0x4B50), and passing them through
    // plain made them unreadable. Every buffer given here is scrambled.
    // Only formats 3 to 5 read back as scrambled files; any other is written as 3.
    if (format < 3 || format > 5) format = 3;
    uint8_t r = 0;
    if (format == 5) {
        std::random_device device;
        r = static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(device));
    }
    const int32_t h = HeaderLength(format);
    const size_t n = plain.size();
    engine::Bytes out(n + h, 0);
    out[0] = 0x50;
    out[1] = 0x4B;
    out[2] = format;
    const uint8_t* key = Key();
    uint32_t checksum = ChecksumStart;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t s = plain[i] ^ r ^ key[(n + i) % KeyLength];
        out[h + i] = s;
        checksum = Rotl8(checksum) ^ s;
    }
    if (format == 4 || format == 5) {
        for (int k = 0; k < 4; ++k) out[3 + k] = static_cast<uint8_t>(checksum >> (8 * k));
    }
    if (format == 5) out[7] = r;
    return out;
}

engine::Bytes FileUtility::CopyTo(engine::ByteView stored) {
    HOTFIX_STATIC(FileUtility, CopyTo, stored);
    std::optional<engine::Bytes> plain = TryCopyTo(stored);
    return plain ? std::move(*plain) : engine::Bytes{};
}

std::optional<engine::Bytes> FileUtility::TryCopyTo(engine::ByteView stored) {
    HOTFIX_STATIC(FileUtility, TryCopyTo, stored);
    if (stored.size() < 3 || stored[0] != 0x50 || stored[1] != 0x4B) {
        return engine::Bytes(stored.begin(), stored.end());
    }
    const uint8_t format = stored[2];
    // Only formats 3 to 5 are scrambled files; anything else that begins with
    // "PK" is plain data written before every file was scrambled.
    if (format < 3 || format > 5) return engine::Bytes(stored.begin(), stored.end());
    const int32_t h = HeaderLength(format);
    if (stored.size() < static_cast<size_t>(h)) return std::nullopt;
    const uint8_t r = format == 5 ? stored[7] : 0;
    const size_t n = stored.size() - h;
    if (format > 3) {
        uint32_t checksum = ChecksumStart;
        for (size_t i = 0; i < n; ++i) checksum = Rotl8(checksum) ^ stored[h + i];
        uint32_t written = 0;
        for (int k = 0; k < 4; ++k) written |= static_cast<uint32_t>(stored[3 + k]) << (8 * k);
        if (checksum != written) return std::nullopt;
    }
    const uint8_t* key = Key();
    engine::Bytes plain(n);
    for (size_t i = 0; i < n; ++i) plain[i] = stored[h + i] ^ r ^ key[(n + i) % KeyLength];
    return plain;
}

std::string FileUtility::ComputeHash(std::string_view text) {
    HOTFIX_STATIC(FileUtility, ComputeHash, text);
    return engine::Md5Hex(text);
}
