/*
 * Supplies the float samples of a clip, from its WAV file through SDL or from a small synthesiser.
 * SampleBank::Of is where the two meet: it looks in its cache, tries the clip's file, then falls
 * back on a placeholder. The synthesiser takes a seed from the path and a kind from the folder,
 * then runs one Synth frame by frame. Frames must be asked for in time order, since the noise,
 * filter and phase carry over from one call to the next.
 */
#include "engine/desktop/PlaceholderSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine::desktop {

namespace {

constexpr double Tau = 2.0 * std::numbers::pi;

uint32_t Hash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Xorshift stays at zero once it is there, so a zero hash would make the noise a constant.
    return h ? h : 1u;
}

// Noise in -1..1 from a seed (xorshift).
struct Noise {
    uint32_t state;
    float operator()() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state is never 0, so dividing by 2^31 gives a value up to 2, and subtracting 1
        // centres it.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// A frequency with a whole number of cycles in `seconds`, so a loop has no seam.
double Whole(double hz, double seconds) {
    // At least one cycle is kept, or a slow swell in a short clip would round to 0 Hz. For 0.125
    // Hz over 10 s, 1.25 cycles round to 1, giving 0.1 Hz.
    return seconds > 0.0 ? std::max(1.0, std::round(hz * seconds)) / seconds : hz;
}

// The first channel's signal at time t (seconds) of `seconds`.
struct Synth {
    SoundKind kind;
    double seconds;
    uint32_t seed;
    // Starts from the seed, so it must stay declared after that field.
    Noise noise{seed};
    float low = 0.0f;    // one-pole low-pass state
    double phase = 0.0;  // for sweeps

    float operator()(double t, double dt) {
        // Shifts the pitch of some kinds, so two clips of one folder need not sound alike.
        const double variant = (seed % 1000) / 1000.0;  // 0..1, per clip
        switch (kind) {
            case SoundKind::Gun: {
                if (t > 0.15) return 0.0f;
                const double thump = 0.1 * std::sin(Tau * 90.0 * t) * std::exp(-t / 0.04);
                return static_cast<float>(0.25 * noise() * std::exp(-t / 0.025) + thump);
            }
            case SoundKind::Bullet: {
                if (t > 0.08) return 0.0f;
                // The sign flips every 0.25 ms, so the 2 ms click is eight alternating steps.
                const double click = t < 0.002 ? 0.25 * ((static_cast<int>(t * 4000) & 1) ? 1 : -1) : 0.0;
                return static_cast<float>(click + 0.1 * noise() * std::exp(-t / 0.015));
            }
            case SoundKind::Creature: {
                const double len = std::min(seconds, 0.5);
                if (t > len) return 0.0f;
                const double f = 70.0 + 40.0 * variant + 6.0 * std::sin(Tau * 5.0 * t);
                // The pitch wobbles, so the phase is summed step by step; multiplying the current
                // frequency by t would make the wave jump as the pitch moves.
                phase += f * dt;
                const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
                // Rises over 20 ms and falls to zero at the end, so the sound neither starts nor
                // stops with a click.
                const double env = std::min(1.0, t / 0.02) * (1.0 - t / len);
                return static_cast<float>(0.15 * saw * env);
            }
            case SoundKind::Effect: {
                if (t > 0.5) return 0.0f;
                // Moves a twentieth of the way to each new noise value, which leaves a dull
                // rumble.
                low += 0.05f * (noise() - low);
                const double env = std::exp(-t / 0.15) * (1.0 - t / 0.5);
                return static_cast<float>((1.2 * low + 0.15 * std::sin(Tau * 50.0 * t)) * env);
            }
            case SoundKind::Ui: {
                if (t > 0.12) return 0.0f;
                return static_cast<float>(0.12 * std::sin(Tau * (880.0 + 440.0 * variant) * t) * std::exp(-t / 0.03));
            }
            case SoundKind::Skill: {
                const double len = std::min(seconds, 0.4);
                if (t > len) return 0.0f;
                // Sweeps from 300 Hz up to 1200 Hz over the sound's length, again through a summed
                // phase.
                phase += (300.0 + 900.0 * t / len) * dt;
                return static_cast<float>(0.1 * std::sin(Tau * phase) * std::sin(std::numbers::pi * t / len));
            }
            case SoundKind::Buff: {
                if (t > 0.5) return 0.0f;
                const double chime = std::sin(Tau * 1046.5 * t) + 0.6 * std::sin(Tau * 1568.0 * t);
                const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.15) * (1.0 - t / 0.5);
                return static_cast<float>(0.06 * chime * env);
            }
            case SoundKind::Music: {
                // A minor chord, root by clip, with a slow swell: whole cycles, so it loops.
                static constexpr double Chord[3] = {1.0, 1.189, 1.498};
                const double root = 110.0 * (1.0 + 0.5 * variant);
                double pad = 0.0;
                for (double r : Chord) pad += std::sin(Tau * Whole(root * r, seconds) * t);
                const double swell = 0.75 + 0.25 * std::sin(Tau * Whole(0.125, seconds) * t);
                return static_cast<float>(0.03 * pad * swell);
            }
            case SoundKind::Ambient: {
                // There is no envelope here: the level has to stay even, and PlaceholderSound
                // blends the loop's ends.
                low += 0.02f * (noise() - low);
                return 0.25f * low;
            }
            // Leaves the switch for the plain beep below.
            case SoundKind::Other: break;
        }
        if (t > 0.1) return 0.0f;
        return static_cast<float>(0.1 * std::sin(Tau * 440.0 * t) * std::exp(-t / 0.03));
    }
};

}  // namespace

SoundKind KindOf(std::string_view path) {
    // The last match counts, so a "sound/" earlier in the path does not matter.
    const size_t at = path.rfind("sound/");
    if (at == std::string_view::npos) return SoundKind::Other;
    std::string_view folder = path.substr(at + 6);
    // Without another slash, find gives npos and the whole rest is kept: a file directly under
    // "sound/" is compared by its file name and normally ends as Other.
    folder = folder.substr(0, folder.find('/'));
    static constexpr std::pair<std::string_view, SoundKind> Folders[] = {
        {"gun", SoundKind::Gun},       {"bullet", SoundKind::Bullet}, {"creature", SoundKind::Creature},
        {"effect", SoundKind::Effect}, {"ui", SoundKind::Ui},         {"skill", SoundKind::Skill},
        {"buff", SoundKind::Buff},     {"music", SoundKind::Music},   {"ambient", SoundKind::Ambient}};
    for (const auto& [name, kind] : Folders)
        if (folder == name) return kind;
    return SoundKind::Other;
}

SamplesPtr PlaceholderSound(std::string_view path, double seconds, int channels, int rate) {
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(seconds > 0.0) || channels < 1 || rate < 1) return nullptr;
    if (seconds > AudioClip::MaxLength || channels > 8 || rate > 192000) {
        Log::Errorf("desktop: no placeholder sound for {}: {} s of {} channels at {} Hz is past the longest clip", path,
                    seconds, channels, rate);
        return nullptr;
    }
    auto out = std::make_shared<AudioSamples>();
    out->rate = rate;
    out->channels = channels;
    // The cast truncates, so a clip shorter than one frame still gets one: 0.5 s at 44100 Hz makes
    // 22050 frames.
    const int64_t frames = std::max<int64_t>(1, static_cast<int64_t>(seconds * rate));
    out->data.resize(static_cast<size_t>(frames * channels));
    const uint32_t seed = Hash(path);
    const SoundKind kind = KindOf(path);
    Synth synth{kind, seconds, seed};
    const double dt = 1.0 / rate;
    // Ambience is noise: its first 50 ms fade from what follows its end, so it loops.
    const int64_t fade = kind == SoundKind::Ambient ? std::min<int64_t>(rate / 20, frames / 2) : 0;
    // The extra frames past the end are synthesised only to be blended into the start.
    std::vector<float> mono(static_cast<size_t>(frames + fade));
    for (size_t f = 0; f < mono.size(); ++f) mono[f] = synth(static_cast<double>(f) * dt, dt);
    for (int64_t f = 0; f < fade; ++f) {
        // The weight is 0 at the first frame, which becomes mono[frames], the sample that follows
        // the last one kept. The loop therefore wraps as if the noise ran on, and by the end of
        // the fade the start is back to its own samples.
        const float w = static_cast<float>(f) / static_cast<float>(fade);
        mono[static_cast<size_t>(f)] = mono[static_cast<size_t>(f)] * w +
                                       mono[static_cast<size_t>(frames + f)] * (1 - w);
    }
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out->data[static_cast<size_t>(f * channels + c)] = mono[static_cast<size_t>(f)];
    return out;
}

SamplesPtr DecodeWave(const Bytes& file, std::string_view name) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    // The 1 makes SDL close the stream itself, on failure as well, so only the buffer is left to
    // free.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Log::Errorf("audio: {} is not a WAV file SDL can read ({})", name, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Only the sample format changes; channels and rate are the same on both sides.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        Log::Errorf("audio: {} has a sample format SDL cannot convert ({})", name, SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for its largest stage: 16-bit input grows to
    // twice its length as floats.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Errorf("audio: {} could not be converted ({})", name, SDL_GetError());
        return nullptr;
    }
    // Input that is already float needs no conversion, and its length stands as read.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    auto out = std::make_shared<AudioSamples>();
    out->rate = spec.freq;
    out->channels = spec.channels;
    // The integer divisions drop a trailing partial frame: 7 floats of stereo become 6.
    out->data.resize(bytes / sizeof(float) / spec.channels * spec.channels);
    std::memcpy(out->data.data(), work.data(), out->data.size() * sizeof(float));
    return out;
}

SamplesPtr SampleBank::Of(const AudioClip& clip) {
    const std::string& path = clip.Path().empty() ? clip.ClipName() : clip.Path();
    // The length, channels and rate are in the key because a placeholder depends on them, so clips
    // that share a path but differ in these do not share samples.
    const std::string key = fmt::format("{}|{}|{}|{}", path, clip.Length(), clip.Channels(), clip.Frequency());
    if (auto it = made_.find(key); it != made_.end()) return it->second;
    SamplesPtr samples;
    if (clip.WaveFile()) samples = DecodeWave(*clip.WaveFile(), path);
    if (!samples) samples = PlaceholderSound(path, clip.Length(), clip.Channels(), clip.Frequency());
    // A null result is kept as well, so a clip that yields nothing is tried and logged once, not
    // on each request.
    made_.emplace(key, samples);
    return samples;
}

}  // namespace engine::desktop
