#pragma once
// Animator controllers: parameters, layers of states and transitions, and the
// clips the states play, read from "anim/1" documents (.controller); override
// controllers (.overridecontroller) swap clips of a base by the original name.
//
//   {"format":"anim/1",
//    "parameters":[{"name":"IsDead","type":"bool","default":false}, ...],
//    "layers":[{"name":"Base Layer","weight":1,"ik":false,"default":"Idle",
//      "states":[{"name":"Idle","tag":"","clip":"Idle","speed":1,"speedParam":null,"loop":true},
//                {"name":"Move","blend1d":{"param":"InputMagnitude","motions":[[0,"Idle"],[1,"Run_F"]]}},
//                {"name":"Strafe","blend2d":{"paramX":"X","paramY":"Y","motions":[[0,1,"Run_F"],[1,0,"Run_R"]]}}],
//      "transitions":[{"from":"Idle","to":"Move","duration":0.1,"exitTime":null,"offset":0,
//                      "conditions":[["InputMagnitude",">",0.1]]},
//                     {"from":"*","to":"Die","conditions":[["IsDead","true"]]}]}],
//    "clips":{"Run_F":{"length":0.8,"loop":true,"root":{"v":[0,0,3.5]},"events":[{"t":0.25,"fn":"FootStep"}]}}}
//
//   {"format":"animoverride/1","base":"anim/Hero.controller",
//    "clips":{"WinStartDefault":"anim/clips/WinStart_Ak.anim"}}
//
// A state's "clip" names a member of "clips" or a clip asset (animclip/1). A
// missing clip is logged and the state plays as an empty one-second state.
// Transition "duration" is in seconds; "exitTime" is a normalised time (null:
// none); "from":"*" is any state (not into itself unless "toSelf":true).
// Conditions: [param, ">"|"<"|"=="|"!=", number], [bool, "true"|"false"],
// [trigger] or [trigger, "trigger"]. Unknown parameters or states, wrong
// condition types and duplicate names drop the file with a reason.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/core/Enum.h"

namespace engine {

// Name -> id, as Animator::StringToHash. FNV-1a: stable across builds and runs. Inline, so a
// literal name (a tag test each frame) is hashed at compile time.
constexpr int32_t AnimatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

enum class AnimatorControllerParameterType : uint8_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
ENGINE_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    int32_t nameHash = 0;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorBlend : uint8_t { None, OneD, TwoD };

struct AnimatorMotion {
    float x = 0.0f;  // threshold (1D) or position (2D)
    float y = 0.0f;
    std::string clip;
};

struct AnimatorStateDesc {
    std::string name;
    std::string tag;
    std::string clip;  // AnimatorBlend::None
    float speed = 1.0f;
    int speedParam = -1;       // parameter index multiplying the speed
    std::optional<bool> loop;  // else the clip's own
    AnimatorBlend blend = AnimatorBlend::None;
    int paramX = -1, paramY = -1;  // blend parameters
    std::vector<AnimatorMotion> motions;
    int32_t nameHash = 0, fullPathHash = 0, tagHash = 0;
    std::string fullPath;  // "Base Layer.Idle"
};

enum class AnimatorConditionMode : uint8_t { Greater, Less, Equals, NotEquals, If, IfNot, Trigger };

struct AnimatorCondition {
    int param = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransitionDesc {
    int from = -1;  // -1: any state
    int to = -1;
    float duration = 0.0f;  // seconds
    std::optional<float> exitTime;
    float offset = 0.0f;  // normalised start time in the target
    bool toSelf = false;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorLayerDesc {
    std::string name;
    float weight = 1.0f;
    bool ik = false;
    int defaultState = 0;
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;
    int FindState(std::string_view nameOrPath) const;
};

struct AnimatorControllerDesc {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayerDesc> layers;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;
    int FindParameter(std::string_view name) const;
};

// What an Animator runs: a controller, or an override of one.
class RuntimeAnimatorController : public Asset {
    ENGINE_TYPE(RuntimeAnimatorController, Asset)
public:
    virtual const AnimatorControllerDesc& Desc() const = 0;
    // The clip a state plays under this name (overrides applied); null when none.
    virtual std::shared_ptr<AnimationClip> FindClip(std::string_view name) const = 0;
    // Moves on whenever an answer of FindClip may change: what a holder found by name stays
    // right while the controller and this stay the same.
    virtual uint64_t ClipsVersion() const = 0;

protected:
    RuntimeAnimatorController() = default;
    static uint64_t NextClipsVersion();
};

class AnimatorController final : public RuntimeAnimatorController {
    ENGINE_TYPE(AnimatorController, RuntimeAnimatorController)
public:
    AnimatorController() = default;
    explicit AnimatorController(AnimatorControllerDesc desc) : desc_(std::move(desc)) {}
    const AnimatorControllerDesc& Desc() const override { return desc_; }
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const override;
    uint64_t ClipsVersion() const override { return clipsVersion_; }

    static std::shared_ptr<AnimatorController> Read(std::string_view json, std::string_view path, std::string& error);

private:
    AnimatorControllerDesc desc_;
    uint64_t clipsVersion_ = NextClipsVersion();  // the desc never changes
};

class AnimatorOverrideController final : public RuntimeAnimatorController {
    ENGINE_TYPE(AnimatorOverrideController, RuntimeAnimatorController)
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base) : base_(std::move(base)) {}

    const std::shared_ptr<RuntimeAnimatorController>& Base() const { return base_; }
    void SetBase(std::shared_ptr<RuntimeAnimatorController> base) {
        base_ = std::move(base);
        clipsVersion_ = NextClipsVersion();
    }
    const AnimatorControllerDesc& Desc() const override;
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const override;
    uint64_t ClipsVersion() const override;
    // Plays `clip` wherever the base plays the clip named `original`; null
    // removes the override.
    void SetOverride(std::string_view original, std::shared_ptr<AnimationClip> clip);
    std::shared_ptr<AnimationClip> GetOverride(std::string_view original) const;
    size_t OverrideCount() const { return overrides_.size(); }

    static std::shared_ptr<AnimatorOverrideController> Read(std::string_view json, std::string& error);

private:
    std::shared_ptr<RuntimeAnimatorController> base_;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides_;
    uint64_t clipsVersion_ = NextClipsVersion();  // taken anew on each change of the overrides or the base
};

}  // namespace engine
