#pragma once
// A thrown grenade: a creature of its own (on the enemy layer, immune to blasts) so the
// hero can shoot it down. Held in the hand until released; then it flies its arc, its
// fuse runs and its marker blinks; it explodes in the first frame at which it has landed
// and the fuse has run out, or at once when it dies (after the death blast of a grenade
// shot down).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"

class GrenadesDamageEffect;
class GrenadesData;
class GrenadesMgr;
class IHuman;
class UIMonsterGrenadesWarn;

class GrenadesEntity : public Creature {
    ENGINE_COMPONENT(GrenadesEntity, Creature)
public:
    GrenadesEntity();
    ~GrenadesEntity() override;

    engine::Vector3 StartThrowPos;
    // The arc's initial velocity; zero while no arc runs.
    engine::Vector3 MoveForce;
    float startThrowTime = 0;
    float MaxTime = 0;
    std::function<void()> OnThrowOverAction;

    // Stores the manager, the record and the thrower; puts the grenade on the enemy
    // layer, immune to area damage.
    void Init(GrenadesMgr* mgr, std::shared_ptr<GrenadesData> data, IHuman* chr);
    // The release: the fuse starts (bombTimeFix added), the marker, the warning circle
    // for an enemy's grenade, the rigid body spinning in flight.
    void ThrowOut(IHuman* master, int32_t beepSoundId, float bombTimeFix);
    // Starts an arc from the present position.
    void SetMoveForce(const engine::Vector3& force, float maxTime, std::function<void()> throwOverAction);
    // The landing report.
    void ThrowOver();
    // The blast of a grenade killed in flight: the hero's explosion around it.
    void DieToBoom();
    // The red warning circle, made on first use.
    UIMonsterGrenadesWarn* GrenadesWarn();
    // The manager is going away: the grenade no longer reports to it.
    void DetachManager() { _mgr = nullptr; }

    bool ThrownOut() const { return _bThrowOut; }
    bool Landed() const { return _bThrowOver; }
    float BombTime() const { return _bombTime; }
    GrenadesDamageEffect* DamageEffect() const { return _damageEffect.get(); }
    UIMonsterGrenadesWarn* GrenadesWarnIfMade() const { return _grenadesWarn.get(); }
    GrenadesData* Data() const { return _data.get(); }

    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void OnSelfPauseChange(bool b) override {}
    bool InMove() override { return false; }
    bool CanMove() override { return false; }
    bool CanTurn() override { return false; }
    void TurnToTarget(const engine::Vector3& lookToward) override {}
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override {}
    void OnEnterDie(EDamageType type) override;

private:
    // The thrower while its creature lives, else null.
    IHuman* LiveMaster() const;
    void ArcStep();
    void Bomb();
    // A grenade that goes without its blast stops holding its wave and its manager.
    void LeaveWithoutBlast();

    IHuman* _master = nullptr;
    engine::Ref<Creature> _masterCreature;
    std::unique_ptr<GrenadesDamageEffect> _damageEffect;
    bool _bThrowOver = false;
    bool _bThrowOut = false;
    float _bombTime = 0;
    std::shared_ptr<GrenadesData> _data;
    GrenadesMgr* _mgr = nullptr;
    std::unique_ptr<UIMonsterGrenadesWarn> _grenadesWarn;
    bool _bombed = false;
};
