#pragma once
// gzip (RFC 1952) through zlib, in memory and to or from files.

#include <optional>
#include <string>

#include "engine/text/Bytes.h"

namespace engine {

// The gzip form of the bytes (an empty input gives a valid, empty gzip member).
Bytes GzipCompress(ByteView bytes);
// The bytes the gzip data expands to; members written one after another are
// joined. nullopt when the data is not complete, valid gzip.
std::optional<Bytes> GzipDecompress(ByteView gzip);

// Writes the gzip form of the bytes to the file (atomically, folders created).
IoStatus GzipCompressToFile(const std::string& path, ByteView bytes);
// Reads a gzip file and expands it; corrupt data is an error.
IoResult<Bytes> GzipDecompressFromFile(const std::string& path);

}  // namespace engine
