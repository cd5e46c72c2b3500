/*
 * Plays a controller's states on each layer, moves between them by transitions, fires clip events
 * and turns root velocity into movement. Public calls reach the controller through Desc, which
 * rebuilds the run-time copies of parameters and layers when the controller has changed. Play and
 * CrossFade end in StartState, as do the transitions that Step picks. Step moves the layers on
 * first, then applies root motion, then calls the IK hooks, then sends delayed events; user code
 * runs at each of these points and may destroy the animator, so Step checks Alive after it and
 * leaves at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator) {
    r.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController);
    r.Field("speed", &Animator::speed);
    r.Field("applyRootMotion", &Animator::applyRootMotion);
    r.Field("updateMode", &Animator::updateMode);
    r.Field("cullingMode", &Animator::cullingMode);
    r.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

using PT = AnimatorControllerParameterType;

namespace {
// Lets Parameters return a reference when there is no controller.
const std::vector<AnimatorControllerParameter> NoParameters;

const char* TypeName(PT t) {
    switch (t) {
        case PT::Float: return "float";
        case PT::Int: return "int";
        case PT::Bool: return "bool";
        case PT::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// ---- Controller -------------------------------------------------------------------

const AnimatorControllerDesc* Animator::Desc() const {
    if (!runtimeAnimatorController) return nullptr;
    // runtimeAnimatorController is a registered field and can be assigned without SetController,
    // so each access compares both the controller and the address of its description with what the
    // copies were built from. A mismatch resets parameters and layers even from a const getter,
    // hence the cast.
    if (initialisedFor_ != runtimeAnimatorController.Shared() || initialisedDesc_ != &runtimeAnimatorController->Desc())
        const_cast<Animator*>(this)->Initialise();
    return &runtimeAnimatorController->Desc();
}

void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
    runtimeAnimatorController = std::move(controller);
    Initialise();
}

// Returns parameters to their defaults and layers to their default states, and drops delayed
// events. Forced tags and held states live in the layers, so they go too. The IK goals, the
// injected velocity and the list of fired events are left alone.
void Animator::Initialise() {
    initialisedFor_ = runtimeAnimatorController.Shared();
    initialisedDesc_ = initialisedFor_ ? &initialisedFor_->Desc() : nullptr;
    params_.clear();
    paramSlots_.clear();
    layers_.clear();
    pending_.clear();
    if (!initialisedFor_) return;
    const AnimatorControllerDesc& d = initialisedFor_->Desc();
    for (const auto& p : d.parameters) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    // The slot count is a power of two, so that a mask can wrap the index, and at least twice the
    // parameter count: 5 parameters take 16 slots. The table is thus at most half full, and a
    // search for an absent hash ends at an empty slot.
    size_t slots = 8;
    while (slots < 2 * d.parameters.size()) slots *= 2;
    paramSlots_.assign(slots, {});
    for (size_t i = 0; i < d.parameters.size(); ++i) {
        const int32_t hash = d.parameters[i].nameHash;
        // Linear probing: a taken slot sends the search to the next, and with 16 slots 15 is
        // followed by 0. ParamIndex must probe in the same way to find what is stored here.
        for (size_t k = SlotOf(hash, slots - 1);; k = (k + 1) & (slots - 1)) {
            HashSlot& slot = paramSlots_[k];
            if (slot.index >= 0 && slot.hash == hash) break;  // the first of a hash wins
            if (slot.index < 0) {
                slot = {hash, static_cast<int32_t>(i)};
                break;
            }
        }
    }
    for (const auto& l : d.layers) {
        Layer layer;
        // A layer without states gets -1, which Step and Info test before they index the states.
        layer.current.state = l.states.empty() ? -1 : l.defaultState;
        layer.weight = l.weight;
        layers_.push_back(std::move(layer));
    }
}

void Animator::Rebind() { Initialise(); }

void Animator::OnEnable() {
    if (AnimModule* m = AnimModule::Current()) m->Add(this);
    // Re-enabling starts afresh unless keepStateOnDisable is set. A controller swapped in the
    // meantime resets in either case, since the old parameters and states do not fit it.
    if ((resetOnEnable_ && !keepStateOnDisable) || initialisedFor_ != runtimeAnimatorController.Shared()) Initialise();
    resetOnEnable_ = false;
}

void Animator::OnDisable() {
    if (AnimModule* m = AnimModule::Existing()) m->Remove(this);
    // The reset itself waits for the next OnEnable, so the last state can still be read while the
    // animator is disabled.
    resetOnEnable_ = true;
}

// ---- Parameters -------------------------------------------------------------------

const std::vector<AnimatorControllerParameter>& Animator::Parameters() const {
    const AnimatorControllerDesc* d = Desc();
    return d ? d->parameters : NoParameters;
}

// Gives the index into both the controller's parameters and params_, or -1 after a warning. The
// type must match exactly: SetBool on a trigger is refused.
int Animator::ParamIndex(std::string_view name, PT type, const char* op) const {
    const AnimatorControllerDesc* d = Desc();
    const int i = d ? d->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warningf("Animator on \"{}\": parameter \"{}\" does not exist", Name(), name);
        return -1;
    }
    const PT actual = d->parameters[static_cast<size_t>(i)].type;
    if (actual != type) {
        Log::Warningf("Animator on \"{}\": {} on parameter \"{}\" of type {}", Name(), op, name, TypeName(actual));
        return -1;
    }
    return i;
}

int Animator::ParamIndex(int32_t hash, PT type, const char* op) const {
    const AnimatorControllerDesc* d = Desc();
    // The table's answer, while that parameter still carries the hash; else the scan below.
    if (d && !paramSlots_.empty()) {
        // The size is a power of two, so size - 1 works as the mask.
        const size_t mask = paramSlots_.size() - 1;
        for (size_t k = SlotOf(hash, mask);; k = (k + 1) & mask) {
            const HashSlot& slot = paramSlots_[k];
            if (slot.index < 0) break;
            if (slot.hash != hash) continue;
            const auto i = static_cast<size_t>(slot.index);
            // The description may have been edited in place since the table was built, so the
            // entry is checked against it. A wrong type also falls through to the scan, which
            // writes the warning.
            if (i < d->parameters.size() && d->parameters[i].nameHash == hash && d->parameters[i].type == type)
                return slot.index;
            break;
        }
    }
    if (d)
        for (size_t i = 0; i < d->parameters.size(); ++i) {
            // The first of a hash is also the first of its name: no second search by name.
            const auto& p = d->parameters[i];
            // Reached only when the table gave no usable answer, so the linear search costs
            // nothing on the usual path.
            if (p.nameHash != hash) continue;
            if (p.type != type) {
                Log::Warningf("Animator on \"{}\": {} on parameter \"{}\" of type {}", Name(), op, p.name,
                              TypeName(p.type));
                return -1;
            }
            return static_cast<int>(i);
        }
    Log::Warningf("Animator on \"{}\": parameter hash {} does not exist", Name(), hash);
    return -1;
}

// The body of each getter: a missing parameter or one of another type has been logged by
// ParamIndex and reads as the fallback.
#define ENGINE_ANIM_GET(key, T, member, type, fallback)                   \
    do {                                                                  \
        const int i = ParamIndex(key, type, "get " #T);                   \
        return i < 0 ? fallback : params_[static_cast<size_t>(i)].member; \
    } while (0)
// The body of each setter: a bad name, hash or type changes nothing.
#define ENGINE_ANIM_SET(key, member, type, value)                   \
    do {                                                            \
        const int i = ParamIndex(key, type, "set");                 \
        if (i >= 0) params_[static_cast<size_t>(i)].member = value; \
    } while (0)

float Animator::GetFloat(std::string_view name) const { ENGINE_ANIM_GET(name, float, f, PT::Float, 0.0f); }
float Animator::GetFloat(int32_t hash) const { ENGINE_ANIM_GET(hash, float, f, PT::Float, 0.0f); }
void Animator::SetFloat(std::string_view name, float value) { ENGINE_ANIM_SET(name, f, PT::Float, value); }
void Animator::SetFloat(int32_t hash, float value) { ENGINE_ANIM_SET(hash, f, PT::Float, value); }
int Animator::GetInteger(std::string_view name) const { ENGINE_ANIM_GET(name, int, i, PT::Int, 0); }
int Animator::GetInteger(int32_t hash) const { ENGINE_ANIM_GET(hash, int, i, PT::Int, 0); }
void Animator::SetInteger(std::string_view name, int value) { ENGINE_ANIM_SET(name, i, PT::Int, value); }
void Animator::SetInteger(int32_t hash, int value) { ENGINE_ANIM_SET(hash, i, PT::Int, value); }
bool Animator::GetBool(std::string_view name) const { ENGINE_ANIM_GET(name, bool, b, PT::Bool, false); }
bool Animator::GetBool(int32_t hash) const { ENGINE_ANIM_GET(hash, bool, b, PT::Bool, false); }
void Animator::SetBool(std::string_view name, bool value) { ENGINE_ANIM_SET(name, b, PT::Bool, value); }
void Animator::SetBool(int32_t hash, bool value) { ENGINE_ANIM_SET(hash, b, PT::Bool, value); }
// A trigger is stored as a bool that stays set until a transition testing it as a trigger starts,
// or until it is reset. Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) { ENGINE_ANIM_SET(name, b, PT::Trigger, true); }
void Animator::SetTrigger(int32_t hash) { ENGINE_ANIM_SET(hash, b, PT::Trigger, true); }
void Animator::ResetTrigger(std::string_view name) { ENGINE_ANIM_SET(name, b, PT::Trigger, false); }
void Animator::ResetTrigger(int32_t hash) { ENGINE_ANIM_SET(hash, b, PT::Trigger, false); }

#undef ENGINE_ANIM_GET
#undef ENGINE_ANIM_SET

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int i = ParamIndex(name, PT::Float, "set");
    if (i < 0) return;
    float& f = params_[static_cast<size_t>(i)].f;
    if (dampTime <= 0.0f || deltaTime <= 0.0f) {
        // With damping but no elapsed time the value stays as it is; without damping it jumps to
        // the target, whatever the elapsed time.
        f = deltaTime <= 0.0f && dampTime > 0.0f ? f : value;
        return;
    }
    // Covers the share deltaTime / (dampTime + deltaTime) of the remaining distance, which is
    // below 1, so it does not overshoot. From 0 towards 10 with both times 0.1 it goes to 5, then
    // 7.5.
    f += (value - f) * (deltaTime / (dampTime + deltaTime));
}

void Animator::ResetParameters(const std::vector<std::string>& except) {
    const AnimatorControllerDesc* d = Desc();
    if (!d) return;
    for (size_t i = 0; i < d->parameters.size(); ++i) {
        const auto& p = d->parameters[i];
        if (std::find(except.begin(), except.end(), p.name) != except.end()) continue;
        // Desc above has made params_ match the controller, so the indices agree. Triggers return
        // to their defaults as well.
        params_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
}

// ---- Layers -------------------------------------------------------------------------

int Animator::LayerCount() const {
    const AnimatorControllerDesc* d = Desc();
    return d ? static_cast<int>(d->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorControllerDesc* d = Desc();
    if (!d || layer < 0 || layer >= LayerCount()) return {};
    return d->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    const AnimatorControllerDesc* d = Desc();
    if (!d) return -1;
    for (size_t i = 0; i < d->layers.size(); ++i)
        if (d->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (!Desc() || layer < 0 || layer >= LayerCount()) return 0.0f;
    // The base layer counts in full whatever weight its description holds; Step uses the same
    // rule.
    return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused along with the invalid indices, because its weight is fixed at 1.
    if (!Desc() || layer <= 0 || layer >= LayerCount()) return;
    // At weight 0 a layer still advances and takes transitions, but it adds no root motion and
    // fires no clip events.
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- States ---------------------------------------------------------------------------

namespace {

// The object's components with a hook, taken before any of them runs (a hook may add or
// remove components). An object holds a few: they live on the stack.
class HookTargets {
public:
    HookTargets(const GameObject& go, Hook hook) {
        for (Component* c : go.Components()) {
            if (!c->HasHook(hook)) continue;
            // When the ninth component arrives, the eight inline ones are copied to the heap
            // first, so that the whole list stays contiguous.
            if (n_ == kInline) heap_.assign(inline_, inline_ + kInline);
            if (n_ >= kInline) heap_.push_back(c);
            else inline_[n_] = c;
            ++n_;
        }
    }
    // Exactly eight still fit inline, so the heap is used only above that; the constructor fills
    // it by the same rule.
    Component* const* begin() const { return n_ > kInline ? heap_.data() : inline_; }
    Component* const* end() const { return begin() + n_; }

private:
    static constexpr size_t kInline = 8;
    Component* inline_[kInline];
    size_t n_ = 0;
    std::vector<Component*> heap_;
};

// Blend trees hold a handful of motions: their weights live on the stack, and only a
// larger tree takes the heap.
template <class T, size_t N>
class Scratch {
public:
    Scratch(size_t n, T fill) : n_(n) {
        // Only the storage in use is filled: for n up to N the inline entries from n on stay unset
        // and must not be read.
        if (n > N) heap_.assign(n, fill);
        else std::fill_n(inline_, n, fill);
    }
    T* begin() { return n_ > N ? heap_.data() : inline_; }
    T* end() { return begin() + n_; }
    T& operator[](size_t i) { return begin()[i]; }
    size_t size() const { return n_; }

private:
    size_t n_;
    T inline_[N];
    std::vector<T> heap_;
};

}  // namespace

const std::shared_ptr<AnimationClip>& Animator::FoundClip(const RuntimeAnimatorController& c,
                                                          const std::string& name) const {
    const uint64_t version = c.ClipsVersion();
    // The cache holds for one controller at one version of its clips; a change in either empties
    // it.
    if (clipsOf_ != &c || clipsVersion_ != version) {
        clips_.clear();
        clipsOf_ = &c;
        clipsVersion_ = version;
    }
    // The key is the address of the name, not its text, so callers must pass a string that lives
    // in the controller's description, not a temporary. A clip that was not found is cached as
    // null too, which saves repeating the search.
    auto found = clips_.find(&name);
    if (found == clips_.end()) found = clips_.emplace(&name, c.FindClip(name)).first;
    return found->second;
}

// Works out what a state plays right now: its length, root velocity and turn rate, each summed
// over the motions by weight, plus the loop flag and the clip whose events fire. It reads the
// current parameter values, so a blend may change from step to step.
Animator::ClipMix Animator::Mix(const AnimatorStateDesc& state) const {
    const RuntimeAnimatorController* c = runtimeAnimatorController.Get();
    ClipMix mix;
    static const std::shared_ptr<AnimationClip> none;
    auto single = [&](const std::string& clipName, float weight,
                      ClipMix& into) -> const std::shared_ptr<AnimationClip>& {
        const std::shared_ptr<AnimationClip>& clip = c && !clipName.empty() ? FoundClip(*c, clipName) : none;
        // A missing clip, or one without a length, counts as one second, so the state's time still
        // runs.
        const float len = clip && clip->Length() > 0.0f ? clip->Length() : 1.0f;
        into.length += weight * len;
        if (clip) {
            into.velocity += clip->RootVelocity() * weight;
            into.yaw += clip->RootYawDegreesPerSecond() * weight;
        }
        return clip;
    };
    // Starts at zero because single adds to it.
    mix.length = 0.0f;
    if (state.blend == AnimatorBlend::None || state.motions.empty()) {
        mix.eventClip = single(state.clip, 1.0f, mix);
    } else {
        Scratch<float, 16> w(state.motions.size(), 0.0f);
        // A blend without a parameter sits at 0; an integer parameter is converted to float.
        const float x = state.paramX >= 0 ? (Parameters()[static_cast<size_t>(state.paramX)].type == PT::Int
                                                 ? static_cast<float>(params_[static_cast<size_t>(state.paramX)].i)
                                                 : params_[static_cast<size_t>(state.paramX)].f)
                                          : 0.0f;
        if (state.blend == AnimatorBlend::OneD) {
            const auto& m = state.motions;
            // Relies on the motions being sorted by rising x, with the lowest at the front. Values
            // outside the range hold the nearest end at full weight.
            if (x <= m.front().x) {
                w[0] = 1.0f;
            } else if (x >= m.back().x) {
                w[w.size() - 1] = 1.0f;
            } else {
                for (size_t i = 0; i + 1 < m.size(); ++i)
                    if (x >= m[i].x && x <= m[i + 1].x) {
                        const float span = m[i + 1].x - m[i].x;
                        // Between motions at 0 and 2, a value of 0.5 gives t = 0.25 and so weights
                        // of 0.75 and 0.25. Two motions at the same x have no span; the first then
                        // takes all the weight.
                        const float t = span > 0.0f ? (x - m[i].x) / span : 0.0f;
                        w[i] = 1.0f - t;
                        w[i + 1] = t;
                        break;
                    }
            }
        } else {
            const float y = state.paramY >= 0 ? (Parameters()[static_cast<size_t>(state.paramY)].type == PT::Int
                                                     ? static_cast<float>(params_[static_cast<size_t>(state.paramY)].i)
                                                     : params_[static_cast<size_t>(state.paramY)].f)
                                              : 0.0f;
            // The three nearest motions, weighted by inverse distance.
            Scratch<std::pair<float, size_t>, 16> byDistance(state.motions.size(), {0.0f, 0});
            bool ordered = true;  // every distance a number: (distance, index) is then a total order
            for (size_t i = 0; i < state.motions.size(); ++i) {
                const float dx = state.motions[i].x - x, dy = state.motions[i].y - y;
                byDistance[i] = {std::sqrt(dx * dx + dy * dy), i};
                ordered = ordered && !std::isnan(byDistance[i].first);
            }
            // Under a total order any sort gives the stable sort's result; an insertion sort
            // needs no buffer.
            if (ordered) {
                // Pairs compare by distance and then by index, so of two equally near motions the
                // one listed first comes first. The motion list is not empty here, so begin() + 1
                // is a valid start.
                for (auto* i = byDistance.begin() + 1; i < byDistance.end(); ++i)
                    for (auto* j = i; j > byDistance.begin() && *j < *(j - 1); --j) std::swap(*j, *(j - 1));
            } else {
                // With a NaN distance, comparison gives no such order, and only this sort's own
                // result is kept.
                std::stable_sort(byDistance.begin(), byDistance.end());
            }
            // Practically on top of a motion: it takes all the weight, which also avoids dividing
            // by a distance of zero.
            if (byDistance[0].first < 1e-5f) {
                w[byDistance[0].second] = 1.0f;
            } else {
                float total = 0.0f;
                for (size_t k = 0; k < byDistance.size() && k < 3; ++k) total += 1.0f / byDistance[k].first;
                // Distances 1, 2 and 4 have inverses that add up to 1.75, giving weights of about
                // 0.57, 0.29 and 0.14. Dividing by the total makes them add up to 1.
                for (size_t k = 0; k < byDistance.size() && k < 3; ++k)
                    w[byDistance[k].second] = (1.0f / byDistance[k].first) / total;
            }
        }
        size_t dominant = 0;
        // The comparison is strict, so of equal weights the first listed wins.
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] > w[dominant]) dominant = i;
        for (size_t i = 0; i < w.size(); ++i) {
            // Motions without weight are skipped, so their clips are not even looked up.
            if (w[i] > 0.0f) {
                const std::shared_ptr<AnimationClip>& clip = single(state.motions[i].clip, w[i], mix);
                // The dominant motion's clip is the one whose events fire: found once.
                if (i == dominant && !state.motions[i].clip.empty()) mix.eventClip = clip;
            }
        }
        // Covers the cases the loop left open: no motion has weight, as when a one-dimensional
        // parameter is NaN, or the dominant motion names no clip.
        if (!(w[dominant] > 0.0f) || state.motions[dominant].clip.empty())
            mix.eventClip = c ? c->FindClip(state.motions[dominant].clip) : nullptr;
    }
    // Advance divides by the length, so it must be positive. Clips of 1.0 and 0.5 seconds weighted
    // 0.75 and 0.25 give 0.875.
    if (mix.length <= 0.0f) mix.length = 1.0f;
    // A loop setting on the state overrides the clip's own flag.
    mix.loop = state.loop.value_or(mix.eventClip ? mix.eventClip->IsLooping() : false);
    return mix;
}

// The state's own rate, times its speed parameter if it has one. The animator's overall speed is
// left out: Step has it in the scaled time, and Info multiplies it in itself.
float Animator::StateSpeed(const AnimatorStateDesc& state) const {
    float s = state.speed;
    if (state.speedParam >= 0) {
        const auto& p = Parameters()[static_cast<size_t>(state.speedParam)];
        const Param& v = params_[static_cast<size_t>(state.speedParam)];
        s *= p.type == PT::Int ? static_cast<float>(v.i) : v.f;
    }
    return s;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorControllerDesc* d = Desc();
    if (!d || layer < 0 || layer >= LayerCount() || p.state < 0) return info;
    const AnimatorStateDesc& s = d->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    // This shortcut must agree with what Mix gives for a single clip, including the one-second
    // length for a missing clip.
    if (s.blend == AnimatorBlend::None || s.motions.empty()) {
        // One clip: its length and loop are all a read needs, without the mix's root motion
        // or a hold on its event clip (units read their layers every frame).
        const RuntimeAnimatorController* c = runtimeAnimatorController.Get();
        const AnimationClip* clip = c && !s.clip.empty() ? FoundClip(*c, s.clip).get() : nullptr;
        info.length = clip && clip->Length() > 0.0f ? clip->Length() : 1.0f;
        info.loop = s.loop.value_or(clip ? clip->IsLooping() : false);
    } else {
        const ClipMix mix = Mix(s);
        info.length = mix.length;
        info.loop = mix.loop;
    }
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    const std::string& forced = layers_[static_cast<size_t>(layer)].forcedTag;
    // A forced tag replaces the state's tag for as long as it is set, whichever state plays.
    info.tagHash = forced.empty() ? s.tagHash : AnimatorHash(forced);
    info.normalizedTime = p.time;
    info.speed = StateSpeed(s) * speed;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!Desc() || layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!Desc() || layer < 0 || layer >= LayerCount()) return {};
    const Layer& l = layers_[static_cast<size_t>(layer)];
    if (l.next.state < 0) {
        AnimatorStateInfo none;
        // A forced tag is reported for the next state even when there is no transition, so a
        // reader testing either state sees it.
        if (!l.forcedTag.empty()) none.tagHash = AnimatorHash(l.forcedTag);
        return none;
    }
    return Info(layer, l.next);
}

bool Animator::IsInTransition(int layer) const {
    if (!Desc() || layer < 0 || layer >= LayerCount()) return false;
    return layers_[static_cast<size_t>(layer)].next.state >= 0;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
    const AnimatorControllerDesc* d = Desc();
    if (!d || layer < 0 || layer >= LayerCount()) return false;
    for (const auto& s : d->layers[static_cast<size_t>(layer)].states)
        if (s.nameHash == stateHash || s.fullPathHash == stateHash) return true;
    return false;
}

void Animator::StartState(int layerIndex, int state, float normalizedTime, float fade) {
    Layer& l = layers_[static_cast<size_t>(layerIndex)];
    // Both times start at the same point and the state is marked fresh, so that its first step
    // also fires an event lying exactly at the start time.
    const Playing start{state, normalizedTime, normalizedTime, true};
    if (fade <= 0.0f) {
        // Without a fade the new state takes over at once, and a running transition is dropped.
        l.current = start;
        l.next = Playing{};
        l.transitionElapsed = l.transitionDuration = 0.0f;
    } else {
        // The current state plays on beneath the fade. If a fade was already running, its target
        // is replaced and the fade starts again from the current state.
        l.next = start;
        l.transitionElapsed = 0.0f;
        l.transitionDuration = fade;
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CrossFade(state, 0.0f, layer, normalizedTime);
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    const AnimatorControllerDesc* d = Desc();
    if (!d) return;
    // A negative layer means the first layer, in order, that has the state; only that layer is
    // changed.
    for (int li = 0; li < LayerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        const auto& states = d->layers[static_cast<size_t>(li)].states;
        for (size_t s = 0; s < states.size(); ++s)
            if (states[s].nameHash == stateHash || states[s].fullPathHash == stateHash) {
                StartState(li, static_cast<int>(s), normalizedTime, 0.0f);
                return;
            }
    }
    Log::Warningf("Animator on \"{}\": no state with hash {}", Name(), stateHash);
}

// With a fade of 0 or less this switches immediately, which is how Play by name uses it. A name
// that is not found logs a warning and leaves the layers as they are.
void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    const AnimatorControllerDesc* d = Desc();
    if (!d) {
        Log::Warningf("Animator on \"{}\": no controller to play \"{}\"", Name(), state);
        return;
    }
    for (int li = 0; li < LayerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        const int s = d->layers[static_cast<size_t>(li)].FindState(state);
        if (s < 0) continue;
        StartState(li, s, normalizedTime, seconds);
        return;
    }
    Log::Warningf("Animator on \"{}\": state \"{}\" not found (layer {})", Name(), state, layer);
}

// ---- Stepping ---------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransitionDesc& t, size_t layerIndex) const {
    // The exit time and all conditions must hold together. A transition with neither holds at
    // once.
    const Layer& layer = layers_[layerIndex];
    if (t.exitTime) {
        const float now = layer.current.time;
        const float exit = *t.exitTime;
        const bool loop = layer.current.state >= 0 &&
                          Mix(Desc()->layers[layerIndex].states[static_cast<size_t>(layer.current.state)]).loop;
        // Looping states with an exit time below 1 may leave in every cycle: from the
        // exit point to the cycle's end, or when a step jumped over the point.
        const float prev = layer.current.prevTime;
        // With exit 0.75, time 1.8 is past the point in its cycle. A step from 0.7 to 1.1 ends at
        // 0.1 of the next cycle, but floor(0.35) = 0 exceeds floor(-0.05) = -1, so the crossing
        // still counts. An exit of 1 or more, or a state that does not loop, compares the total
        // time: 2.5 waits for two and a half cycles.
        const bool reached = loop && exit < 1.0f
                                 ? (now - std::floor(now)) >= exit || std::floor(now - exit) > std::floor(prev - exit)
                                 : now >= exit;
        if (!reached) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Param& v = params_[static_cast<size_t>(c.param)];
        const PT type = Parameters()[static_cast<size_t>(c.param)].type;
        // Greater and Less work on floats and integers alike through this value.
        const float value = type == PT::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            // Equals and NotEquals compare the integer value, with the threshold's fraction cut
            // off: 2.9 tests for 2.
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int32_t>(c.threshold); break;
            case AnimatorConditionMode::NotEquals: ok = v.i != static_cast<int32_t>(c.threshold); break;
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            // The test is the same as for If; the difference is that ConsumeTriggers clears the
            // parameter afterwards.
            case AnimatorConditionMode::Trigger: ok = v.b; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only for the transition that is about to start, so a trigger stays set while another
// condition still holds its transition back.
void Animator::ConsumeTriggers(const AnimatorTransitionDesc& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (c.mode == AnimatorConditionMode::Trigger) params_[static_cast<size_t>(c.param)].b = false;
}

// Fires the events between two normalised times. False means that the animator is gone or has no
// object, and the caller must return without touching its members.
bool Animator::FireClipEvents(const ClipMix& mix, float from, float to, bool inclusive) {
    // When time runs backwards, no events fire.
    if (!mix.eventClip || mix.eventClip->Events().empty() || to < from) return true;
    GameObject* go = GetGameObject();
    if (!go) return false;
    auto fire = [&](const AnimationEvent& e) {
        // Recorded before the dispatch, so the list also holds events that nobody received, and no
        // member is written after a handler that may destroy the animator.
        fired_.push_back(e.functionName);
        if (AnimationEvents::Dispatch(*go, e) == 0)
            Log::Warningf("Animator on \"{}\": event \"{}\" of clip \"{}\" has no receiver", Name(), e.functionName,
                          mix.eventClip->ClipName());
        return Alive();
    };
    // The start is left out because the previous step's range included it as its end; otherwise an
    // event on the boundary would fire twice. A fresh state has no previous step, so its start
    // counts.
    auto inRange = [&](float t) { return (inclusive ? t >= from : t > from) && t <= to; };
    if (mix.loop) {
        // Time keeps growing over the cycles, so each event is tried once for each cycle touched.
        // From 0.9 to 1.2, an event at 0.1 misses as 0.1 in cycle 0 and fires as 1.1 in cycle 1.
        for (float k = std::floor(from); k <= std::floor(to); k += 1.0f)
            for (const AnimationEvent& e : mix.eventClip->Events())
                if (inRange(k + e.time) && !fire(e)) return false;
        return true;
    }
    // A clip that does not loop ends at 1, though its time runs on. A step from 0.9 to 1.3 is cut
    // to 0.9..1, so an event at 1 still fires, and later steps find nothing.
    const float lo = std::min(from, 1.0f), hi = std::min(to, 1.0f);
    if (from > 1.0f) return true;
    for (const AnimationEvent& e : mix.eventClip->Events()) {
        const bool hit = (inclusive ? e.time >= lo : e.time > lo) && e.time <= hi;
        if (hit && !fire(e)) return false;
    }
    return true;
}

bool Animator::Advance(Playing& p, const AnimatorStateDesc& state, float dt, bool fireEvents) {
    const ClipMix mix = Mix(state);
    p.prevTime = p.time;
    // Turns seconds into a share of the length: 0.1 seconds at speed 2 in a clip of 0.8 seconds
    // adds 0.25.
    p.time += dt * StateSpeed(state) / mix.length;
    const bool fresh = p.fresh;
    // Cleared before any event fires, because a handler may call Play, which writes a new fresh
    // state into this same entry. The times are passed on by value for the same reason.
    p.fresh = false;
    if (!fireEvents) return true;
    return FireClipEvents(mix, p.prevTime, p.time, fresh);
}

void Animator::Update(float seconds) { Step(seconds); }

void Animator::Step(float dt) {
    const AnimatorControllerDesc* d = Desc();
    if (!d || layers_.empty()) return;
    // The time before the animator's speed is applied; ApplyBuiltinRootMotion divides by it to get
    // a velocity.
    lastDt_ = dt;
    const float edt = dt * speed;
    Vector3 velocity;
    float yaw = 0.0f;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayerDesc& ld = d->layers[li];
        Layer& l = layers_[li];
        if (l.current.state < 0) continue;
        const float w = li == 0 ? 1.0f : l.weight;
        const AnimatorStateDesc& cur = ld.states[static_cast<size_t>(l.current.state)];
        // Root motion is taken before the times advance, so it uses the states and fade as they
        // stood at the start of the step.
        const ClipMix curMix = Mix(cur);
        Vector3 v = curMix.velocity * StateSpeed(cur);
        float y = curMix.yaw * StateSpeed(cur);
        if (l.next.state >= 0) {
            const AnimatorStateDesc& nxt = ld.states[static_cast<size_t>(l.next.state)];
            const ClipMix nextMix = Mix(nxt);
            // 0.1 seconds into a fade of 0.4 gives 0.25, a quarter of the way to the next state's
            // motion.
            const float blend = l.transitionDuration > 0.0f
                                    ? std::clamp(l.transitionElapsed / l.transitionDuration, 0.0f, 1.0f)
                                    : 1.0f;
            v = Vector3::LerpUnclamped(v, nextMix.velocity * StateSpeed(nxt), blend);
            y += (nextMix.yaw * StateSpeed(nxt) - y) * blend;
        }
        // Layers add up by weight and are not normalised, so two layers at full weight move the
        // object by the sum of both.
        velocity += v * w;
        yaw += y * w;

        if (!Advance(l.current, cur, edt, w > 0.0f)) return;
        // Tested again, because an event handler in the line above may have started or ended a
        // transition.
        if (l.next.state >= 0) {
            if (!Advance(l.next, ld.states[static_cast<size_t>(l.next.state)], edt, w > 0.0f)) return;
            l.transitionElapsed += edt;
            if (l.transitionElapsed >= l.transitionDuration) {
                // The next state keeps the time it reached during the fade, so it plays on without
                // a jump.
                l.current = l.next;
                l.next = Playing{};
                l.transitionElapsed = l.transitionDuration = 0.0f;
            }
        }
        // A running fade is not interrupted by other transitions, only by direct calls such as
        // Play. A fade that ended just above lets the new state's transitions be tested in this
        // same step.
        if (l.holdState || l.next.state >= 0) continue;
        // Any-state transitions first, then the current state's, in file order.
        for (int pass = 0; pass < 2; ++pass) {
            bool started = false;
            for (const AnimatorTransitionDesc& t : ld.transitions) {
                // A from of -1 marks an any-state transition: the first pass takes only those, the
                // second only those leaving the current state.
                if (pass == 0 ? t.from != -1 : t.from != l.current.state) continue;
                // Without this, an any-state transition whose conditions stay true would restart
                // its own target over and over.
                if (pass == 0 && t.to == l.current.state && !t.toSelf) continue;
                if (!ConditionsHold(t, li)) continue;
                ConsumeTriggers(t);
                StartState(static_cast<int>(li), t.to, t.offset, t.duration);
                started = true;
                // At most one transition starts per layer and step, and the state it starts first
                // advances in the next step.
                break;
            }
            if (started) break;
        }
    }
    if (injected_) {
        // Added after the layer weights and on top of the clips' own motion.
        velocity += injected_->first;
        yaw += injected_->second;
    }

    // Root motion.
    const Transform* t = GetTransform();
    const Quaternion rotation = t ? t->Rotation() : Quaternion::Identity;
    // Velocity is in the object's own space, so it is turned into world space here. The scaled
    // time makes the distance follow the animator's speed.
    deltaPosition_ = rotation * (velocity * edt);
    deltaRotation_ = Quaternion::Euler(0.0f, yaw * edt, 0.0f);
    GameObject* go = GetGameObject();
    if (!go) return;
    bool handled = false;
    // One enabled component with this hook is enough to replace the built-in movement; the deltas
    // are already set for it to read.
    for (Component* c : HookTargets(*go, Hook::RootMotion))
        if (c->IsActiveAndEnabled()) {
            c->OnRootMotion();
            handled = true;
            if (!Alive()) return;
        }
    if (!handled && applyRootMotion) ApplyBuiltinRootMotion();

    // IK moments.
    for (size_t li = 0; li < layers_.size(); ++li) {
        if (!d->layers[li].ik) continue;
        for (Component* c : HookTargets(*go, Hook::IK))
            if (c->IsActiveAndEnabled()) {
                c->OnIK(static_cast<int>(li));
                if (!Alive()) return;
            }
    }

    // Scripted events whose delay ran out.
    for (size_t i = 0; i < pending_.size();) {
        // Delays run on the unscaled step, so the animator's speed does not stretch or shorten
        // them.
        pending_[i].remaining -= dt;
        if (pending_[i].remaining > 0.0f) {
            ++i;
            continue;
        }
        // Copied and erased before the dispatch, because the handler may queue another event and
        // so move the list's storage. The index stays, since the next entry has slid into this
        // place.
        const AnimationEvent e = pending_[i].event;
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        fired_.push_back(e.functionName);
        AnimationEvents::Dispatch(*go, e);
        if (!Alive()) return;
    }
}

void Animator::ApplyBuiltinRootMotion() {
    Transform* t = GetTransform();
    if (!t) return;
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body && !body->IsKinematic() && lastDt_ > 0.0f) {
        const Vector3 v = body->Velocity();
        // A dynamic body is moved by its velocity, so the displacement is turned back into one.
        // The vertical part is kept, so that falling goes on. A clip velocity of 3.5 at speed 2
        // and a step of 0.02 moves 0.14, which gives 7.
        body->SetVelocity({deltaPosition_.x / lastDt_, v.y, deltaPosition_.z / lastDt_});
        if (!(deltaRotation_ == Quaternion::Identity)) body->SetRotation(deltaRotation_ * body->Rotation());
        return;
    }
    // Used without a body, with a kinematic one or when no time has passed; here the vertical part
    // of the displacement is applied too.
    t->SetPositionAndRotation(t->Position() + deltaPosition_, deltaRotation_ * t->Rotation());
}

// ---- IK -------------------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { ik_[Goal(goal)].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { ik_[Goal(goal)].rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // Stored within 0..1, so an IK hook may pass a value that has run over either end.
    ik_[Goal(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[Goal(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- Test overrides ---------------------------------------------------------------------------

void Animator::ForceTag(int layer, std::string_view tag) {
    if (!Desc() || layer < 0 || layer >= LayerCount()) return;
    // An empty tag removes the override, since readers treat an empty forcedTag as none.
    layers_[static_cast<size_t>(layer)].forcedTag = std::string(tag);
}

void Animator::ForceState(int layer, std::string_view state) {
    if (!Desc() || layer < 0 || layer >= LayerCount()) return;
    // The state starts first, then the hold is set. The hold stops only the transitions Step would
    // pick; Play and CrossFade still change the state.
    Play(state, layer);
    layers_[static_cast<size_t>(layer)].holdState = true;
}

void Animator::ReleaseForcedState(int layer) {
    if (!Desc() || layer < 0 || layer >= LayerCount()) return;
    layers_[static_cast<size_t>(layer)].holdState = false;
}

void Animator::FireEvent(const AnimationEvent& event, float delaySeconds) {
    // A delayed event is sent by a later Step; one without a delay reaches its handlers before
    // this call returns.
    if (delaySeconds > 0.0f) {
        pending_.push_back({event, delaySeconds});
        return;
    }
    fired_.push_back(event.functionName);
    if (GameObject* go = GetGameObject()) AnimationEvents::Dispatch(*go, event);
}

void Animator::InjectRootVelocity(const Vector3& velocity, float yawDegreesPerSecond) {
    // A second call replaces the earlier values instead of adding to them.
    injected_ = std::make_pair(velocity, yawDegreesPerSecond);
}

}  // namespace engine
