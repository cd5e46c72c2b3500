/*
 * Init casts the skill's master to a zombie once and keeps it in a Ref; after that, the derived
 * skills reach it through Zombie(), which gives null as soon as the unit is gone. Cast refuses
 * without a live zombie, so derived casts may use it right after a successful base cast. Delayed
 * work has to ask again.
 */
#include "game/enemyskills/MonsterZombieSkill.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterZombie.h"
#include "game/kernel/GameUtility.h"

void MonsterZombieSkill::Init() {
    HOTFIX(MonsterZombieSkill, Init);
    MonsterSkill::Init();
    zombie = dynamic_cast<MonsterZombie*>(master.Get());
    // The skill object stays in place after the log entry; Cast is what keeps it from running.
    if (!zombie) engine::Log::Error("配置错误的技能 " + std::string(GetType().Name()));
}

bool MonsterZombieSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterZombieSkill, Cast, skillData);
    MonsterBase* unit = master.Get();
    if (!unit || unit->InDie() || !Zombie()) {
        // StopSkill is virtual, so a refused cast also runs the derived stop with whatever sounds
        // or delayed calls it adds.
        StopSkill();
        return false;
    }
    return MonsterSkill::Cast(skillData);
}

void MonsterZombieSkill::StopSkill() {
    HOTFIX(MonsterZombieSkill, StopSkill);
    MonsterSkill::StopSkill();
}

void MonsterZombieSkill::OnDestroy() {
    HOTFIX(MonsterZombieSkill, OnDestroy);
    MonsterSkill::OnDestroy();
}

MonsterZombie* MonsterZombieSkill::Zombie() const {
    HOTFIX(MonsterZombieSkill, Zombie);
    MonsterZombie* z = zombie.Get();
    // A Ref can still hold an object that is no longer alive, so callers get null instead and need
    // just one test.
    return engine::IsAlive(z) ? z : nullptr;
}

ZombieActionMgr* MonsterZombieSkill::ZombieAnimator() const {
    HOTFIX(MonsterZombieSkill, ZombieAnimator);
    MonsterZombie* z = Zombie();
    return z ? z->AnimatorMgr() : nullptr;
}

engine::Vector3 MonsterZombieSkill::SlotPosition(CommonSlot slot) const {
    HOTFIX(MonsterZombieSkill, SlotPosition, slot);
    MonsterBase* unit = master.Get();
    // With no live unit the result is a default vector and not a real place; callers that put
    // something there should check the unit first.
    if (!engine::IsAlive(unit)) return {};
    if (engine::Transform* t = unit->GetCommonSlot(slot)) return t->Position();
    return unit->GetTransform()->Position();
}

void MonsterZombieSkill::PlayRandomSound(const std::vector<int32_t>& sounds) {
    HOTFIX(MonsterZombieSkill, PlayRandomSound, sounds);
    MonsterBase* unit = master.Get();
    if (!sounds.empty() && engine::IsAlive(unit)) unit->SfxMgr()->PlayRandomSound(sounds, false);
}

void MonsterZombieSkill::ShakeCamera(float seconds, float radius) {
    HOTFIX_STATIC(MonsterZombieSkill, ShakeCamera, seconds, radius);
    // The guard lets a row leave ShakeSec at 0 to have no shake.
    if (seconds > 0) GameUtility::ShakeScreenRandomCircle(seconds, radius);
}

ENGINE_REGISTER(MonsterZombieSkill) { r.Nested<MonsterZombieSkill::Param>(); }
ENGINE_REGISTER(MonsterZombieSkill::Param) {}
