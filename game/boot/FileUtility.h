#pragma once
// File helpers and the scrambler of stored files.
//
// Stored files (the local storage records, scrambled text resources) are
//   "P" "K" <format> [checksum, 4 bytes LE] [random byte] <payload>
// with a header of 3 (format 3), 7 (format 4) or 8 (format 5) bytes.
//
// The scrambler is obfuscation only: its key table is built into the program
// (the stored-file format needs the same key to read files back) and the
// checksum is unkeyed, so anyone with the program can read or forge a file.
// Never store secrets under it; tamper resistance of saves belongs to a keyed
// MAC checked on the server.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Bytes.h"
#include "engine/text/Encoding.h"
#include "engine/text/File.h"
#include "game/boot/ResourcesUtility.h"

class FileUtility {
public:
    static constexpr int32_t KeyLength = 2192;
    static constexpr uint32_t ChecksumStart = 0x5A17C3E9u;

    // Null on any failure. Without an encoding, the system default (UTF-8 here);
    // a byte-order mark picks UTF-8 or UTF-16LE either way.
    static std::unique_ptr<engine::TextReader> OpenReader(const std::string& path,
                                                          std::optional<engine::TextEncoding> encoding);
    static std::unique_ptr<engine::TextWriter> OpenWriter(const std::string& path);
    // The whole file; throws ResourceFileError ("Reading more than 2GB with this
    // call is not supported", "Unexpected end of stream", or the open error).
    static engine::Bytes ReadAllBytes(const std::string& path);
    // Files matching "*" + extension: the folder's own first, then each
    // sub-folder depth first; empty for a missing folder.
    static std::vector<std::string> GetFileList(const std::string& folder, std::string_view extension);
    // The file unscrambled and decoded as a resource text; "" when it cannot be
    // opened or is damaged (logged).
    static std::string GetTextFromFile(const std::string& fileName);

    // Always scrambles (a payload that happens to begin with "PK" included).
    // Formats other than 3, 4 and 5 are written as format 3.
    static engine::Bytes CopyFrom(engine::ByteView plain, uint8_t format);
    // The plain bytes of a scrambled buffer; empty when it is damaged (shorter
    // than its header, or a checksum that does not match). A buffer that does
    // not begin with "P" "K" and a format of 3, 4 or 5 is plain data (files
    // written before scrambling) and passes through unchanged.
    static engine::Bytes CopyTo(engine::ByteView stored);
    // As CopyTo, but nullopt when the buffer is damaged, so that an empty record
    // (a bare header, or an empty plain file) reads back as empty bytes.
    static std::optional<engine::Bytes> TryCopyTo(engine::ByteView stored);
    // MD5 of the text's UTF-8 bytes, 32 lower-case hex digits.
    static std::string ComputeHash(std::string_view text);

private:
    static const uint8_t* Key();
};
