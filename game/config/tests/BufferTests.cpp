// Byte buffers: the writer's growth, the reader's short reads and errors, the ring
// buffer's wrap and full marker, raw array copies.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/config/BufferReader.h"
#include "game/config/BufferWriter.h"
#include "game/config/ReadWriteBuffer.h"
#include "game/config/TransitionBuffer.h"

namespace {

using Frags = std::vector<Fragment>;

// Consecutive byte values make order visible in the results: Seq(10, 3) is 10, 11, 12. Values past
// 255 start again at 0.
std::vector<uint8_t> Seq(uint8_t from, size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(from + i);
    return v;
}

// The ring's content, fragment after fragment.
std::vector<uint8_t> Content(const FpsSerializer& b) {
    // A wrapped ring reports two fragments, the older part first, so joining them in list order
    // gives read order. Nothing is consumed: available() is unchanged afterwards.
    Frags frags;
    engine::ByteView storage = b.GetBuffer(frags);
    std::vector<uint8_t> out;
    for (const Fragment& f : frags)
        out.insert(out.end(), storage.begin() + f.begin, storage.begin() + f.begin + f.length);
    return out;
}

// Returns the message of a thrown FpsSerializerError, or "" when nothing was thrown. An exception
// of another type passes through and fails the test.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const FpsSerializerError& e) {
        return e.what();
    }
    return "";
}

// Both messages are compared character for character, including their spelling and the two spaces
// after "[empty buffer]".
const std::string kIndexOverflow = "<<<!!!!! data buffer read exception accured! [index overflow] !!!!!>>>";
const std::string kEmptyBuffer = "<<<!!!!! data buffer read exception accured! [empty buffer]  !!!!!>>>";

TEST(BufferWriter, GrowsByHalfOrToTheNeed) {
    BufferWriter w;
    Frags frags;
    EXPECT_EQ(w.capacity(), 0);
    EXPECT_TRUE(w.GetBuffer(frags).empty());
    // An empty writer still reports one fragment of length 0, unlike a drained ring, which reports
    // none.
    EXPECT_EQ(frags, Frags{Fragment(0, 0)});

    const auto five = Seq(1, 5);
    EXPECT_EQ(w.WriteBytes(five, 0, -1), 5);
    EXPECT_EQ(w.capacity(), 5);
    EXPECT_EQ(w.WriteBytes(five, 4, 1), 1);
    // Six bytes are needed and 5 + 5 / 2 = 7 is larger, so 7 wins. The next write needs 8 and gets
    // 7 + 7 / 2 = 10.
    EXPECT_EQ(w.capacity(), 7);
    EXPECT_EQ(w.WriteBytes(five, 3, 100), 2);  // past the end: the rest from the offset
    EXPECT_EQ(w.capacity(), 10);
    // An offset equal to the source's length is accepted and writes nothing.
    EXPECT_EQ(w.WriteBytes(five, 5, -1), 0);
    EXPECT_EQ(Content(w), (std::vector<uint8_t>{1, 2, 3, 4, 5, 5, 4, 5}));
    EXPECT_EQ(w.available(), 8);

    // A value other than 0 is set first so that the reset by Clear can be seen.
    w.encodeType = 3;
    w.Clear();
    EXPECT_EQ(w.available(), 0);
    EXPECT_EQ(w.encodeType, 0u);
    EXPECT_EQ(w.capacity(), 10);  // storage kept for reuse
    EXPECT_TRUE(w.complete());
}

TEST(BufferWriter, OverridesWrittenBytesAndRefusesReads) {
    BufferWriter w;
    w.WriteBytes(std::vector<uint8_t>(8, 0), 0, -1);
    // The arguments are value, position and byte count. The low byte goes first, so 0x01020304 at
    // position 2 is stored as 4, 3, 2, 1.
    EXPECT_TRUE(w.OverrideBytes(int32_t(0x01020304), 2, 4));
    EXPECT_TRUE(w.OverrideBytes(true, 0, 1));
    EXPECT_TRUE(w.OverrideBytes(uint16_t(0xBBAA), 6, 1));  // only the first byte
    EXPECT_EQ(Content(w), (std::vector<uint8_t>{1, 0, 4, 3, 2, 1, 0xAA, 0}));
    EXPECT_EQ(w.available(), 8);

    EXPECT_EQ(ErrorOf([&] { w.OverrideBytes(std::string("x"), 0, 1); }), "invalid type");
    // Position 4 plus 8 bytes ends at 12, while the storage holds 8.
    EXPECT_NE(ErrorOf([&] { w.OverrideBytes(int64_t(1), 4, 8); }), "");  // past the storage
    EXPECT_NE(ErrorOf([&] { w.OverrideBytes(int16_t(1), 0, 4); }), "");  // longer than the value

    std::vector<uint8_t> into(2);
    EXPECT_EQ(ErrorOf([&] { w.ReadBytes(into, -1); }), "writer can not do read");
    EXPECT_EQ(ErrorOf([&] { w.ReadBytes(1); }), "writer can not do read");
    EXPECT_EQ(ErrorOf([&] { (void)w.readPosition(); }), "writer can not do read");
    EXPECT_EQ(ErrorOf([&] { w.writePosition(9); }), "invalid write position");
}

TEST(BufferReader, ShortReadsThenIndexOverflow) {
    const std::vector<uint8_t> data{7, 8, 9};
    BufferReader r(data);
    // The reader holds no copy, so the source array must outlive it.
    EXPECT_EQ(r.GetData().data(), data.data());  // read in place

    std::vector<uint8_t> four{0, 0, 0, 0x55};
    // A count of -1 asks for the destination's full length, here 4. Only 3 bytes exist, so the
    // call returns 3, clears complete() and leaves the 0x55 marker alone.
    EXPECT_EQ(r.ReadBytes(four, -1), 3);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(four, (std::vector<uint8_t>{7, 8, 9, 0x55}));
    EXPECT_EQ(r.available(), 0);
    std::vector<uint8_t> one(1);
    // Reading into a caller's array throws once nothing is left, whereas ReadBytes(count) further
    // down returns an empty vector in the same state.
    EXPECT_EQ(ErrorOf([&] { r.ReadBytes(one, 1); }), kIndexOverflow);

    r.readPosition(1);
    EXPECT_EQ(r.ReadBytes(5), (std::vector<uint8_t>{8, 9}));
    EXPECT_FALSE(r.complete());
    EXPECT_TRUE(r.ReadBytes(1).empty());  // nothing left: none

    std::vector<uint8_t> none;
    // No bytes are left at this point either, yet the empty destination decides which error is
    // reported. An explicit count of 0 is accepted with the same destination.
    EXPECT_EQ(ErrorOf([&] { r.ReadBytes(none, -1); }), kEmptyBuffer);
    r.readPosition(0);
    EXPECT_EQ(r.ReadBytes(none, 0), 0);
    EXPECT_TRUE(r.complete());

    // A position set outside the array is refused, never read through.
    r.readPosition(-2);
    EXPECT_EQ(ErrorOf([&] { r.ReadBytes(one, 1); }), kIndexOverflow);
    r.readPosition(10);
    EXPECT_EQ(ErrorOf([&] { r.ReadBytes(one, 1); }), kIndexOverflow);

    EXPECT_EQ(r.throwOverFlow(3), 0);
    EXPECT_EQ(ErrorOf([&] { r.WriteBytes(data); }), "reader can not do write");
    EXPECT_EQ(ErrorOf([&] { r.writePosition(0); }), "reader can not do write");
    Frags frags;
    EXPECT_EQ(ErrorOf([&] { r.GetBuffer(frags); }), "buffer reader can not get buffer");
    EXPECT_EQ(BufferReader().available(), 0);
}

TEST(ReadWriteBuffer, FullRingAndWrap) {
    ReadWriteBuffer b;
    EXPECT_EQ(b.capacity(), 0);
    std::vector<uint8_t> one(1);
    EXPECT_EQ(b.ReadBytes(one, 1), 0);  // never written: nothing to read
    EXPECT_EQ(b.SeekRead(3), 0);

    b.WriteBytes(Seq(1, 4));
    EXPECT_EQ(b.capacity(), 4);
    // An end position of -1 marks a full ring. Without such a marker, equal begin and end
    // positions could mean either full or empty.
    EXPECT_EQ(b.endPosition(), -1);
    EXPECT_EQ(b.available(), 4);
    // A read of 0 bytes must leave the full marker in place, or the four stored bytes would seem
    // to be gone.
    EXPECT_EQ(b.ReadBytes(one, 0), 0);
    EXPECT_EQ(b.endPosition(), -1);
    EXPECT_EQ(b.ReadBytes(one, 1), 1);
    EXPECT_EQ(one[0], 1);
    EXPECT_EQ(b.available(), 3);
    Frags frags;
    b.GetBuffer(frags);
    EXPECT_EQ(frags, Frags{Fragment(1, 3)});

    // Capacity 3, full; read 2, write 2: the write wraps and fills the ring again.
    ReadWriteBuffer w;
    w.WriteBytes(Seq(10, 3));
    EXPECT_EQ(w.endPosition(), -1);
    EXPECT_EQ(w.ReadBytes(2), (std::vector<uint8_t>{10, 11}));
    w.WriteBytes(Seq(20, 2));
    EXPECT_EQ(w.endPosition(), -1);
    EXPECT_EQ(w.capacity(), 3);
    w.GetBuffer(frags);
    // Byte 12 remains at index 2, and 20 and 21 went to indexes 0 and 1, hence one fragment at the
    // end of the storage and one at its start.
    EXPECT_EQ(frags, (Frags{Fragment(2, 1), Fragment(0, 2)}));
    EXPECT_EQ(Content(w), (std::vector<uint8_t>{12, 20, 21}));

    // Growing a full, wrapped ring keeps the content in read order at the start.
    w.WriteBytes(Seq(30, 2));
    // Three stored bytes plus two new ones need 5, more than 3 + 3 / 2 = 4, so the ring grows to
    // exactly 5 and is full again.
    EXPECT_EQ(w.capacity(), 5);
    EXPECT_EQ(w.readPosition(), 0);
    EXPECT_EQ(w.endPosition(), -1);
    // Asking for 10 returns the 5 bytes present and clears complete().
    EXPECT_EQ(w.ReadBytes(10), (std::vector<uint8_t>{12, 20, 21, 30, 31}));
    EXPECT_FALSE(w.complete());
    EXPECT_EQ(w.available(), 0);
    w.GetBuffer(frags);
    EXPECT_TRUE(frags.empty());
}

TEST(ReadWriteBuffer, RecordsSeekAndWritePosition) {
    ReadWriteBuffer b;
    b.BeginWriteRecord();
    b.WriteBytes(Seq(1, 6));
    EXPECT_EQ(b.EndWriteRecord(), 6);
    b.BeginReadRecord();
    EXPECT_EQ(b.ReadBytes(2).size(), 2u);
    EXPECT_EQ(b.SeekRead(3), 3);
    EXPECT_EQ(b.EndReadRecord(), 2);  // skipping is not counted
    EXPECT_EQ(ErrorOf([&] { b.SeekRead(-1); }), "can not reverse seek read");
    EXPECT_EQ(b.SeekRead(0), 0);
    // Two bytes read and three skipped leave only the sixth. Reading it moves the position from 5
    // to 6, the capacity, which wraps to 0.
    EXPECT_EQ(b.ReadBytes(4), (std::vector<uint8_t>{6}));

    // The write position is the amount of content after begin.
    EXPECT_EQ(b.readPosition(), 0);  // wrapped to the start
    // Six bytes of content equal the capacity, so the end position becomes the full marker, while
    // writePosition() still reports 6.
    b.writePosition(6);
    EXPECT_EQ(b.endPosition(), -1);
    EXPECT_EQ(b.writePosition(), 6);
    b.writePosition(2);
    EXPECT_EQ(b.available(), 2);
    EXPECT_EQ(ErrorOf([&] { b.writePosition(7); }), "invalid write position");

    b.Clear();
    EXPECT_EQ(b.available(), 0);
    EXPECT_EQ(b.capacity(), 6);
    // The count is the 2 bytes from before plus the single byte read after EndReadRecord, which
    // therefore neither stops nor resets the counter.
    EXPECT_EQ(b.EndReadRecord(), 3);  // counters survive Clear
    // Positions set outside the storage are refused before any copy.
    b.readPosition(99);
    // Setting the position to 99 raises no error by itself; the next write does.
    EXPECT_NE(ErrorOf([&] { b.WriteBytes(Seq(1, 1)); }), "");
}

TEST(TransitionBuffer, RawCopies) {
    const std::vector<uint8_t> ten = Seq(1, 10);
    // An element size of 0 means sizeof(int32_t), so 10 / 4 gives 2 elements and the last 2 bytes
    // are left out.
    EXPECT_EQ(TransitionBuffer::BytesToArray<int32_t>(ten, -1, 0).size(), 2u);

    const std::vector<float> floats{1.0f, -2.5f};
    std::vector<uint32_t> raw(2);
    // The bits are carried over with no numeric conversion: raw[1] must hold the bit pattern of
    // -2.5f, not a rounded number.
    TransitionBuffer::Copy<float, uint32_t>(floats, raw, -1, 0);
    uint32_t expect;
    std::memcpy(&expect, &floats[1], 4);
    EXPECT_EQ(raw[1], expect);

    const std::vector<int16_t> shorts{0x0102, 0x0304, 0x0506};
    // Two elements of 2 bytes give 4 bytes, low byte first; the third element is left out.
    EXPECT_EQ(TransitionBuffer::ArrayToBytes<int16_t>(shorts, 2, 0), (std::vector<uint8_t>{2, 1, 4, 3}));

    TransitionBuffer t(4);
    t.RequireCapsity(5);  // max(5, 4 + 2)
    const std::vector<uint8_t> ab{'a', 'b'};
    t.CopyFrom<uint8_t>(ab, 0, 2, 1);
    t.Expand(2, 5);  // ab ab a
    // The sixth byte is a marker showing that CopyTo writes no more than the 5 bytes asked for.
    std::vector<uint8_t> out(6, '.');
    t.CopyTo<uint8_t>(out, 0, 5, 1);
    EXPECT_EQ(std::string(out.begin(), out.end()), "ababa.");
    // Stride 4 and size 9 need 2 * 4 + 1 = 9 bytes, but the store has 6, and Expand does not grow
    // it.
    EXPECT_NE(ErrorOf([&] { t.Expand(4, 9); }), "");  // the store is too short
    EXPECT_EQ(&TransitionBuffer::sharedBuffer(), &TransitionBuffer::sharedBuffer());
}

}  // namespace
