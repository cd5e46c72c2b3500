// fuzz-libs: fuzz_records game_config
// A stored record through the binary serializer and the byte buffers. The bytes are
// decoded as one of a few record classes, from a plain reader and from a ring buffer
// whose content wraps, which must agree where the plain reader succeeds. A record that decodes encodes to bytes that
// decode to the same record. Bad bytes throw FpsSerializerError (the storage layer
// logs it and drops the read); nothing crashes or allocates without bound.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSupport.h"
#include "game/config/BufferReader.h"
#include "game/config/BufferWriter.h"
#include "game/config/ReadWriteBuffer.h"
#include "game/config/TransitionBuffer.h"

namespace {

engine::Bytes Encoded(FpsSerializer& writer) {
    std::vector<Fragment> parts;
    engine::ByteView storage = writer.GetBuffer(parts);
    engine::Bytes out;
    for (const Fragment& f : parts)
        out.insert(out.end(), storage.begin() + f.begin, storage.begin() + f.begin + f.length);
    return out;
}

template <class T>
std::optional<engine::Bytes> DecodeThenEncode(FpsSerializer& from) {
    try {
        T value = from.Read<T>();
        BufferWriter w;
        w.WriteObject(value);
        return Encoded(w);
    } catch (const std::exception& e) {  // FpsSerializerError, or a JSON member's own error
        if (std::getenv("FUZZ_LOG")) std::fprintf(stderr, "refused: %s\n", e.what());
        return std::nullopt;
    }
}

template <class T>
void Check(engine::ByteView bytes, uint8_t wrap) {
    BufferReader plain(bytes);
    const std::optional<engine::Bytes> once = DecodeThenEncode<T>(plain);

    // The same bytes through a ring whose read position is not at its start.
    ReadWriteBuffer ring;
    const engine::Bytes filler(wrap, 0xAB);
    ring.WriteBytes(filler);
    ring.ReadBytes(int32_t(filler.size()));
    ring.WriteBytes(bytes);
    const std::optional<engine::Bytes> viaRing = DecodeThenEncode<T>(ring);
    // The ring gives short reads where the plain reader, out of bytes, fails: whatever
    // the plain reader decodes, the ring decodes the same.
    if (!once) return;
    FUZZ_CHECK(viaRing && *once == *viaRing);

    BufferReader back(*once);
    const std::optional<engine::Bytes> twice = DecodeThenEncode<T>(back);
    FUZZ_CHECK(twice.has_value());
    FUZZ_CHECK(*twice == *once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto [selector, text] = fuzz::Selector(fuzz::Text(data, size));
    const engine::ByteView bytes = engine::AsBytes(text);
    const uint8_t wrap = selector >> 3;
    switch (selector % 6) {
        case 0: Check<FuzzSaved>(bytes, wrap); break;
        case 1: Check<FuzzReward>(bytes, wrap); break;
        case 2: Check<std::vector<std::string>>(bytes, wrap); break;
        case 3: Check<std::map<std::string, std::vector<FuzzWeight>>>(bytes, wrap); break;
        case 4: Check<std::vector<std::optional<FuzzUnitKind>>>(bytes, wrap); break;
        default: {
            const std::vector<int32_t> ints = TransitionBuffer::BytesToArray<int32_t>(bytes, -1, 0);
            FUZZ_CHECK(ints.size() == bytes.size() / 4);
            Check<std::vector<std::vector<double>>>(bytes, wrap);
            break;
        }
    }
    return 0;
}
