#pragma once
// A line that grows from a start point toward a target point and runs a callback once
// when it arrives (within 0.3); then the component removes itself, leaving the object
// and its line as they are. Not a bullet: whoever adds it does the damage in the callback.
//
//   auto* chain = lineEffect->AddComponent<LineRendererChain>();
//   chain->Init(from, enemyCenter, 10, [=] { /* strike the enemy */ });
//
// Each frame the moving end closes frame time x velocity of the remaining distance.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

class LineRendererChain : public engine::Component {
    ENGINE_COMPONENT(LineRendererChain, engine::Component)
public:
    // Without a line in the object or its children the chain stays inert (logged).
    void Init(const engine::Vector3& start, const engine::Vector3& target, float velocity, std::function<void()> onHit);

    bool Inited() const { return _inited; }
    const engine::Vector3& EndPos() const { return _endPos; }
    engine::LineRenderer* Line() const { return _lineRenderer.Get(); }

    void OnUpdate() override;

private:
    engine::Ref<engine::LineRenderer> _lineRenderer;
    bool _inited = false;
    engine::Vector3 _targetPos;
    engine::Vector3 _startPos;
    float _velocity = 0;
    engine::Vector3 _endPos;
    std::function<void()> _onHit;
};
