/*
 * Fires a rocket at a circle that is already lying on the ground and flashes the circle until the
 * flight ends. Cast reads the circle and the line from the unit's blackboard, its only link to the
 * skill that laid them, so that skill has to run first. The bullet is delivered to a callback that
 * arms, aims and shoots it. Its BombEnd leads back to StopSkill, the one place where the circle is
 * handed back and the references are dropped.
 */
#include "game/enemyskills/MonsterAimRpgSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemyskills/MonsterAimCircleSkill.h"
#include "game/enemyskills/RocketSteps.h"
#include "game/enemyskills/SkillRangeBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterGrenadesWarn.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/bullets/BaseBullet.h"

namespace {
constexpr const char* TintColor = "_TintColor";
}

void MonsterAimRpgSkill::Init() {
    HOTFIX(MonsterAimRpgSkill, Init);
    MonsterSkill::Init();
    MonsterBase* unit = master.Get();
    ShootSlot = engine::IsAlive(unit) ? unit->GetGunSlot(GunType::Sniper) : nullptr;
}

bool MonsterAimRpgSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterAimRpgSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    MonsterBase* unit = master.Get();
    if (engine::IsAlive(unit)) unit->HudAtkWarn()->ShowWarn();
    AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(unit);
    ::Effect* circle = board ? board->GetEffect(EBlackBoard::AimCircle) : nullptr;
    CircleEffect = circle;
    EffectRender = circle ? circle->GetGameObject()->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    // The name is resolved once per cast, so the flash in each frame works with the id alone.
    cid = engine::Shader::PropertyToID(TintColor);
    SkillRangeBase* line = board ? board->GetValue<SkillRangeBase>(EBlackBoard::AimLine) : nullptr;
    Range = line;
    // The board's AimLine entry is not cleared here but by EndWarning in StopSkill.
    if (line) engine::Object::Destroy(line->GetGameObject());
    // With White as the target the first switch goes to red. CurEffectColor is not reset, so the
    // blend goes on from its last value.
    TargetColor = engine::Color::White;
    if (!circle) {
        // Nothing to aim at: the skill ends at once (the cool-down runs).
        StopSkill();
        return false;
    }
    // Comes last because the callback reads CircleEffect and stops the skill when there is no
    // bullet, so the references have to be set by then.
    LogicShootBullet();
    return true;
}

void MonsterAimRpgSkill::LogicShootBullet() {
    HOTFIX(MonsterAimRpgSkill, LogicShootBullet);
    const int32_t bulletId = Params() ? Params()->BulletId : 0;
    // The lambda captures nothing and gets the skill as an argument. The cast down to this class
    // holds because this is what was passed in.
    RocketSteps::Request(this, bulletId, [](MonsterSkill* s, MonsterBase* owner, BaseBullet* bullet) {
        auto* skill = static_cast<MonsterAimRpgSkill*>(s);
        if (!bullet) {
            skill->StopSkill();
            return;
        }
        MonsterBullet* rocket = RocketSteps::Arm(bullet, owner, skill->Params() ? skill->Params()->HpPer : 0);
        // The explosion (also when shot down) ends the skill while it and its unit are there.
        bullet->BombEnd = [self = skill->Handle(), ref = engine::Ref<MonsterBase>(owner), uid = owner->UniqueId] {
            // The rocket can outlive the skill and the unit, so both are held by references that
            // can turn null. The id noted at launch is compared as well, so that a unit object now
            // standing for another unit does not have its skill stopped.
            if (MonsterSkill* sk = self.Get(); sk && SameUnit(ref, uid)) sk->StopSkill();
        };
        engine::Transform* slot = skill->ShootSlot.Get();
        // Without a sniper slot the rocket starts at the unit's own position.
        const engine::Vector3 from = slot ? slot->Position() : owner->GetTransform()->Position();
        ::Effect* circle = skill->CircleEffect.Get();
        // Target minus start, not normalised: a circle at (10, 0, 0) and a start at (2, 1, 0) give
        // (8, -1, 0). If the circle has gone in the meantime, the rocket flies straight ahead.
        const engine::Vector3 toward = circle ? circle->GetTransform()->Position() - from
                                              : owner->GetTransform()->Forward();
        const float factor = skill->deploy ? skill->deploy->DamageFactor : 0;
        // Set before the shot, so the rocket is already on its layer when it starts to move.
        RocketSteps::SetLayer(bullet, engine::Layers::MonsterBullet);
        bullet->Shoot(from, toward, factor);
        rocket->GrenadesWarn()->Show(bullet->GetBulletHead());
        if (AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(owner))
            board->SetValue(EBlackBoard::RpgBullet, bullet);
    });
}

void MonsterAimRpgSkill::Update() {
    HOTFIX(MonsterAimRpgSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    UpdateEffectColor();
    if (MonsterBase* unit = master.Get()) GameEventCenter::Send(GameEventName::AutoClickRollBtn, unit);
}

void MonsterAimRpgSkill::UpdateEffectColor() {
    HOTFIX(MonsterAimRpgSkill, UpdateEffectColor);
    // A FlashPeriod of 0.05 switches the target colour at most 20 times a second.
    MonsterAimCircleSkill::FlashCircle(EffectRender.Get(), cid, FlashPeriod, _nextEffectTime, CurEffectColor,
                                       TargetColor);
}

void MonsterAimRpgSkill::StopSkill() {
    HOTFIX(MonsterAimRpgSkill, StopSkill);
    MonsterSkill::StopSkill();
    MonsterBase* unit = master.Get();
    AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(unit);
    if (::Effect* circle = CircleEffect.Get()) {
        if (board) board->SetValue(EBlackBoard::RpgBullet, static_cast<const engine::Object*>(nullptr));
        MonsterAimCircleSkill::HandBackCircle(board, circle, EffectRender.Get(), cid, engine::Color::Red);
        // Both references are dropped so that a second stop, such as BombEnd after an earlier one,
        // does not hand back the same circle twice.
        CircleEffect = nullptr;
        EffectRender = nullptr;
    }
    if (SkillRangeBase* line = Range.Get()) engine::Object::Destroy(line->GetGameObject());
    Range = nullptr;
    // Stands outside the circle test, so a cast that found no circle ends the warning too.
    MonsterAimCircleSkill::EndWarning(unit, board);
}

void MonsterAimRpgSkill::OnDestroy() {
    HOTFIX(MonsterAimRpgSkill, OnDestroy);
    MonsterSkill::OnDestroy();
}

ENGINE_REGISTER(MonsterAimRpgSkill) { r.Nested<MonsterAimRpgSkill::Param>(); }
ENGINE_REGISTER(MonsterAimRpgSkill::Param) {
    r.Field("BulletId", &MonsterAimRpgSkill::Param::BulletId);
    r.Field("HpPer", &MonsterAimRpgSkill::Param::HpPer);
}
