#pragma once
// The aim line of an enemy skill, a component on an instance of a line resource: straight
// from its parent to the target, or a throwing arc from the creature to the ground under
// the target. Made asynchronously and handed over inactive; the owner activates it,
// points it every frame and destroys its object when done.
//
//   SkillRangeBase::Init(unit, unit->GetTransform(), path, [](SkillRangeBase* line) { ... });
//   line->SetTargetPos(useLine, target);

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Creature;
namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

class SkillRangeBase : public engine::Component {
    ENGINE_COMPONENT(SkillRangeBase, engine::Component)
public:
    static constexpr float ArcLift = 1.95f;
    static constexpr float SecondLift = 30.0f;
    static constexpr float ProbeLength = 100.0f;
    static constexpr float ArcStep = 0.125f;
    static constexpr float Gravity = 2.5f;

    // Loads rangeRes, instantiates it (one queued instance per frame), binds it under
    // transform and calls loacComplete with the inactive component. A resource that loads
    // nothing gives no callback.
    static void Init(Creature* master, engine::Transform* transform, const std::string& rangeRes,
                     std::function<void(SkillRangeBase*)> loacComplete);

    void SetTargetPos(bool useLine, const engine::Vector3& target);
    // Straight line in world space from the parent; the last point is the target.
    void SetLinePos(const engine::Vector3& target);
    // Landing arc in local space along the forward axis, to the ground under the target.
    // Fewer than 2 points: nothing is written.
    void SetParabolaLinePos(const engine::Vector3& target);
    // Raised arc in world space from 1.5 above the creature to 0.5 above the target.
    void SetParabolaLinePos2(const engine::Vector3& target);

    engine::LineRenderer* LineRenderer() const { return _lineRenderer.Get(); }

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<Creature> master;
    engine::Ref<engine::Transform> parent;
};
