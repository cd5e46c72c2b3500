#pragma once
// Animation clips as the animator needs them: a length, looping, a root velocity
// (root motion) and events at normalised times. No curves are kept.
//
//   {"format":"animclip/1","length":0.8,"loop":true,
//    "root":{"v":[0,0,3.5],"yawDegPerSec":0},
//    "events":[{"t":0.25,"fn":"FootStep","int":0,"float":0,"string":""}]}
//
// The same object (without "format") describes a clip inside a controller's
// "clips" member.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

// One event of a clip: at normalised time `time` (0..1), call `functionName`.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    int32_t intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationClip final : public Asset {
    ENGINE_TYPE(AnimationClip, Asset)
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, float length = 1.0f, bool loop = false)
        : clipName_(std::move(clipName)), length_(length), loop_(loop) {}

    const std::string& ClipName() const { return clipName_.empty() ? Name() : clipName_; }
    void SetClipName(std::string name) { clipName_ = std::move(name); }
    float Length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds; }
    bool IsLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }
    // Root velocity in the object's own space (metres a second) and turn rate.
    const Vector3& RootVelocity() const { return rootVelocity_; }
    float RootYawDegreesPerSecond() const { return rootYaw_; }
    void SetRootMotion(const Vector3& velocity, float yawDegreesPerSecond) {
        rootVelocity_ = velocity;
        rootYaw_ = yawDegreesPerSecond;
    }
    // Events sorted by time.
    const std::vector<AnimationEvent>& Events() const { return events_; }
    void AddEvent(AnimationEvent e);

    // A clip object (see above); `name` names the clip. False with a reason.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string_view name, std::string& error);
    // An "animclip/1" file.
    static std::shared_ptr<AnimationClip> Read(std::string_view json, std::string_view path, std::string& error);

private:
    std::string clipName_;
    float length_ = 1.0f;
    bool loop_ = false;
    Vector3 rootVelocity_;
    float rootYaw_ = 0.0f;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
