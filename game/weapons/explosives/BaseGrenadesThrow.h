#pragma once
// The throw logic of a grenade: moves the thrown entity from the hand and reports its
// landing. A family chosen by the grenade row's ThrowType cell.

#include <functional>

#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class GrenadesData;
class GrenadesEntity;
class IHuman;
class Physics_Mgr;

class BaseGrenadesThrow {
    ENGINE_ROOT_TYPE(BaseGrenadesThrow)
public:
    static constexpr const char* Family = "BaseGrenadesThrow";

    virtual ~BaseGrenadesThrow() = default;

    // The landing report.
    std::function<void()> ThrowOverAction;
    // Nothing sets or runs it.
    std::function<void()> OnUpdateAction;
    IHuman* Master = nullptr;
    GrenadesData* ThrowData = nullptr;

    // Stores the thrower, the landing report and the record.
    virtual void Throw(IHuman* human, GrenadesData* data, std::function<void()> callBack);
    virtual void Update() {}
    virtual void SetThrowData() {}
    // Contact reports of the grenade's body: both report the landing.
    virtual void OnColliderDelay(const engine::ContactInfo& collision, Physics_Mgr* mgr);
    virtual void OnColliderEnterFootStep(const engine::ContactInfo& collision, Physics_Mgr* mgr);
};

// A ballistic arc at a fixed horizontal speed onto the ground under the target.
class ParabolaThrow : public BaseGrenadesThrow {
    ENGINE_TYPE(ParabolaThrow, BaseGrenadesThrow)
public:
    static constexpr float VX = 8;
    static constexpr float G = 5;

    void Throw(IHuman* human, GrenadesData* data, std::function<void()> callBack) override;
    // The initial velocity that lands the grenade on the ground under the target.
    engine::Vector3 GetThrowForce(IHuman* chr, GrenadesData* data, GrenadesEntity* entity);
    // The tutorial prompt after an enemy throw aimed at the hero.
    void GuideGrenades();
};
