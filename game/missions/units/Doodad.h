#pragma once
// An area object summoned by a creature (a burning patch, a mine field): an enemy unit on
// its summoner's team that, every Interval seconds for the row's DoodadContTime, hits
// every creature its summoner may damage within Radius. It takes no damage itself and is
// ignored by area damage and automatic targeting.
//
//   MonsterFactory::CreateMonster(doodadId, master->TeamType, 1, MonsterIntensity::Normal, pos, master, false,
//                                 [atk](MonsterBase* unit) {
//                                     if (auto* d = dynamic_cast<Doodad*>(unit)) d->SetAtk(atk);
//                                 });
//
// A doodad without a live summoner logs an error and stays inert until removed.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterBase.h"

class Effect;

class Doodad : public MonsterBase {
    ENGINE_COMPONENT(Doodad, MonsterBase)
public:
    class Param : public Monster::Param {
        ENGINE_TYPE(Param, Monster::Param)
    public:
        // Seconds between damage rounds.
        float Interval = 1;
        // Radius of the damaged sphere around the doodad.
        float Radius = 0;
        // Effect shown where the doodad goes; empty for none.
        std::string DestroyEffect;
    };

    // Shown when the doodad goes; null when none is configured or it has not arrived.
    engine::Ref<Effect> _destroyEffect;
    // Game time at which the doodad ends.
    float _destroyTime = 0;
    // It has a summoner and works.
    bool IsStart = false;
    // Passed with every hit it deals (the row's DoodadHitId).
    int32_t HitId = 0;
    // Game time before which it deals no damage.
    float LastDamageTime = 0;
    engine::Ref<Creature> Creator;
    // Set by the summoner; 0 or less: the unit's own attack.
    int64_t _atk = 0;

    // The unit's parameters as a doodad's; null for another parameter class.
    Param* Params() const;
    void SetAtk(int64_t atk);

    void OnPreDestroy() override;
    void OnUpdate() override;
    int64_t GetAtk() override;
    void InitAlways(bool enableRigibody) override;
    // A doodad takes no damage: 0, nothing changes.
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;

    virtual void ProcessDameage();
    virtual DamageParam* GetDamageParam(Creature* enemy, EDamageType& type);
    virtual float GetDamageFactor(Creature* enemy);
    virtual void PlayDestroyEffect();
};
