#pragma once
// A copy of every hit a creature takes, read at the end of the hit (after the damage is
// applied), for tests that check a hit's numbers rather than the recorder's lines.
//
//   HitCapture hits(enemy);                 // listens from now until it goes
//   ...
//   EXPECT_EQ(hits.entries[0].hurt, 120);

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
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
