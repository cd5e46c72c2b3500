/*
 * Builds an aim line from a loaded resource and writes the points of its line renderer for a given
 * target. Init delivers the component later through a callback; the owner then passes targets to
 * SetTargetPos, which picks the straight line or the landing arc, while the raised arc has its own
 * entry. Every writer sets useWorldSpace first, because they share one renderer but not one
 * coordinate space, and fills the points the renderer already has without changing their number.
 */
#include "game/enemyskills/SkillRangeBase.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/Creature.h"

void SkillRangeBase::Init(Creature* master, engine::Transform* transform, const std::string& rangeRes,
                          std::function<void(SkillRangeBase*)> loacComplete) {
    HOTFIX_STATIC(SkillRangeBase, Init, master, transform, rangeRes, loacComplete);
    // The creature or the transform may be destroyed before the load ends, so the callbacks hold
    // Refs and not the raw pointers.
    engine::Ref<Creature> owner(master);
    engine::Ref<engine::Transform> root(transform);
    ResourcesDatabase::Load(rangeRes, [owner, root, done = std::move(loacComplete)](engine::AssetPtr asset) {
        if (!asset) return;
        ResourcesDatabase::InstantiateX(asset, [owner, root, done](engine::GameObject* go) {
            if (!go) return;
            engine::Transform* t = go->GetTransform();
            t->SetParent(root.Get(), false);
            t->SetLocalPosition(engine::Vector3::Zero);
            t->SetLocalScale(engine::Vector3::One);
            t->SetLocalRotation(engine::Quaternion::Identity);
            auto* range = go->AddComponent<SkillRangeBase>();
            range->master = owner;
            range->parent = root;
            range->_lineRenderer = go->GetComponentInChildren<engine::LineRenderer>(true);
            if (engine::LineRenderer* line = range->_lineRenderer.Get()) line->useWorldSpace = true;
            go->SetActive(false);
            if (done) done(range);
        });
    });
}

void SkillRangeBase::SetTargetPos(bool useLine, const engine::Vector3& target) {
    HOTFIX(SkillRangeBase, SetTargetPos, useLine, target);
    if (useLine) SetLinePos(target);
    else SetParabolaLinePos(target);
}

void SkillRangeBase::SetLinePos(const engine::Vector3& target) {
    HOTFIX(SkillRangeBase, SetLinePos, target);
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    line->useWorldSpace = true;
    engine::Transform* from = parent.Get();
    const engine::Vector3 start = from ? from->Position() : GetTransform()->Position();
    const int n = line->PositionCount();
    if (n < 1) return;
    line->SetPosition(0, start);
    // The fraction is (i + 1) / n so that the last point falls on the target. With 4 points they
    // lie at 0, 1/2, 3/4 and 1, which makes the first segment twice as long as the others.
    for (int i = 1; i < n; ++i)
        line->SetPosition(i, start + (target - start) * (static_cast<float>(i + 1) / static_cast<float>(n)));
}

void SkillRangeBase::SetParabolaLinePos(const engine::Vector3& target) {
    HOTFIX(SkillRangeBase, SetParabolaLinePos, target);
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    line->useWorldSpace = false;
    engine::RaycastHit hit;
    engine::Vector3 landing;
    if (engine::Physics::Raycast(target + engine::Vector3::Up * ArcLift, engine::Vector3::Down, &hit, ProbeLength,
                                 engine::Layers::ObstacleGround))
        landing = hit.point;
    // A zero landing stands for a missed probe, so a hit exactly at the origin is probed again
    // too. The second ray starts 30 above the target and can find ground lying above the first
    // start; if it misses as well, the arc runs to the world origin.
    if (landing == engine::Vector3::Zero) {
        landing = engine::Vector3::Zero;
        if (engine::Physics::Raycast(target + engine::Vector3::Up * SecondLift, engine::Vector3::Down, &hit,
                                     ProbeLength, engine::Layers::ObstacleGround))
            landing = hit.point;
    }
    Creature* owner = master.Get();
    const engine::Vector3 from = owner ? owner->GetTransform()->Position() : GetTransform()->Position();
    const float dx = landing.x - from.x;
    const float dz = landing.z - from.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    const float w = d * ArcStep;
    // k is solved so that the height at s = w equals landing.y - from.y. For a target 8 ahead on
    // level ground, w = 1 and k = (2.5 - 1.95) / 1 = 0.55. At zero distance k is 0, which avoids
    // dividing by w, and the points stay at ArcLift.
    const float k = w > 0 ? (Gravity * w * w - (from.y - landing.y + ArcLift)) / w : 0.0f;
    const int n = line->PositionCount();
    // The depth step divides by n - 1: a single point has no arc to draw.
    if (n < 2) return;
    for (int i = 0; i < n; ++i) {
        const float s = w * static_cast<float>(i) / static_cast<float>(n);
        const float height = k * s - Gravity * s * s + ArcLift;
        const float depth = d * static_cast<float>(i) / static_cast<float>(n - 1);
        // Local x stays 0, so the arc's direction comes from the facing of the object's transform;
        // the target decides its length and drop.
        line->SetPosition(i, engine::Vector3(0, height, depth));
    }
}

void SkillRangeBase::SetParabolaLinePos2(const engine::Vector3& target) {
    HOTFIX(SkillRangeBase, SetParabolaLinePos2, target);
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    line->useWorldSpace = true;
    Creature* owner = master.Get();
    const engine::Vector3 base = owner ? owner->GetTransform()->Position() : GetTransform()->Position();
    const engine::Vector3 start = base + engine::Vector3::Up * 1.5f;
    const engine::Vector3 end = target + engine::Vector3::Up * 0.5f;
    const int n = line->PositionCount();
    if (n < 1) return;
    line->SetPosition(0, start);
    for (int i = 1; i < n; ++i) {
        const float f = static_cast<float>(i + 1) / static_cast<float>(n);
        // The sine term peaks at 1.5 halfway: with 4 points, point 2 is raised by the full 1.5.
        const float bulge = 1.5f * std::sin(engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n));
        line->SetPosition(i, start + (end - start) * f + engine::Vector3::Up * bulge);
    }
}

ENGINE_REGISTER_COMPONENT(SkillRangeBase) {}
