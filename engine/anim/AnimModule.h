#pragma once
// The animators of one engine and the steps that run them: normal and unscaled
// animators in the Animators phase, physics-step animators in each fixed step
// before the simulation. Created on first use.

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

class AnimModule final : public EngineModule {
public:
    AnimModule();
    ~AnimModule() override;
    static AnimModule* Current();
    // The module when it exists (never creates one: for removals).
    static AnimModule* Existing();

    void Add(Animator* a);
    void Remove(Animator* a);
    const std::vector<Animator*>& Animators() const { return animators_; }

private:
    void Run(bool physicsStep);

    Engine* engine_ = nullptr;
    std::vector<Engine::HookId> hooks_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
