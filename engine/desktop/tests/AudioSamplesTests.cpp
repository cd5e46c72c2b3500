// The samples the mixer plays: placeholders by the clip's folder, and WAV files decoded
// by SDL.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/desktop/PlaceholderSound.h"

namespace engine::desktop {
namespace {

float Peak(const AudioSamples& s, double from = 0.0, double to = 1e9) {
    float peak = 0.0f;
    // The clamp is in frames and comes before the channels are multiplied in, so the index cannot
    // pass the end of the data: the default end of 1e9 s becomes the clip's frame count.
    const auto a = static_cast<size_t>(std::min(from * s.rate, static_cast<double>(s.Frames())) * s.channels);
    const auto b = static_cast<size_t>(std::min(to * s.rate, static_cast<double>(s.Frames())) * s.channels);
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(s.data[i]));
    return peak;
}

TEST(PlaceholderSound, ShortQuietByKindAndTheSameEveryTime) {
    struct Row {
        const char* path;
        SoundKind kind;
        double seconds;
        int channels;
        bool loops;  // sounds to its end, and its end meets its start
    };
    const Row rows[] = {
        {"Assets/resourcex/sound/gun/rifle_fire.wav", SoundKind::Gun, 0.4, 1, false},
        {"Assets/resourcex/sound/bullet/hit_metal.wav", SoundKind::Bullet, 0.3, 1, false},
        {"Assets/resourcex/sound/creature/zombie_roar_01.wav", SoundKind::Creature, 2.0, 1, false},
        {"Assets/resourcex/sound/effect/explosion.wav", SoundKind::Effect, 2.5, 1, false},
        {"Assets/resourcex/sound/ui/button_click_01.wav", SoundKind::Ui, 0.2, 1, false},
        {"Assets/resourcex/sound/skill/bullet_time_start.wav", SoundKind::Skill, 1.0, 1, false},
        {"Assets/resourcex/sound/buff/add.wav", SoundKind::Buff, 1.0, 1, false},
        {"Assets/resourcex/sound/music/maincity_01.wav", SoundKind::Music, 20.0, 2, true},
        {"Assets/resourcex/sound/ambient/wind_loop.wav", SoundKind::Ambient, 5.0, 1, true},
        {"elsewhere/beep.wav", SoundKind::Other, 0.5, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(KindOf(row.path), row.kind);
        const SamplesPtr s = PlaceholderSound(row.path, row.seconds, row.channels, 22050);
        // Fatal, as the checks below dereference s; a null here ends the test, not just this row.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->rate, 22050);
        EXPECT_EQ(s->channels, row.channels);
        // The tolerance leaves room for rounding to whole frames: one frame at 22050 Hz is about
        // 0.045 ms.
        EXPECT_NEAR(s->Seconds(), row.seconds, 1e-3);
        // Compares the samples themselves, not the pointers: a second call has to make equal data.
        EXPECT_EQ(s->data, PlaceholderSound(row.path, row.seconds, row.channels, 22050)->data);
        const float peak = Peak(*s);
        EXPECT_GT(peak, 0.01f);
        EXPECT_LE(peak, 0.4f);
        if (row.loops) {
            // The last half second still sounds, for music from 19.5 s to 20 s.
            EXPECT_GT(Peak(*s, row.seconds - 0.5), 0.005f);
            // The first channel's sample in the last frame, to compare with the same channel at
            // the start. 20 s of stereo is 882000 samples, so this is index 881998.
            const size_t last = s->data.size() - static_cast<size_t>(s->channels);
            EXPECT_NEAR(s->data[last], s->data[0], 0.02f);
        } else {
            // An exact zero, so the tail has to be true silence and not just faint. The rows of 1
            // s and longer have samples here.
            EXPECT_EQ(Peak(*s, 0.6), 0.0f);  // short-tailed
        }
    }
    // Same folder, length, channels and rate: only the file name can make the two differ.
    EXPECT_NE(PlaceholderSound("sound/creature/die.wav", 1.0, 1, 22050)->data,
              PlaceholderSound("sound/creature/hit_flesh.wav", 1.0, 1, 22050)->data);
    EXPECT_EQ(PlaceholderSound("sound/gun/empty.wav", 0.0, 1, 22050), nullptr);
    // Past the longest clip nothing is made (a clip's 1e5 s would be gigabytes), with an error.
    LogCapture log;
    // One second past the limit is refused, while the limit itself is accepted below. The rate of
    // 1000 keeps that longest clip small.
    EXPECT_EQ(PlaceholderSound("sound/music/endless.wav", AudioClip::MaxLength + 1, 1, 1000), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "sound/music/endless.wav"));
    EXPECT_TRUE(PlaceholderSound("sound/music/long.wav", AudioClip::MaxLength, 1, 1000));
}

// A 16-bit PCM RIFF/WAVE file of the given samples.
Bytes Wave(int channels, int rate, const std::vector<int16_t>& samples) {
    Bytes b;
    auto put32 = [&](uint32_t v) {
        // Lowest byte first, as RIFF wants, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Copies exactly four characters and no terminator, which is why "fmt " carries its space.
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36. Six samples
    // are 12 bytes, so 48 is written.
    put32(36 + data);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    // Format 1 is plain PCM. It lies at byte 20, where the test below overwrites it.
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes a second: 8000 frames of two 2-byte samples make 32000. The next field is the bytes of
    // one frame, here 4.
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(data);
    for (int16_t s : samples) put16(static_cast<uint16_t>(s));
    return b;
}

TEST(SampleBank, AKeptWaveFileIsDecodedOtherwiseAPlaceholder) {
    const Bytes file = Wave(2, 8000, {16384, -16384, 0, 32767, -32768, 8192});
    std::string error;
    AudioClip::KeepWaveFiles(true);
    auto clip = AudioClip::Read(file, error);
    // The switch is static, so it goes off before the assertion: a failed read cannot leave it on
    // for later tests.
    AudioClip::KeepWaveFiles(false);
    ASSERT_TRUE(clip) << error;
    clip->SetIdentity("Assets/resourcex/sound/gun/real.wav", "real", "audio");
    SampleBank bank;
    const SamplesPtr s = bank.Of(*clip);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rate, 8000);
    EXPECT_EQ(s->channels, 2);
    ASSERT_EQ(s->data.size(), 6u);
    // 16-bit samples are scaled by 1/32768: 16384 becomes 0.5 and -32768 becomes -1.
    EXPECT_NEAR(s->data[0], 0.5f, 1e-4f);
    EXPECT_NEAR(s->data[1], -0.5f, 1e-4f);
    EXPECT_NEAR(s->data[4], -1.0f, 1e-4f);
    EXPECT_EQ(bank.Of(*clip), s);  // made once

    // Metadata only, or a file SDL refuses (logged): the folder's placeholder.
    auto meta = AudioClip::Read(AsBytes(R"({"format":"clip/1","length":0.3,"frequency":22050})"), error);
    meta->SetIdentity("Assets/resourcex/sound/gun/rifle_fire.wav", "rifle_fire", "audio");
    // The length and frequency come from the metadata; one channel is expected although the
    // metadata names none.
    EXPECT_EQ(bank.Of(*meta)->data, PlaceholderSound(meta->Path(), 0.3, 1, 22050)->data);
    Bytes broken = file;
    // Bytes 20 and 21 are the format field, which now reads 0x1234; the rest of the file stays
    // well formed.
    std::memcpy(&broken[20], "\x34\x12", 2);  // an unknown sample encoding
    LogCapture log;
    EXPECT_EQ(DecodeWave(broken, "broken.wav"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

}  // namespace
}  // namespace engine::desktop
