/*
 * Throws a grenade at the aim circle an earlier skill left on the blackboard. Cast takes over the
 * circle, removes the aim line and hands the throw to the human, while Update flashes the circle
 * and sends the hero-side events during the cast. The grenade's explosion calls StopSkill, which
 * gives the circle back and ends the warning, so the clean-up is the same for a normal end and an
 * early stop.
 */
#include "game/enemyskills/MonsterHumanAimGrenadesSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemyskills/MonsterAimCircleSkill.h"
#include "game/enemyskills/SkillRangeBase.h"
#include "game/hero/IHuman.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/presentation/EffectFactory.h"

namespace {
constexpr const char* TintColor = "_TintColor";
}

void MonsterHumanAimGrenadesSkill::Init() {
    HOTFIX(MonsterHumanAimGrenadesSkill, Init);
    MonsterHumanSkill::Init();
}

bool MonsterHumanAimGrenadesSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanAimGrenadesSkill, Cast, skillData);
    // Tested before the base Cast, so a unit that is no human starts no cast. The StopSkill called
    // here is the override below, so it also ends a warning still showing.
    if (!MasterHuman) {
        StopSkill();
        return false;
    }
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    ShowAttackWarn();
    AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(master.Get());
    Effect* circle = board ? board->GetEffect(EBlackBoard::AimCircle) : nullptr;
    CircleEffect = circle;
    EffectRender = circle ? circle->GetGameObject()->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    cid = engine::Shader::PropertyToID(TintColor);
    SkillRangeBase* line = board ? board->GetValue<SkillRangeBase>(EBlackBoard::AimLine) : nullptr;
    Range = line;
    // The line only serves the aiming, so it is removed as the throw begins, even if no circle is
    // found.
    if (line) engine::Object::Destroy(line->GetGameObject());
    TargetColor = engine::Color::White;
    // Without a circle there is no point to throw at; the cast still reports success.
    if (!circle) return true;
    IHuman* human = Human();
    if (!human) return true;
    // The fixed id applies only when Param is missing; a row's own GrenadeId is passed on as it
    // stands.
    const int32_t grenadeId = Params() ? Params()->GrenadeId : 2901;
    MonsterBase* unit = master.Get();
    // The explosion ends the skill while the skill and its unit are still there.
    human->ThrowGrenades(grenadeId, circle->GetTransform()->Position(),
                         [self = Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId] {
                             if (MonsterSkill* s = self.Get(); s && SameUnit(ref, uid)) s->StopSkill();
                         });
    return true;
}

void MonsterHumanAimGrenadesSkill::Update() {
    HOTFIX(MonsterHumanAimGrenadesSkill, Update);
    MonsterHumanSkill::Update();
    // The base Update may have ended the cast, so the flash and the events are skipped outside
    // one.
    if (!InCast) return;
    UpdateEffectColor();
    if (MonsterBase* unit = master.Get()) {
        GameEventCenter::Send(GameEventName::FindAimCircle, unit);
        GameEventCenter::Send(GameEventName::AutoClickRollBtn, unit);
    }
}

void MonsterHumanAimGrenadesSkill::UpdateEffectColor() {
    HOTFIX(MonsterHumanAimGrenadesSkill, UpdateEffectColor);
    // The flash's timing and colours are kept in this skill's fields, while the stepping is shared
    // with the aim circle skill.
    MonsterAimCircleSkill::FlashCircle(EffectRender.Get(), cid, FlashPeriod, _nextEffectTime, CurEffectColor,
                                       TargetColor);
}

void MonsterHumanAimGrenadesSkill::StopSkill() {
    HOTFIX(MonsterHumanAimGrenadesSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    MonsterBase* unit = master.Get();
    AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(unit);
    // The references are cleared after the hand-back, so a second stop, such as an explosion after
    // an early end, does not hand the same circle back twice.
    if (Effect* circle = CircleEffect.Get()) {
        MonsterAimCircleSkill::HandBackCircle(board, circle, EffectRender.Get(), cid, engine::Color::Red);
        CircleEffect = nullptr;
        EffectRender = nullptr;
    }
    // Outside the circle test, because Cast shows the warning before it knows whether a circle
    // exists.
    MonsterAimCircleSkill::EndWarning(unit, board);
}

void MonsterHumanAimGrenadesSkill::OnEnterDie(EDamageType damageType) {
    HOTFIX(MonsterHumanAimGrenadesSkill, OnEnterDie, damageType);
    MonsterHumanSkill::OnEnterDie(damageType);
}

void MonsterHumanAimGrenadesSkill::OnDestroy() {
    HOTFIX(MonsterHumanAimGrenadesSkill, OnDestroy);
    MonsterHumanSkill::OnDestroy();
}

ENGINE_REGISTER(MonsterHumanAimGrenadesSkill) { r.Nested<MonsterHumanAimGrenadesSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanAimGrenadesSkill::Param) {
    r.Field("GrenadeId", &MonsterHumanAimGrenadesSkill::Param::GrenadeId);
}
