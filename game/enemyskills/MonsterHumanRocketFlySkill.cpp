/*
 * Does all its work in Cast: it turns gravity off, starts a height tween and leaves the ending to
 * the tween's completion callback. There is no Update override, so the tween alone carries the
 * lift.
 */
#include "game/enemyskills/MonsterHumanRocketFlySkill.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"

void MonsterHumanRocketFlySkill::Init() {
    HOTFIX(MonsterHumanRocketFlySkill, Init);
    MonsterHumanSkill::Init();
}

bool MonsterHumanRocketFlySkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanRocketFlySkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    MonsterBase* unit = master.Get();
    std::ostringstream height;
    height << unit->BornExtraHeight;
    // A trace of every lift, not a failure: it goes to the normal log.
    Dbg::Log("放技能: " + height.str());
    // Gravity goes off before the tween starts; otherwise physics would pull the body down against
    // the heights the tween writes.
    if (ThirdPersonController* c = Human()->ActionController()) {
        if (engine::Rigidbody* body = c->RigidBody()) body->SetUseGravity(false);
    }
    // The lift holds the unit weakly: it stops moving it once the unit is pooled or gone.
    const engine::Ref<MonsterBase> ref(unit);
    // The id is taken at cast time. A pooled unit can come back as the same object, where the
    // reference alone would still match.
    const uint64_t uid = unit->UniqueId;
    // The tween starts from the unit's present height. The 0 for a lost unit moves nothing,
    // because the setter makes the same check.
    engine::Tweens::To([ref, uid] { return SameUnit(ref, uid) ? ref.Get()->GetTransform()->Position().y : 0.0f; },
                       [ref, uid](float y) {
                           if (!SameUnit(ref, uid)) return;
                           engine::Transform* t = ref.Get()->GetTransform();
                           // The position is read afresh at each step and only y is replaced, so
                           // sideways movement during the lift is kept. From y 2 to a
                           // BornExtraHeight of 10, InOutQuad passes y 6 at 0.75 s.
                           engine::Vector3 pos = t->Position();
                           pos.y = y;
                           t->SetPosition(pos);
                       },
                       unit->BornExtraHeight, LiftTime)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self = Handle()] {
            if (MonsterSkill* s = self.Get()) s->StopSkill();
        });
    return true;
}

ENGINE_REGISTER(MonsterHumanRocketFlySkill) { r.Nested<MonsterHumanRocketFlySkill::Param>(); }
ENGINE_REGISTER(MonsterHumanRocketFlySkill::Param) {}
