#pragma once
// gzip (RFC 1952) of bytes, texts (UTF-8) and files; the support upload compresses each
// save file with it before encoding it as Base64.
//
//   std::optional<engine::Bytes> zipped = GZipUtils::Compress(text);  // nullopt for ""
//   std::string back = GZipUtils::DecompressToString(zipped);
//
// An absent array (nullopt) gives an absent one; an empty array gives itself. Corrupt
// data and unreadable or unwritable files throw std::runtime_error to the caller.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Bytes.h"

class GZipUtils {
public:
    // An empty text gives nullopt.
    static std::optional<engine::Bytes> Compress(std::string_view text);
    static std::optional<engine::Bytes> Compress(const std::optional<engine::Bytes>& bytes);
    // Creates or truncates the file with the gzip form of the text; an empty text does nothing.
    static void CompressToFile(std::string_view compressData, const std::string& zipFilePath);
    static std::optional<engine::Bytes> Decompress(const std::optional<engine::Bytes>& bytes);
    // "" for absent or empty bytes.
    static std::string DecompressToString(const std::optional<engine::Bytes>& bytes);
    // "" when the file does not exist.
    static std::string DecompressFromFile(const std::string& zipFilePath);
    // Copies from into to until from ends, through a buffer of BufferSize bytes.
    static void CloneStream(std::istream& from, std::ostream& to);

    static constexpr size_t BufferSize = 65536;
};
