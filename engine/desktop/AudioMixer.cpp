/*
 * Turns the engine's audio sources into a stereo mix in two halves. On the main thread, play, stop
 * and one-shot calls gather by source id until a capture folds them, with every listed source's
 * present state, into one snapshot and forgets them. The mixer keeps a list of voices: Submit
 * matches them against the newest snapshot, ending, seeking or adding some, and Render moves them
 * on and sums them. Submit, Render and TakeStarted share the voices, snapshot and started list and
 * take no lock themselves, so the caller must keep them from overlapping.
 */
#include "engine/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::desktop {

namespace {

// Unity below the knee, then a smooth bend that never passes 1.
float SoftClip(float x) {
    // The bend leaves the knee with slope 1, so there is no corner there: 1.0 gives 0.8 + 0.2 *
    // tanh(1), about 0.952.
    constexpr float Knee = 0.8f;
    const float a = std::fabs(x);
    if (a <= Knee) return x;
    const float bent = Knee + (1.0f - Knee) * std::tanh((a - Knee) / (1.0f - Knee));
    return std::copysign(bent, x);
}

float Toward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

float PanOf(const Vector3& point) {
    const AudioListener* listener = AudioListener::Current();
    const Transform* t = listener ? listener->GetTransform() : nullptr;
    if (!t) return 0.0f;
    const Vector3 local = t->InverseTransformPoint(point);
    // Height is left out: a local point (1, 5, 1) pans 1 / 1.414, about 0.71. A point straight
    // above or below has no direction, and the early 0 avoids dividing by almost nothing.
    const float h = std::sqrt(local.x * local.x + local.z * local.z);
    return h < 1e-4f ? 0.0f : std::clamp(local.x / h, -1.0f, 1.0f);
}

// ---- The main thread's side ----

AudioSync::AudioSync(SamplesOf samplesOf) : samplesOf_(std::move(samplesOf)) {
    module_ = AudioModule::Current();
    if (module_) module_->SetOutput(this);
}

AudioSync::~AudioSync() {
    // The liveness test comes first, so module_ is not used once another module, or none, has
    // taken its place. An output someone else has set since is left alone.
    if (module_ && AudioModule::Existing() == module_ && module_->Output() == this) module_->SetOutput(nullptr);
}

void AudioSync::OnPlay(AudioSource& source) { restarted_.insert(source.InstanceId()); }

// Drops the one-shots queued before the stop. One begun after it is queued anew and still plays,
// since Submit ends the old voices before it adds the starts.
void AudioSync::OnStop(AudioSource& source) {
    stopped_.insert(source.InstanceId());
    starts_.erase(source.InstanceId());
}

void AudioSync::OnOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    // The serial is taken from the newest entry, so the source must already have listed this
    // one-shot when it calls.
    if (source.OneShots().empty()) return;
    starts_[source.InstanceId()].push_back({source.OneShots().back().serial, samplesOf_(clip), volumeScale,
                                            clip.Path().empty() ? clip.ClipName() : clip.Path()});
}

MixSnapshot AudioSync::Capture() {
    MixSnapshot snap;
    if (module_ && AudioModule::Existing() == module_) {
        snap.sources.reserve(module_->Sources().size());
        for (const AudioSource* s : module_->Sources()) {
            SourceSnapshot& ss = snap.sources.emplace_back();
            ss.id = s->InstanceId();
            ss.held = s->IsPaused() || (AudioListener::Paused() && !s->ignoreListenerPause);
            ss.gain = s->AudibleVolume();
            const Transform* t = s->GetTransform();
            ss.pan = t ? std::clamp(s->spatialBlend, 0.0f, 1.0f) * PanOf(t->Position()) : 0.0f;
            ss.pitch = s->pitch;
            if ((s->IsPlaying() || ss.held) && s->clip) {
                ss.clip = samplesOf_(*s->clip);
                ss.clipName = s->clip->Path().empty() ? s->clip->ClipName() : s->clip->Path();
                ss.time = s->Time();
                ss.loop = s->loop;
            }
            // With a 16 ms step and pitch 2 the lead is at most 0.032 s, so a clip now at 3.032 s
            // is mixed from 3.0 s.
            ss.restarted = restarted_.contains(ss.id);
            // The audio tick since the Play advanced the time by at most this frame's step.
            if (ss.restarted)
                ss.lead = std::min(ss.time, static_cast<double>(Time::UnscaledDeltaTime()) * std::fabs(ss.pitch));
            ss.stopped = stopped_.contains(ss.id);
            if (auto it = starts_.find(ss.id); it != starts_.end()) ss.starts = std::move(it->second);
            for (const AudioSource::OneShot& o : s->OneShots())
                ss.oneShots.emplace_back(o.serial, static_cast<double>(o.clip->Length()) - o.remaining);
        }
    }
    // Each call shows in one snapshot only, so a captured snapshot that is never submitted loses
    // its starts, stops and restarts.
    restarted_.clear();
    stopped_.clear();
    starts_.clear();
    return snap;
}

// ---- The audio thread's side ----

void AudioMixer::Seek(Voice& v, double seconds) {
    const double frames = static_cast<double>(v.samples->Frames());
    const double len = v.samples->Seconds();
    // In a 2 s loop, 5.0 s becomes 1.0 s and -0.5 s becomes 1.5 s. A negative time arises when the
    // lag is taken off just after the engine's clock wrapped.
    if (v.loop && len > 0.0) {
        seconds = std::fmod(seconds, len);
        if (seconds < 0.0) seconds += len;
    }
    v.position = std::clamp(seconds * v.samples->rate, 0.0, frames);
    // A loop's end is its start (a time a hair short of its length may round up to it).
    if (v.loop && v.position >= frames) v.position = 0.0;
    v.done = v.position >= frames && !v.loop;
    // From silence again, so the jump does not click.
    v.gainL = v.gainR = 0.0f;
}

double AudioMixer::Drift(const Voice& v, double engineTime) {
    double diff = std::fabs(v.position / v.samples->rate - (engineTime - v.lag));
    const double len = v.samples->Seconds();
    // The shorter way round the loop counts: in a 2 s loop, a voice at 1.98 s and the engine at
    // 0.01 s are 0.03 s apart, not 1.97 s, so no seek follows.
    if (v.loop && len > 0.0) {
        diff = std::fmod(diff, len);
        diff = std::min(diff, len - diff);
    }
    return diff;
}

void AudioMixer::Submit(MixSnapshot snapshot) {
    snapshot_ = std::move(snapshot);
    index_.clear();
    for (size_t i = 0; i < snapshot_.sources.size(); ++i) index_[snapshot_.sources[i].id] = i;
    for (Voice& v : voices_) {
        const auto it = index_.find(v.source);
        if (it == index_.end()) {
            v.ending = true;
            continue;
        }
        const SourceSnapshot& s = snapshot_.sources[it->second];
        // An ending voice is never revived; a new one is added beside it, so the old fades out
        // while the new fades in.
        if (v.ending) continue;
        if (v.serial == 0) {
            // Buffers are compared by pointer, so the callback must give the same buffer for a
            // clip each time, or the voice would be replaced at every snapshot. A null clip ends
            // the voice too.
            if (s.clip != v.samples) {
                v.ending = true;
                continue;
            }
            v.loop = s.loop;
            if (s.restarted) {
                // From its first frame again.
                v.lag = s.lead;
                v.announced = false;
                Seek(v, s.time - v.lag);
            } else if (Drift(v, s.time) > SeekThreshold) {
                Seek(v, s.time - v.lag);
            }
        } else if (s.stopped) {
            v.ending = true;
        } else {
            for (const auto& [serial, elapsed] : s.oneShots)
                if (serial == v.serial && Drift(v, elapsed) > SeekThreshold) Seek(v, elapsed - v.lag);
        }
    }
    for (const SourceSnapshot& s : snapshot_.sources) {
        if (s.clip && s.clip->Frames() > 0 && !s.held) {
            // Ending voices do not count, which lets a changed clip start in this same call.
            const bool has = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
                return v.source == s.id && v.serial == 0 && !v.ending;
            });
            if (!has) {
                Voice& v = voices_.emplace_back();
                v.source = s.id;
                v.samples = s.clip;
                v.loop = s.loop;
                v.name = s.clipName;
                v.lag = s.restarted ? s.lead : 0.0;
                Seek(v, s.time - v.lag);
            }
        }
        for (const SourceSnapshot::OneShotStart& start : s.starts) {
            if (!start.samples || start.samples->Frames() == 0) continue;
            Voice& v = voices_.emplace_back();
            v.source = s.id;
            v.serial = start.serial;
            v.samples = start.samples;
            v.scale = start.volumeScale;
            // With 0.016 s elapsed at this snapshot the voice still begins at 0, and at 0.116 s it
            // is expected at 0.1 s.
            v.name = start.name;
            // It starts at its first frame; the engine's clock has run on by what it counts.
            for (const auto& [serial, elapsed] : s.oneShots)
                if (serial == v.serial) v.lag = elapsed;
        }
    }
}

std::vector<AudioMixer::Started> AudioMixer::TakeStarted() {
    std::vector<Started> out;
    out.swap(started_);
    return out;
}

void AudioMixer::Mix(Voice& v, const SourceSnapshot* s, float* out, int frames) {
    const AudioSamples& pcm = *v.samples;
    const bool silent = !s || v.ending || v.done || s->held;
    float targetL = 0.0f, targetR = 0.0f;
    if (!silent) {
        // Constant power, unity in the middle.
        const float angle = (std::clamp(s->pan, -1.0f, 1.0f) + 1.0f) * static_cast<float>(std::numbers::pi / 4);
        // The root of two makes up for the cosine and sine of 45 degrees: pan 0 gives 0.707 *
        // 1.414 = 1 on both sides, and pan 1 gives 0 left and 1.414 right.
        const float g = std::max(0.0f, s->gain * v.scale) * std::numbers::sqrt2_v<float>;
        targetL = g * std::cos(angle);
        targetR = g * std::sin(angle);
    }
    // 0.005 s at 48000 Hz is 240 frames, so a gain goes from 0 to 1 in steps of 1/240.
    const float ramp = static_cast<float>(1.0 / (RampSeconds * Rate));
    // Samples at 44100 Hz and pitch 1 move 0.91875 frames per output frame. A voice whose source
    // is gone fades out at pitch 1.
    const double step = std::fabs(static_cast<double>(s ? s->pitch : 1.0f)) * pcm.rate / Rate;
    const int64_t count = pcm.Frames();
    const int ch = pcm.channels;
    const int right = ch > 1 ? 1 : 0;
    for (int f = 0; f < frames; ++f) {
        v.gainL = Toward(v.gainL, targetL, ramp);
        v.gainR = Toward(v.gainR, targetR, ramp);
        // A held voice stops here once silent, its position unmoved, and so resumes from where it
        // faded out.
        if (v.done || (silent && v.gainL == 0.0f && v.gainR == 0.0f)) break;
        if (!v.announced && !silent) {
            v.announced = true;
            started_.push_back({v.name, position_ + f, v.serial != 0, s->gain * v.scale});
        }
        const int64_t i = static_cast<int64_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i));
        int64_t j = i + 1;
        // The last frame blends into the first when looping, otherwise into itself, so the read
        // stays inside the data.
        if (j >= count) j = v.loop ? 0 : count - 1;
        const float* a = &pcm.data[static_cast<size_t>(i * ch)];
        const float* b = &pcm.data[static_cast<size_t>(j * ch)];
        out[2 * f] += v.gainL * (a[0] + (b[0] - a[0]) * frac);
        out[2 * f + 1] += v.gainR * (a[right] + (b[right] - a[right]) * frac);
        v.position += step;
        if (v.position >= static_cast<double>(count)) {
            // The remainder is kept, so 100.4 in a 100-frame loop goes on at 0.4 and the pitch
            // stays even.
            if (v.loop) v.position = std::fmod(v.position, static_cast<double>(count));
            else {
                v.position = static_cast<double>(count);
                v.done = true;
            }
        }
    }
}

void AudioMixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        const auto it = index_.find(v.source);
        Mix(v, it == index_.end() ? nullptr : &snapshot_.sources[it->second], out, frames);
    }
    // One-shots go when they end; a clip's voice stays at its end until the engine's
    // source lets it go (a restart seeks it back).
    std::erase_if(voices_, [](const Voice& v) {
        return (v.done && (v.serial != 0 || v.ending)) || (v.ending && v.gainL == 0.0f && v.gainR == 0.0f);
    });
    for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i]);
    // Moved on after the mixing, because Mix adds its frame offset to the position at the start of
    // the block.
    position_ += frames;
}

}  // namespace engine::desktop
