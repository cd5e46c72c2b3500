/*
 * Animates a line toward a fixed point and reports its arrival. Init stores both points and the
 * callback and prepares the line; OnUpdate moves the end, then either redraws or, on arrival, runs
 * the callback and destroys the component. Both points are copies, so the line does not follow
 * moving objects.
 */
#include "game/weapons/bullets/LineRendererChain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(LineRendererChain) {}

void LineRendererChain::Init(const Vector3& start, const Vector3& target, float velocity, std::function<void()> onHit) {
    HOTFIX(LineRendererChain, Init, start, target, velocity, onHit);
    _startPos = start;
    _targetPos = target;
    _velocity = velocity;
    _onHit = std::move(onHit);
    _endPos = start;
    engine::LineRenderer* line = GetGameObject()->GetComponentInChildren<engine::LineRenderer>();
    _lineRenderer = line;
    if (!line) {
        Dbg::LogError("LineRendererChain 的找不到LineRenderer:" + GetGameObject()->Name());
        return;
    }
    line->useWorldSpace = true;
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, start);
    line->SetPosition(1, start);
    // Set last, so OnUpdate stays idle until a line has been found and both its points are set.
    _inited = true;
}

void LineRendererChain::OnUpdate() {
    HOTFIX(LineRendererChain, OnUpdate);
    if (!_inited) return;
    _endPos = Vector3::Lerp(_endPos, _targetPos, engine::Time::DeltaTime() * _velocity);
    // 0.09 is 0.3 squared, which saves a square root. With an empty callback this branch is not
    // taken and the line goes on being drawn.
    if ((_endPos - _targetPos).SqrMagnitude() < 0.09f && _onHit) {
        // Taken out before it runs: the callback may destroy the object.
        std::function<void()> onHit = std::move(_onHit);
        _onHit = nullptr;
        // Tells after the call whether the callback has already destroyed this component.
        engine::Ref<LineRendererChain> self = this;
        onHit();
        if (self) engine::Object::Destroy(this);
        return;
    }
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    line->SetPosition(0, _startPos);
    line->SetPosition(1, _endPos);
}
