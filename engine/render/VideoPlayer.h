#pragma once
// Video clips and their player, as state: what plays and for how long.
//
//   player->SetClipByName("video/Intro.mp4");   // from the resources
//   player->Play();
//   if (!player->IsPlaying()) ...               // stopped, or a non-looping clip ended

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace engine {

class VideoClip final : public Asset {
    ENGINE_TYPE(VideoClip, Asset)
public:
    VideoClip() = default;
    explicit VideoClip(double length) : length_(length) {}
    // Seconds; 0 when the file does not say (it then plays until stopped).
    double Length() const { return length_; }
    // {"length":12.5} metadata, or an MP4 file (length unknown).
    static std::shared_ptr<VideoClip> Read(ByteView bytes, std::string& error);

private:
    double length_ = 0.0;
};

class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer, Component)
public:
    AssetRef<VideoClip> clip;
    bool isLooping = false;
    bool playOnAwake = false;
    float playbackSpeed = 1.0f;

    // Loads the clip by resource name; false (logged, the clip unchanged) when
    // there is no such video.
    bool SetClipByName(std::string_view name);
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    // Seconds into the clip.
    double Time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderModule;
    void Tick();
    double time_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
