/*
 * Answers a skill cast with an area strike on all listed monsters, shown by an effect at the
 * caster's position. AfterCastSkill packs what the strike needs into a Cast and requests the
 * effect; once that exists, a 0.3 s delay leads to DoDamage, or straight to Strike if this object
 * is gone. The layer count is settled last, so layers gained during the delay can still count.
 * Strike relies on the Cast alone and checks the caster again before any damage.
 */
#include "game/buffs/effects/BuffCastSkillAoeAttr.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffCastSkillAoeAttr) { r.Nested<BuffCastSkillAoeAttr::Param>(); }
ENGINE_REGISTER(BuffCastSkillAoeAttr::Param) {
    r.Field("DamageFactor", &BuffCastSkillAoeAttr::Param::DamageFactor);
    r.Field("Effect", &BuffCastSkillAoeAttr::Param::Effect);
    r.Field("HitId", &BuffCastSkillAoeAttr::Param::HitId);
}

float BuffCastSkillAoeAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                bool noEquip) {
    HOTFIX(BuffCastSkillAoeAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

// Cuts off the fraction: attack 150 with a share of 0.75 gives 112, not 112.5. Without a master
// the damage is 0.
int64_t BuffCastSkillAoeAttr::Param::GetDamage(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffCastSkillAoeAttr::Param, GetDamage, buffDeploy, master, layerCount);
    if (!master) return 0;
    return engine::TruncToI64(static_cast<float>(master->GetAtkSource()) *
                              GetAddFactor(buffDeploy, master, layerCount, false));
}

std::string BuffCastSkillAoeAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffCastSkillAoeAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // The equipment always counts in this text.
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, false), 0)});
}

void BuffCastSkillAoeAttr::AfterCastSkill(CharacterSkillData* skill) {
    HOTFIX(BuffCastSkillAoeAttr, AfterCastSkill, skill);
    BuffAttr::AfterCastSkill(skill);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // Copied now, so the effect appears where the cast happened even if the hero has moved on by
    // the time it is ready.
    const engine::Vector3 at = master->GetTransform()->Position();
    // Freezes the caster, its id, the layers and the buff of this cast, because the delayed steps
    // may run after these have changed.
    const Cast cast{engine::Ref<Creature>(master),
                    master->UniqueId,
                    MasterBuff ? MasterBuff->Deploy : nullptr,
                    p,
                    Layers(),
                    MasterBuff};
    std::weak_ptr<BuffCastSkillAoeAttr*> alive = _alive;
    // The damage follows only an effect that could be made.
    EffectFactory::CreateEffect(
        p->Effect,
        [at, cast, alive](Effect* effect) {
            // Without an effect the delayed strike is never scheduled, so this cast deals no
            // damage.
            if (!engine::IsAlive(effect)) return;
            // Placed and activated before Play, so it does not start at its old position.
            effect->GetTransform()->SetPosition(at);
            effect->GetGameObject()->SetActive(true);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
            // The delay runs from the moment the effect is ready, not from the cast itself.
            engine::Tweens::DelayedCall(0.3f, [cast, alive] {
                // The object is asked for at the end of the delay, as it may be destroyed in
                // between; in that case the strike uses the layers stored at the cast.
                if (std::shared_ptr<BuffCastSkillAoeAttr*> self = alive.lock()) {
                    (*self)->DoDamage(cast);
                    return;
                }
                Strike(cast, cast.layers);
            });
        },
        false, std::nullopt, false);
}

void BuffCastSkillAoeAttr::DoDamage(const Cast& cast) {
    HOTFIX(BuffCastSkillAoeAttr, DoDamage, cast);
    Creature* master = cast.master.Get();
    // Read now: the use's layers while it still runs on this master, else those of the cast.
    int32_t layers = cast.layers;
    // Current layers count only if this object still serves the same running buff on the same
    // master. Cast with 2 layers and a third gained during the delay, it strikes with 3; if the
    // buff was removed meanwhile, it stays at 2.
    if (master && MasterBuff && MasterBuff == cast.buff && !MasterBuff->IsRemoved() && GetMaster() == master)
        layers = Layers();
    Strike(cast, layers);
}

// Static, so it can also run when the effect object no longer exists.
void BuffCastSkillAoeAttr::Strike(const Cast& cast, int32_t layers) {
    HOTFIX_STATIC(BuffCastSkillAoeAttr, Strike, cast, layers);
    Creature* master = cast.master.Get();
    // The id is compared besides the reference, so a creature object that now carries another id
    // is not taken for the caster.
    if (!master || master->UniqueId != cast.masterUid || !cast.params) return;
    // Worked out once before the loop, so each target is hit with the same amount, based on the
    // caster's attack at this moment.
    const int64_t damage = cast.params->GetDamage(cast.deploy, master, layers);
    const std::vector<MonsterBase*> enemies = MonsterBase::EntitySet.Find([](MonsterBase*) { return true; });
    // Held as references rather than plain pointers because one hit may destroy a unit further
    // down the list; such entries come back null and are skipped.
    std::vector<engine::Ref<MonsterBase>> targets(enemies.begin(), enemies.end());
    for (engine::Ref<MonsterBase>& ref : targets) {
        MonsterBase* unit = ref.Get();
        if (!unit) continue;
        unit->Hit(master, cast.params->HitId, engine::Vector3(), DamageParamPool::Create(1, damage, master),
                  EDamageType::BuffCommon);
    }
}
