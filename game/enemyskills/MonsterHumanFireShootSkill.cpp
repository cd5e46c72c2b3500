/*
 * Runs a timed burst through the base class's aimed-burst helpers and adds a sideways offset to
 * the flame. Cast starts the two timers, and Update feeds them with bShoot to UpdateAimedBurst,
 * whose callback starts the sweep. The sweep then runs on two chained tweens instead of Update,
 * and each tween step reaches the unit through RotateBody.
 */
#include "game/enemyskills/MonsterHumanFireShootSkill.h"

#include <memory>

#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/enemies/MonsterHumanFireShoot.h"

void MonsterHumanFireShootSkill::Init() {
    HOTFIX(MonsterHumanFireShootSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    InitBurstTimers(ShootTimer, p ? p->ShootTime : 0, WarnTimer, 0.99f);
    bShoot = false;
}

bool MonsterHumanFireShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanFireShootSkill, Cast, skillData);
    // The base cast comes first, so a refused cast never touches the timers.
    return MonsterHumanSkill::Cast(skillData) && CastAimedBurst(WarnTimer, ShootTimer);
}

void MonsterHumanFireShootSkill::Update() {
    HOTFIX(MonsterHumanFireShootSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    UpdateAimedBurst(WarnTimer, ShootTimer, bShoot, [this] {
        RotationMonster();
        if (auto* flame = dynamic_cast<MonsterHumanFireShoot*>(master.Get())) flame->AutoSetShootHight(true);
    });
}

void MonsterHumanFireShootSkill::RotationMonster() {
    HOTFIX(MonsterHumanFireShootSkill, RotationMonster);
    MonsterBase* unit = master.Get();
    const Param* p = Params();
    if (!unit || !p) return;
    const float half = p->Range * 0.5f;
    // Time for one of the two legs. With Range 60 and ShootTime 2.3, half is 30 and each leg takes
    // (2.3 - 0.3) * 0.5 = 1 s. The second leg covers the full 60 in that same time, twice the
    // distance of the first.
    const float sweep = (p->ShootTime - 0.3f) * 0.5f;
    // Shared by both legs, so the second starts from where the first ended. It lives on the heap
    // because the tweens outlast this call.
    auto value = std::make_shared<float>(0.0f);
    auto rotate = [self = Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId, value](float v) {
        *value = v;
        // Runs after RotationMonster has returned, so the skill is looked up through its handle on
        // every step.
        auto* s = static_cast<MonsterHumanFireShootSkill*>(self.Get());
        if (s && SameUnit(ref, uid)) s->RotateBody(v);
    };
    // The way back is created only on completion; two tweens running together would both write the
    // shared value.
    engine::Tweens::To([value] { return *value; }, rotate, half, sweep).OnComplete([value, rotate, half, sweep] {
        engine::Tweens::To([value] { return *value; }, rotate, -half, sweep);
    });
}

void MonsterHumanFireShootSkill::RotateBody(float offset) {
    HOTFIX(MonsterHumanFireShootSkill, RotateBody, offset);
    if (auto* flame = dynamic_cast<MonsterHumanFireShoot*>(master.Get())) flame->SetOffset(offset);
}

void MonsterHumanFireShootSkill::StopSkill() {
    HOTFIX(MonsterHumanFireShootSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    StopGuns();
    bShoot = false;
}

ENGINE_REGISTER(MonsterHumanFireShootSkill) { r.Nested<MonsterHumanFireShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanFireShootSkill::Param) {
    r.Field("ShootTime", &MonsterHumanFireShootSkill::Param::ShootTime);
    r.Field("Range", &MonsterHumanFireShootSkill::Param::Range);
}
