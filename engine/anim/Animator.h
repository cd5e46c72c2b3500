#pragma once
// The animator: runs a controller's state machines on an object. Each step it
// advances every layer's state (and the transition into the next one), fires
// clip events as their times are crossed, moves the object by root motion and
// raises the IK hook. Nothing is sampled: the states, times, tags and events
// are what game code reads.
//
//   auto* anim = go->GetComponentInChildren<engine::Animator>();
//   anim->SetBool("IsAiming", true);
//   anim->Play("hit");                                     // always restarts
//   if (anim->GetCurrentAnimatorStateInfo(0).IsTag("InCover")) ...
//
// Steps: normal and unscaled animators run in the Animators phase of each frame
// (game and real seconds); physics-step animators run in each fixed step, before
// the simulation. Root motion: the states' root velocities, weighted by layer
// weight and transition blend, give this step's delta; components on the object
// with OnRootMotion are called instead of applying it (they may call
// ApplyBuiltinRootMotion). Events: a state fires the events of its clip (of its
// most weighted motion in a blend) as its time crosses them, every loop; during
// a transition both states fire theirs. Disabling the animator (or its object) resets its
// states and parameters to the controller's defaults when it comes back, unless
// keepStateOnDisable.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AnimatorUpdateMode : uint8_t { Normal, AnimatePhysics, UnscaledTime };
ENGINE_ENUM(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime)
enum class AnimatorCullingMode : uint8_t { AlwaysAnimate, CullUpdateTransforms, CullCompletely };
ENGINE_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms, CullCompletely)
enum class AvatarIKGoal : uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };
ENGINE_ENUM(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand)

struct AnimatorStateInfo {
    int32_t fullPathHash = 0;
    int32_t shortNameHash = 0;
    int32_t tagHash = 0;
    float normalizedTime = 0.0f;  // whole loops plus the fraction
    float length = 0.0f;          // seconds of one cycle
    float speed = 1.0f;
    bool loop = false;
    // No names: states and tags match through the hashes (IsName, IsTag); copying the
    // names on every read would cost heap work for each animated creature every frame.

    // The short name ("hit") or the full path ("Base Layer.hit").
    bool IsName(std::string_view nameOrPath) const {
        const int32_t h = AnimatorHash(nameOrPath);
        return h == shortNameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view t) const { return AnimatorHash(t) == tagHash; }
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator, Component)
public:
    AssetRef<RuntimeAnimatorController> runtimeAnimatorController;
    float speed = 1.0f;
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool keepStateOnDisable = false;

    static int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    // ---- Controller ----
    const std::shared_ptr<RuntimeAnimatorController>& Controller() const { return runtimeAnimatorController.Shared(); }
    // Restarts every layer in its default state with default parameters.
    void SetController(std::shared_ptr<RuntimeAnimatorController> controller);
    bool HasController() const { return runtimeAnimatorController != nullptr; }

    // ---- Parameters (unknown names or wrong types: logged warning, no effect) ----
    const std::vector<AnimatorControllerParameter>& Parameters() const;
    int ParameterCount() const { return static_cast<int>(Parameters().size()); }
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t hash, float value);
    // Moves toward `value` with a low-pass of `dampTime` seconds over `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    int GetInteger(std::string_view name) const;
    int GetInteger(int32_t hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int32_t hash, int value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t hash, bool value);
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t hash);
    bool IsParameterControlledByCurve(std::string_view) const { return false; }
    // Every parameter back to its default, except those named.
    void ResetParameters(const std::vector<std::string>& except = {});

    // ---- Layers ----
    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when absent
    float GetLayerWeight(int layer) const;
    // The base layer always weighs 1; other indices out of range are ignored.
    void SetLayerWeight(int layer, float weight);

    // ---- States ----
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended into; an empty info outside transitions.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int32_t stateHash) const;
    // Starts (or restarts) the state at normalizedTime; layer -1 is the first
    // layer that has it. Unknown states are logged and ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Blends from the current state into `state` over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0.0f);
    // Advances by `seconds` now (tests and previews; the loop steps it).
    void Update(float seconds);
    // Back to the default states and parameters.
    void Rebind();

    // ---- Root motion ----
    // This step's motion (world space).
    const Vector3& DeltaPosition() const { return deltaPosition_; }
    const Quaternion& DeltaRotation() const { return deltaRotation_; }
    Vector3 Velocity() const { return lastDt_ > 0.0f ? deltaPosition_ / lastDt_ : Vector3::Zero; }
    // Moves the object by this step's delta: a non-kinematic body on the object
    // takes the horizontal velocity delta/dt (its vertical kept) and the turn;
    // otherwise the transform moves.
    void ApplyBuiltinRootMotion();

    // ---- IK (recorded; nothing is solved) ----
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_[Goal(goal)].position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return ik_[Goal(goal)].rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[Goal(goal)].positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[Goal(goal)].rotationWeight; }
    void SetLookAtPosition(const Vector3& p) { lookAt_ = p; }
    void SetLookAtWeight(float w) { lookAtWeight_ = w; }
    const Vector3& LookAtPosition() const { return lookAt_; }
    float LookAtWeight() const { return lookAtWeight_; }

    // ---- Test overrides (the scripted animator of fixtures) ----
    // The layer reports this tag whatever its state; empty clears.
    void ForceTag(int layer, std::string_view tag);
    // Plays the state and holds it: the layer's transitions stop until released.
    void ForceState(int layer, std::string_view state);
    void ReleaseForcedState(int layer);
    // Calls the event's handlers now, or after `delaySeconds` of this animator's time.
    void FireEvent(const AnimationEvent& event, float delaySeconds = 0.0f);
    // Added to the states' root velocity (object space) until cleared.
    void InjectRootVelocity(const Vector3& velocity, float yawDegreesPerSecond = 0.0f);
    void ClearInjectedRootVelocity() { injected_.reset(); }
    // Events fired so far (function names, in order); tests read it.
    const std::vector<std::string>& FiredEvents() const { return fired_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimModule;
    struct Param {
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // normalised, unbounded
        float prevTime = 0.0f;
        bool fresh = true;  // the first step includes events at its start time
    };
    struct Layer {
        Playing current;
        Playing next;  // state -1 outside a transition
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        float weight = 1.0f;
        std::string forcedTag;
        bool holdState = false;
    };
    struct IkGoal {
        Vector3 position;
        Quaternion rotation = Quaternion::Identity;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct PendingEvent {
        AnimationEvent event;
        float remaining = 0.0f;
    };
    struct ClipMix {
        float length = 1.0f;
        bool loop = false;
        Vector3 velocity;
        float yaw = 0.0f;
        std::shared_ptr<AnimationClip> eventClip;  // the dominant motion's clip
    };

    static size_t Goal(AvatarIKGoal g) { return static_cast<size_t>(g); }
    const AnimatorControllerDesc* Desc() const;
    void Initialise();
    void Step(float dt);
    int ParamIndex(std::string_view name, AnimatorControllerParameterType type, const char* op) const;
    int ParamIndex(int32_t hash, AnimatorControllerParameterType type, const char* op) const;
    ClipMix Mix(const AnimatorStateDesc& state) const;
    float StateSpeed(const AnimatorStateDesc& state) const;
    bool ConditionsHold(const AnimatorTransitionDesc& t, size_t layerIndex) const;
    void ConsumeTriggers(const AnimatorTransitionDesc& t);
    void StartState(int layerIndex, int state, float normalizedTime, float fade);
    bool Advance(Playing& p, const AnimatorStateDesc& state, float dt, bool fireEvents);
    bool FireClipEvents(const ClipMix& mix, float from, float to, bool inclusive);
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    // c->FindClip(name) for a clip name held in c's desc, remembered by the name's address.
    const std::shared_ptr<AnimationClip>& FoundClip(const RuntimeAnimatorController& c, const std::string& name) const;
    bool Alive() const { return IsActiveAndEnabled() && !IsDestroyed(); }

    std::shared_ptr<RuntimeAnimatorController> initialisedFor_;
    const AnimatorControllerDesc* initialisedDesc_ = nullptr;  // an override's base may change
    std::vector<Param> params_;
    // The first parameter of each name hash, built with params_: an open-addressed table of
    // a power-of-two size (index -1: empty), so a lookup by hash does not scan the list.
    struct HashSlot {
        int32_t hash = 0;
        int32_t index = -1;
    };
    std::vector<HashSlot> paramSlots_;
    static size_t SlotOf(int32_t hash, size_t mask) {
        const uint32_t h = static_cast<uint32_t>(hash) * 0x9E3779B1u;
        return (h ^ (h >> 16)) & mask;
    }
    std::vector<Layer> layers_;
    std::vector<PendingEvent> pending_;
    std::vector<std::string> fired_;
    IkGoal ik_[4];
    Vector3 lookAt_;
    float lookAtWeight_ = 0.0f;
    std::optional<std::pair<Vector3, float>> injected_;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_ = Quaternion::Identity;
    float lastDt_ = 0.0f;
    bool resetOnEnable_ = false;
    // FoundClip's answers, kept while the controller and its clips version stay the same.
    mutable const RuntimeAnimatorController* clipsOf_ = nullptr;
    mutable uint64_t clipsVersion_ = 0;
    mutable std::unordered_map<const std::string*, std::shared_ptr<AnimationClip>> clips_;
};

}  // namespace engine
