// bench-libs: game_config
// Encoding and decoding a stored record through the reflection-driven serializer
// against hand-written code that copies the same fields into the same byte layout.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/config/BufferReader.h"
#include "game/config/BufferWriter.h"

namespace {

// Shaped like a small stored record: numbers, a name, ids and a few texts.
struct SavedRecord {
    ENGINE_RECORD(SavedRecord)
public:
    int32_t id = 0;
    int64_t lastTime = 0;
    float progress = 0;
    bool finished = false;
    std::string name;
    std::vector<int32_t> items;
    std::vector<std::string> tags;
};
// Encode and Decode below handle the fields in this same order, and Encode_base compares the
// resulting bytes. A field added, removed or moved here needs the same change in both of them.
ENGINE_REGISTER(SavedRecord) {
    r.Field("id", &SavedRecord::id).Field("lastTime", &SavedRecord::lastTime);
    r.Field("progress", &SavedRecord::progress).Field("finished", &SavedRecord::finished);
    r.Field("name", &SavedRecord::name).Field("items", &SavedRecord::items).Field("tags", &SavedRecord::tags);
}

SavedRecord Sample() {
    SavedRecord s;
    s.id = 1001;
    // Needs more than 32 bits, and its top byte is not zero, so a field cut to a narrower width
    // would show up as differing bytes.
    s.lastTime = 638'400'000'000'000'000;
    s.progress = 0.75f;
    s.finished = true;
    s.name = "player-mission-progress";
    for (int32_t i = 0; i < 32; ++i) s.items.push_back(i * 7);
    s.tags = {"endless", "season-3", "pvp", "daily"};
    return s;
}

// ---- Hand-written layout ----

template <class T>
void Put(std::vector<uint8_t>& out, T v) {
    // The value is appended as its raw bytes in the machine's own byte order. The copy goes
    // through memcpy because the write position need not be aligned for T: lastTime lands at
    // offset 4 and the name's length at offset 17.
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T));
}

void PutText(std::vector<uint8_t>& out, const std::string& s) {
    // The length prefix counts bytes, not characters, and its 16 bits hold at most 65535.
    Put(out, uint16_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// The sample takes 205 bytes: 17 for the four scalars, 25 for the name (2 + 23), 130 for the items
// (2 + 32 * 4) and 33 for the tags (2 for the count, then 9, 10, 5 and 7).
void Encode(const SavedRecord& s, std::vector<uint8_t>& out) {
    Put(out, s.id);
    Put(out, s.lastTime);
    Put(out, s.progress);
    Put(out, uint8_t(s.finished ? 1 : 0));
    PutText(out, s.name);
    Put(out, uint16_t(s.items.size()));
    for (int32_t v : s.items) Put(out, v);
    Put(out, uint16_t(s.tags.size()));
    for (const std::string& t : s.tags) PutText(out, t);
}

// A stored file is outside input: even the hand-written reader checks what is left.
struct Cursor {
    const uint8_t* p;
    const uint8_t* end;
    void Need(size_t n) {
        // Compares the bytes left with n instead of testing p + n against end, so no pointer past
        // the buffer is ever formed, however large n is.
        if (size_t(end - p) < n) throw std::runtime_error("truncated record");
    }
    template <class T>
    T Get() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, p, sizeof(T));
        p += sizeof(T);
        return v;
    }
    std::string Text() {
        const uint16_t n = Get<uint16_t>();
        // The length comes from the input, so it is checked before the string is built from p.
        Need(n);
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
};

SavedRecord Decode(const std::vector<uint8_t>& bytes) {
    // The cursor only borrows the buffer; the strings and vectors of the record are copies, so the
    // result outlives bytes.
    Cursor c{bytes.data(), bytes.data() + bytes.size()};
    SavedRecord s;
    s.id = c.Get<int32_t>();
    s.lastTime = c.Get<int64_t>();
    s.progress = c.Get<float>();
    s.finished = c.Get<uint8_t>() != 0;
    s.name = c.Text();
    // The count sizes the vector before its elements are read, which the 16-bit width limits to
    // 65535 entries. If the elements then run out, Get throws and the half-filled record is
    // dropped.
    s.items.resize(c.Get<uint16_t>());
    for (int32_t& v : s.items) v = c.Get<int32_t>();
    s.tags.resize(c.Get<uint16_t>());
    for (std::string& t : s.tags) t = c.Text();
    return s;
}

// Takes the whole record to lie in the first fragment, at the start of the storage, and copies it
// out while the writer still exists.
std::vector<uint8_t> OurBytes(const SavedRecord& s) {
    BufferWriter w;
    w.WriteObject(s);
    std::vector<Fragment> frags;
    engine::ByteView storage = w.GetBuffer(frags);
    return {storage.begin(), storage.begin() + frags[0].length};
}

void Encode_ours(benchmark::State& state) {
    const SavedRecord s = Sample();
    BufferWriter w;
    for (auto _ : state) {
        // One writer serves every pass, so its construction stays outside the timed loop.
        w.Clear();
        w.WriteObject(s);
        benchmark::DoNotOptimize(w.GetData().data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w.available());
}
BENCHMARK(Encode_ours)->Name("Encode/ours");

void Encode_base(benchmark::State& state) {
    const SavedRecord s = Sample();
    std::vector<uint8_t> out;
    Encode(s, out);
    // The two encoders are comparable only if they produce identical bytes, so a difference ends
    // this benchmark with an error instead of a time. The Encode call above also grows out, and
    // clear() keeps that capacity, so the timed passes do not allocate for it.
    if (out != OurBytes(s)) state.SkipWithError("the hand-written layout differs from the serializer's");
    for (auto _ : state) {
        out.clear();
        Encode(s, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(Encode_base)->Name("Encode/base");

void Decode_ours(benchmark::State& state) {
    // Both decoders are fed the serializer's bytes, so they read identical input.
    const std::vector<uint8_t> bytes = OurBytes(Sample());
    for (auto _ : state) {
        // A new reader for each pass, so that decoding starts at the first byte again.
        BufferReader r(bytes);
        SavedRecord s = r.Read<SavedRecord>();
        benchmark::DoNotOptimize(s.tags.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(Decode_ours)->Name("Decode/ours");

void Decode_base(benchmark::State& state) {
    const std::vector<uint8_t> bytes = OurBytes(Sample());
    for (auto _ : state) {
        // Each pass builds and destroys a whole record, so the allocations for its strings and
        // vectors are part of the time, as they are in Decode_ours.
        SavedRecord s = Decode(bytes);
        benchmark::DoNotOptimize(s.tags.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(Decode_base)->Name("Decode/base");

}  // namespace
BENCHMARK_MAIN();
