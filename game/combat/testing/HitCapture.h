#pragma once
// A copy of every hit a creature takes, read at the end of the hit (after the damage is
// applied), for tests that check a hit's numbers rather than the recorder's lines; and the
// creature's hit-point share as each hit is reckoned, for the base damage of a hit.
//
//   HitCapture hits(enemy);                 // listens from now until it goes
//   ...
//   EXPECT_EQ(hits.entries[0].hurt, 120);

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/triggers/FightTriggerBase.h"

class HitCapture : public FightTriggerBase {
public:
    struct Entry {
        // The record itself (it goes back to its pool after the hit; only its pool state
        // may be read later).
        const DamageParam* record;
        EDamageType type;
        int32_t hitId;
        int64_t atk;
        float factor;
        int64_t hurt;
        bool crit;
        bool head;
        int32_t icon;
    };

    explicit HitCapture(Creature* creature) : creature_(creature) {
        if (creature) creature->BuffMgr()->GetFightTriggers().Add(this);
    }
    ~HitCapture() override {
        if (Creature* c = creature_.Get()) c->BuffMgr()->GetFightTriggers().Remove(this);
    }
    HitCapture(const HitCapture&) = delete;
    HitCapture& operator=(const HitCapture&) = delete;

    void AfterHitMe(Creature*, const engine::Vector3&, DamageParam* d, EDamageType type) override {
        entries.push_back({d, type, d->HitId, static_cast<int64_t>(d->AtkValue), d->DamageFactor(), d->HurtValue,
                           d->IsCirt, d->HitHead, d->HurtNumberIconItemId});
    }

    std::vector<Entry> entries;

private:
    engine::Ref<Creature> creature_;
};

// The creature's share of hit points as each hit's damage is reckoned (the damage formula
// relieves a hurt creature by it), to tell the base damage a captured hit had.
class HpShareAtHit : public FightTriggerBase {
public:
    explicit HpShareAtHit(Creature* creature) : creature_(creature) {
        creature->BuffMgr()->GetFightTriggers().Add(this);
    }
    ~HpShareAtHit() override {
        if (Creature* c = creature_.Get()) c->BuffMgr()->GetFightTriggers().Remove(this);
    }
    HpShareAtHit(const HpShareAtHit&) = delete;
    HpShareAtHit& operator=(const HpShareAtHit&) = delete;

    double OnCalcReduceDmgPercent(DamageParam*) override {
        shares.push_back(creature_->AttrMgr()->GetCurHpPresent());
        return 0;
    }
    // Attack x factor after the low hit-point relief of that share: what the reductions and
    // a critical factor work on.
    static double Base(const HitCapture::Entry& e, float share) {
        const double v = static_cast<double>(e.atk) * e.factor;
        const float relief = ((1.0f - share) / -0.02f) * 0.01f;
        return v + v * relief;
    }

    std::vector<float> shares;

private:
    engine::Ref<Creature> creature_;
};
