#pragma once
// The action logic of a grenade: the blast effect, the damage to every creature the
// thrower may damage in the blast radius, a buff per victim and the broken chunks. A
// family chosen by the grenade row's ActionType cell; each kind reads its own row table.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"

class Creature;
class DamageParam;
class GrenadesActionDeploy;
class GrenadesData;
class IHuman;

class BaseGrenadesAction {
    ENGINE_ROOT_TYPE(BaseGrenadesAction)
public:
    static constexpr const char* Family = "BaseGrenadesAction";

    virtual ~BaseGrenadesAction() = default;

    IHuman* Master = nullptr;
    // The hit reaction of the blast (0 without a row).
    int32_t HitId = 0;
    // Runs after the blast.
    std::function<void()> BombAction;

    virtual void SetGrenadesThrowData() {}
    virtual GrenadesActionDeploy* GetDeploy(int32_t id) = 0;
    virtual void AfterCalcDamage(float sumDamage, const std::vector<Creature*>& list, GrenadesData* data) {}

    // Takes the action row of the id; a missing row is logged and leaves no effect, hit
    // id 0 and no buff.
    void SetDeploy(int32_t id);
    // The blast of the grenade of data thrown by chr.
    void Action(IHuman* chr, GrenadesData* data);
    void PlayBombEffect(const std::string& path, const engine::Vector3& pos);
    // Hits every creature the thrower may damage around pos; returns them.
    std::vector<Creature*> OnBombAction(const engine::Vector3& pos, GrenadesData* data, float& sumDamage);
    // The pooled record of one victim's hit: the row's cover factors for a humanoid in
    // cover, times the grenade's damage factor.
    DamageParam* GetDamageParam(GrenadesData* data, Creature* victim, const engine::Vector3& bombPos,
                                const engine::Vector3& victimPos);

    GrenadesActionDeploy* Deploy() const { return _deploy; }

protected:
    GrenadesData* _data = nullptr;
    GrenadesActionDeploy* _deploy = nullptr;
};

// The plain explosion.
class NormalBoomAction : public BaseGrenadesAction {
    ENGINE_TYPE(NormalBoomAction, BaseGrenadesAction)
public:
    GrenadesActionDeploy* GetDeploy(int32_t id) override;
};

// An explosion that leaves an area object behind (none so far).
class DoodadGrenadesAction : public BaseGrenadesAction {
    ENGINE_TYPE(DoodadGrenadesAction, BaseGrenadesAction)
public:
    GrenadesActionDeploy* GetDeploy(int32_t id) override;
    void AfterCalcDamage(float sumDamage, const std::vector<Creature*>& list, GrenadesData* data) override;

private:
    void CreateDoodad();
};
