/*
 * Wraps the engine's gzip calls for bytes, texts and files, and turns their failure results into
 * std::runtime_error. Empty input is settled before the engine is called, so no gzip stream is
 * made for it, and the text readers turn an absent result back into an empty text. Nothing is kept
 * between calls.
 */
#include "game/storage/GZipUtils.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/script/Hotfix.h"
#include "engine/text/Gzip.h"

std::optional<engine::Bytes> GZipUtils::Compress(std::string_view text) {
    HOTFIX_STATIC(GZipUtils, Compress, text);
    if (text.empty()) return std::nullopt;
    return engine::GzipCompress(engine::AsBytes(text));
}

std::optional<engine::Bytes> GZipUtils::Compress(const std::optional<engine::Bytes>& bytes) {
    HOTFIX_STATIC(GZipUtils, Compress, bytes);
    if (!bytes || bytes->empty()) return bytes;
    return engine::GzipCompress(*bytes);
}

void GZipUtils::CompressToFile(std::string_view compressData, const std::string& zipFilePath) {
    HOTFIX_STATIC(GZipUtils, CompressToFile, compressData, zipFilePath);
    // No file is created or truncated here, so one already at that path keeps its content.
    if (compressData.empty()) return;
    const engine::IoStatus status = engine::GzipCompressToFile(zipFilePath, engine::AsBytes(compressData));
    if (!status) throw std::runtime_error("GZipUtils.CompressToFile " + zipFilePath + ": " + status.error);
}

std::optional<engine::Bytes> GZipUtils::Decompress(const std::optional<engine::Bytes>& bytes) {
    HOTFIX_STATIC(GZipUtils, Decompress, bytes);
    if (!bytes || bytes->empty()) return bytes;
    std::optional<engine::Bytes> out = engine::GzipDecompress(*bytes);
    // The engine signals bad data with nullopt, which in this class stands for absent input, so it
    // becomes an exception to keep the two apart.
    if (!out) throw std::runtime_error("GZipUtils.Decompress: not valid gzip data");
    return out;
}

std::string GZipUtils::DecompressToString(const std::optional<engine::Bytes>& bytes) {
    HOTFIX_STATIC(GZipUtils, DecompressToString, bytes);
    std::optional<engine::Bytes> out = Decompress(bytes);
    if (!out) return {};
    return std::string(engine::AsText(*out));
}

std::string GZipUtils::DecompressFromFile(const std::string& zipFilePath) {
    HOTFIX_STATIC(GZipUtils, DecompressFromFile, zipFilePath);
    engine::IoResult<engine::Bytes> read = engine::GzipDecompressFromFile(zipFilePath);
    // Tested before the general failure, so a file that was never written, as after CompressToFile
    // with an empty text, reads as empty and does not throw.
    if (read.notFound) return {};
    if (!read) throw std::runtime_error("GZipUtils.DecompressFromFile " + zipFilePath + ": " + read.error);
    return std::string(engine::AsText(read.value));
}

void GZipUtils::CloneStream(std::istream& from, std::ostream& to) {
    HOTFIX_STATIC(GZipUtils, CloneStream, from, to);
    std::vector<char> buffer(BufferSize);
    while (from) {
        from.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read can come up short and set the fail bit, so the count decides what is
        // written: 100000 bytes go out as 65536 and then 34464.
        const std::streamsize n = from.gcount();
        if (n <= 0) break;
        to.write(buffer.data(), n);
        if (!to) throw std::runtime_error("GZipUtils.CloneStream: the target stream failed");
    }
    // Reaching the end also sets the fail bit, so only bad() marks a real read error.
    if (from.bad()) throw std::runtime_error("GZipUtils.CloneStream: the source stream failed");
}
