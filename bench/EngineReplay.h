#pragma once
// The like-for-like bases' engine work: a fight's movers (the units' and the hero's roots)
// recorded over frames of the game's own run, then, with every game component switched
// off, placed frame by frame as recorded while the engine steps the same tree. The
// colliders, bodies, animators and bone nodes then do the engine's share of a game frame,
// and a base's time is what the frame costs without the game code.
//
//   MoverReplay replay = RecordWalk(kit, hero, units, 300);
//   SwitchOffGame();
//   for (auto _ : state) { replay.Play(); kit.Step(); }

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

// The engine's own components: transforms, colliders, bodies, animators, renderers,
// cameras and lights.
inline bool EngineOwn(const engine::Component* c) {
    const engine::TypeInfo& t = c->GetType();
    return t.IsA(engine::Transform::StaticType()) || t.IsA(engine::Collider::StaticType()) ||
           t.IsA(engine::Rigidbody::StaticType()) || t.IsA(engine::Animator::StaticType()) ||
           t.IsA(engine::Renderer::StaticType()) || t.IsA(engine::MeshFilter::StaticType()) ||
           t.IsA(engine::Camera::StaticType()) || t.IsA(engine::Light::StaticType());
}

// Every component that is not the engine's own is switched off.
inline void SwitchOffGame() {
    std::vector<engine::Component*> all;
    engine::GameObject::FindObjectsOfType(engine::Component::StaticType(), all, true);
    for (engine::Component* c : all)
        if (!EngineOwn(c)) c->SetEnabled(false);
}

class MoverReplay {
public:
    explicit MoverReplay(std::vector<engine::Transform*> movers) : movers_(std::move(movers)) {}

    // The movers' placement after one frame.
    void Record() {
        for (engine::Transform* t : movers_) placements_.push_back({t->Position(), t->Rotation()});
        ++frames_;
    }
    // The next recorded frame's placement, from the first again after the last.
    void Play() {
        if (frames_ == 0) return;
        const size_t at = (next_++ % frames_) * movers_.size();
        for (size_t i = 0; i < movers_.size(); ++i)
            movers_[i]->SetPositionAndRotation(placements_[at + i].position, placements_[at + i].rotation);
    }
    size_t Frames() const { return frames_; }

private:
    struct Placement {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<engine::Transform*> movers_;
    std::vector<Placement> placements_;
    size_t frames_ = 0;
    size_t next_ = 0;
};

// The hero's and the units' roots recorded over `frames` steps of the game's own run.
template <class Kit, class Hero, class Units>
MoverReplay RecordWalk(Kit& kit, Hero* hero, const Units& units, int frames) {
    std::vector<engine::Transform*> movers;
    if (hero) movers.push_back(hero->GetTransform());
    for (const auto& u : units)
        if (auto* m = u.Get()) movers.push_back(m->GetTransform());
    MoverReplay replay(std::move(movers));
    for (int i = 0; i < frames; ++i) {
        kit.Step();
        replay.Record();
    }
    return replay;
}
