/*
 * Tracks what a video player is playing as a clock over its clip; no frames are decoded here.
 * OnEnable registers the player with the render module, a friend class that can reach the private
 * Tick, and OnDisable removes it. Play, Pause and Stop set the two flags and the time that Tick
 * advances.
 */
#include "engine/render/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"

namespace engine {

ENGINE_REGISTER(VideoClip) {}
ENGINE_REGISTER_COMPONENT(VideoPlayer) {
    r.Field("clip", &VideoPlayer::clip);
    r.Field("isLooping", &VideoPlayer::isLooping);
    r.Field("playOnAwake", &VideoPlayer::playOnAwake);
    r.Field("playbackSpeed", &VideoPlayer::playbackSpeed);
}

std::shared_ptr<VideoClip> VideoClip::Read(ByteView bytes, std::string& error) {
    // An MP4 starts with a 4-byte box size followed by the type "ftyp". Its length stays 0,
    // meaning unknown.
    if (bytes.size() >= 8 && std::equal(bytes.begin() + 4, bytes.begin() + 8, "ftyp"))
        return std::make_shared<VideoClip>();
    nlohmann::json j;
    if (!ParseJson(AsText(bytes), j, &error)) {
        error = "neither an MP4 file nor video JSON: " + error;
        return nullptr;
    }
    const auto len = j.is_object() ? j.find("length") : j.end();
    if (!j.is_object() || len == j.end() || !len->is_number() || len->get<double>() < 0.0) {
        error = "video JSON needs a \"length\" of zero or more seconds";
        return nullptr;
    }
    return std::make_shared<VideoClip>(len->get<double>());
}

bool VideoPlayer::SetClipByName(std::string_view name) {
    auto c = Assets::Load<VideoClip>(name);
    if (!c) {
        Log::Errorf("VideoPlayer: no video \"{}\"", name);
        return false;
    }
    clip = c;
    // The play and pause flags are kept, so a running player goes on with the new clip from its
    // start.
    time_ = 0.0;
    return true;
}

void VideoPlayer::Play() {
    if (!clip) {
        Log::Error("VideoPlayer::Play: no clip");
        return;
    }
    // Resuming from a pause or calling Play while playing keeps the time; after Stop or a finished
    // clip it starts at 0.
    if (!paused_) time_ = playing_ ? time_ : 0.0;
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void VideoPlayer::Tick() {
    if (!playing_ || !clip) return;
    time_ += static_cast<double>(engine::Time::UnscaledDeltaTime()) * static_cast<double>(playbackSpeed);
    const double length = clip->Length();
    // A clip of unknown length never ends by itself.
    if (length <= 0.0 || time_ < length) return;
    if (isLooping) {
        // Keeps the overshoot: at 10.4 s of a 10 s clip the time becomes 0.4.
        time_ = std::fmod(time_, length);
    } else {
        time_ = length;
        playing_ = false;
    }
}

void VideoPlayer::OnEnable() {
    if (RenderModule* m = RenderModule::Current()) m->Add(this);
    // Runs at each enable, not just the first. Testing the clip here avoids the error Play would
    // log.
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    if (RenderModule* m = RenderModule::Existing()) m->Remove(this);
    Stop();
}

}  // namespace engine
