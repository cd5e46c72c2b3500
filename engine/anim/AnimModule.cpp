/*
 * Steps the animators of one engine from two hooks that both end in Run, one for each frame's
 * Animators phase and one for each fixed step. The two runs share one list and split it by each
 * animator's update mode, so an animator is stepped by one of them only. Animators enter the list
 * through Add when enabled and leave it through Remove when disabled.
 */
#include "engine/anim/AnimModule.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Between the components' fixed steps (0) and the simulation (100).
constexpr int PhysicsAnimatorPriority = HookPriority::Components + 50;
}  // namespace

AnimModule::AnimModule() {
    engine_ = Engine::Current();
    // Without a current engine the module has no hooks, and nothing calls Run.
    if (!engine_) return;
    hooks_.push_back(engine_->AddHook(Phase::Animators, 0, [this] { Run(false); }));
    hooks_.push_back(engine_->AddHook(Phase::FixedStep, PhysicsAnimatorPriority, [this] { Run(true); }));
}

// The hooks capture this, so they must be gone before the module is.
AnimModule::~AnimModule() {
    if (engine_)
        for (Engine::HookId id : hooks_) engine_->RemoveHook(id);
}

AnimModule* AnimModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->Module<AnimModule>() : nullptr;
}

AnimModule* AnimModule::Existing() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<AnimModule>() : nullptr;
}

void AnimModule::Add(Animator* a) {
    // A second Add of the same animator is ignored; otherwise it would be stepped twice in a run.
    if (a && std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimModule::Remove(Animator* a) { std::erase(animators_, a); }

void AnimModule::Run(bool physicsStep) {
    // A copy: events and root-motion handlers may enable, disable or destroy animators.
    ScratchList<Animator*> held;
    std::vector<Animator*>& list = *held;
    list.assign(animators_.begin(), animators_.end());
    for (Animator* a : list) {
        // An earlier animator's step may have removed this one, and the pointer may then dangle,
        // so it is looked up by address before it is dereferenced. One added during the run waits
        // for the next run.
        if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
        const bool physics = a->updateMode == AnimatorUpdateMode::AnimatePhysics;
        if (physics != physicsStep) continue;
        float dt = 0.0f;
        if (physics) dt = Time::FixedDeltaTime();
        else if (a->updateMode == AnimatorUpdateMode::UnscaledTime) dt = Time::UnscaledDeltaTime();
        else dt = Time::DeltaTime();
        a->Step(dt);
    }
}

}  // namespace engine
