#pragma once
// Kind SummonAirBomb: while the humanoid carrier fights, a strike of Count missiles on
// randomly drawn enemies every Interval seconds (checked at most once a second). The
// missiles of a strike start 0.5 s apart, each on its target's position at that moment;
// the carrier's attack x the layered DamageFactor per missile. The count kind shares the
// strike and draws one missile per layer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/kernel/RelayInterval.h"

class MonsterBase;

class BuffSummonAirBombAttr : public BuffAttr {
    ENGINE_TYPE(BuffSummonAirBombAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t Count = 0;
        float Interval = 0;
        float Radius = 0;
        std::string Missile;
        float BornY = 0;
        float DamageFactor = 0;
        std::string BombEffect;
        int32_t HitId = 0;

        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // GetDamageFactor (equipment included) x the carrier's attack, cut toward 0.
        int64_t GetDamageValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // desc with {0} = Interval, {1} = Count, {2} = percent of GetDamageFactor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    // One missile of a strike: what it loads and how it blasts.
    struct Shot {
        std::string missile;
        std::string bombEffect;
        int32_t hitId = 0;
        float radius = 0;
        float bornY = 0;
    };

    void OnUpdate() override;
    void SummonAirBomb(std::vector<MonsterBase*> enemies);
    // The i-th missile of the strike on e, started on the carrier.
    void DoSummon(MonsterBase* e, int32_t i);

    // The humanoid carrier in fight, with its interval passed; false otherwise.
    static bool StrikeDue(Creature* master, RelayInterval& interval);
    // Living enemies the carrier may damage (not parked, not dying).
    static std::vector<MonsterBase*> Enemies(Creature* master);
    // n targets drawn from enemies: each drawn one leaves the list while more than one remains.
    static std::vector<MonsterBase*> DrawTargets(std::vector<MonsterBase*> enemies, int32_t n);
    // Waits i x 0.5 s on the carrier, then drops shot on the target with damage().
    static void StartShot(Creature* master, MonsterBase* target, int32_t i, const Shot& shot,
                          std::function<int64_t()> damage);

protected:
    // The missile count of a strike.
    virtual int32_t StrikeCount();
    // The damage of one missile, read when it starts, for the layers of the strike.
    virtual std::function<int64_t()> DamageReader();
    virtual bool ReadShot(Shot& shot, float& interval);
    // The two kinds' readers over their own Param types (same fields, unrelated classes).
    template <class P>
    std::function<int64_t()> DamageReaderOf(P* p) {
        if (!p) return [] { return int64_t{0}; };
        BuffDeploy* row = MasterBuff ? MasterBuff->Deploy : nullptr;
        engine::Ref<Creature> master(GetMaster());
        const int32_t layers = Layers();
        return [copy = *p, row, master, layers]() mutable { return copy.GetDamageValue(row, master.Get(), layers); };
    }
    template <class P>
    static bool ReadShotOf(const P* p, Shot& shot, float& interval) {
        if (!p) return false;
        shot = Shot{p->Missile, p->BombEffect, p->HitId, p->Radius, p->BornY};
        interval = p->Interval;
        return true;
    }

    RelayInterval _interval{1.0f};
    float _nextSummonTime = 0;
};
