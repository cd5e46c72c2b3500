/*
 * Runs zlib over whole in-memory buffers, growing the output one Chunk at a time because its final
 * size is not known beforehand. zlib takes input lengths as uInt, so larger inputs are handed over
 * in slices. The two file functions wrap the memory ones with File's reading and writing.
 */
#include "engine/text/Gzip.h"

#include <algorithm>
#include <climits>

#include <zlib.h>

#include "engine/core/Log.h"
#include "engine/text/File.h"

namespace engine {
namespace {

constexpr int GzipWindow = 15 + 16;  // 32 KB window, gzip header and trailer
constexpr size_t Chunk = 65536;

uInt ChunkOf(size_t left) { return static_cast<uInt>(std::min<size_t>(left, UINT_MAX)); }

}  // namespace

Bytes GzipCompress(ByteView bytes) {
    z_stream z{};
    Bytes out;
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        Log::Error("gzip: zlib could not start compressing");
        return out;
    }
    z.next_in = const_cast<Bytef*>(bytes.data());
    size_t inLeft = bytes.size();
    int r = Z_OK;
    do {
        const uInt give = ChunkOf(inLeft);
        z.avail_in = give;
        inLeft -= give;
        // Z_FINISH may only go with the last slice. An empty input needs it too, which is why the
        // outer loop tests its condition at the end.
        const int flush = inLeft == 0 ? Z_FINISH : Z_NO_FLUSH;
        // Spare room in the output means deflate has consumed the whole slice, so avail_in can
        // then be overwritten for the next one.
        do {
            const size_t at = out.size();
            out.resize(at + Chunk);
            z.next_out = out.data() + at;
            z.avail_out = Chunk;
            r = deflate(&z, flush);
            // If deflate writes 100 bytes, avail_out is 65436, and at + 65536 - 65436 keeps just
            // those 100.
            out.resize(at + Chunk - z.avail_out);
        } while (z.avail_out == 0);
    } while (inLeft > 0);
    deflateEnd(&z);
    if (r != Z_STREAM_END) Log::Errorf("gzip: compressing failed ({})", r);
    return out;
}

std::optional<Bytes> GzipDecompress(ByteView gzip) {
    z_stream z{};
    if (inflateInit2(&z, GzipWindow) != Z_OK) return std::nullopt;
    Bytes out;
    z.next_in = const_cast<Bytef*>(gzip.data());
    size_t inLeft = gzip.size();
    bool done = false;
    while (true) {
        if (z.avail_in == 0 && inLeft > 0) {
            z.avail_in = ChunkOf(inLeft);
            inLeft -= z.avail_in;
        }
        const size_t at = out.size();
        out.resize(at + Chunk);
        z.next_out = out.data() + at;
        z.avail_out = Chunk;
        const int r = inflate(&z, Z_NO_FLUSH);
        out.resize(at + Chunk - z.avail_out);
        if (r == Z_STREAM_END) {
            if (z.avail_in == 0 && inLeft == 0) {
                done = true;
                break;
            }
            // The reset leaves next_in and avail_in alone, so decoding goes on at the byte after
            // the finished member.
            inflateReset(&z);  // another member follows
            continue;
        }
        if (r != Z_OK) break;  // corrupt data (or Z_BUF_ERROR: it ended too soon)
        // A full chunk may mean that more output is pending, so the loop then goes round once
        // more.
        if (z.avail_in == 0 && inLeft == 0 && z.avail_out != 0) break;  // cut short
    }
    inflateEnd(&z);
    if (!done) return std::nullopt;
    return out;
}

IoStatus GzipCompressToFile(const std::string& path, ByteView bytes) {
    return File::WriteAllBytes(path, GzipCompress(bytes));
}

IoResult<Bytes> GzipDecompressFromFile(const std::string& path) {
    IoResult<Bytes> result;
    IoResult<Bytes> file = File::ReadAllBytes(path);
    if (!file) {
        // Copies the status part alone; the value stays empty.
        static_cast<IoStatus&>(result) = file;
        return result;
    }
    std::optional<Bytes> plain = GzipDecompress(file.value);
    if (!plain) {
        result.error = "The data in '" + path + "' is not valid gzip";
        return result;
    }
    result.value = std::move(*plain);
    return result;
}

}  // namespace engine
