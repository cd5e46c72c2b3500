#pragma once
// Kind CastSkillAoe: a hero skill cast shows an effect where the hero stood and, 0.3 s
// later, hits every enemy (no distance limit) for a layered share of his attack.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/buffs/BuffAttr.h"

class BuffCastSkillAoeAttr : public BuffAttr {
    ENGINE_TYPE(BuffCastSkillAoeAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float DamageFactor = 0;
        std::string Effect;
        int32_t HitId = 0;
        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // The master's attack x the layered share, equipment included.
        int64_t GetDamage(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    // What a cast's delayed damage needs once the effect may have ended or been reused.
    struct Cast {
        engine::Ref<Creature> master;
        uint64_t masterUid = 0;
        BuffDeploy* deploy = nullptr;
        Param* params = nullptr;
        // The layers at the cast; the running use's layers are read instead while it lasts.
        int32_t layers = 0;
        Buff* buff = nullptr;
    };

    void AfterCastSkill(CharacterSkillData* skill) override;
    // The damage of one cast, with the layers of the running use when it is the cast's.
    void DoDamage(const Cast& cast);
    // Every enemy hit for the cast's damage at that layer count.
    static void Strike(const Cast& cast, int32_t layers);

private:
    // Alive as long as the object: late steps see whether it still exists.
    std::shared_ptr<BuffCastSkillAoeAttr*> _alive = std::make_shared<BuffCastSkillAoeAttr*>(this);
};
