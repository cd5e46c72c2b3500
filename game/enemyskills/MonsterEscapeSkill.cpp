/*
 * Takes the unit out of the battle within Cast itself: the wave is told first, then the unit is
 * killed, and a delayed call ends the skill.
 */
#include "game/enemyskills/MonsterEscapeSkill.h"

#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterBase.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

bool MonsterEscapeSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterEscapeSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    // Without a wave manager or a current wave the escape goes uncounted, but the unit still dies
    // below.
    if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr())
        if (MissionWaveRoot* wave = waves->CurWave) wave->EnemyEscape();
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit)) {
        // The escape may already be counted, so the cast reports success even though no unit is
        // left to kill.
        StopSkill();
        return true;
    }
    unit->HitMgr()->DirectDie(EDamageType::EnemyEscape, false);
    // The stop reaches neither a destroyed skill nor a unit pooled and spawned again.
    engine::Tweens::DelayedCall(StopDelay,
                                [self = Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId] {
                                    MonsterSkill* s = self.Get();
                                    if (s && SameUnit(ref, uid)) s->StopSkill();
                                });
    return true;
}

ENGINE_REGISTER(MonsterEscapeSkill) { r.Nested<MonsterEscapeSkill::Param>(); }
ENGINE_REGISTER(MonsterEscapeSkill::Param) {}
