/*
 * Marks a spot on the ground for a later attack. The cast fixes a ground point and asks for a
 * circle and a line, which arrive through callbacks and are then published on the unit's
 * blackboard. The update moves both towards the hero until the timer runs out. A normal stop
 * removes the line but leaves the circle for the skill that follows, while the unit's death
 * removes both. The static helpers let that later skill flash the circle, hand it back and end the
 * warning.
 */
#include "game/enemyskills/MonsterAimCircleSkill.h"

#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/SkillRangeBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

AIBlackBoard* MonsterAimCircleSkill::BlackBoardOf(MonsterBase* unit) {
    HOTFIX_STATIC(MonsterAimCircleSkill, BlackBoardOf, unit);
    ::MonsterAiMgr* ai = engine::IsAlive(unit) ? unit->AiMgr() : nullptr;
    // The pointer leads into the AI manager, so it must not outlive that manager; the callers
    // fetch it again in each method instead of storing it.
    return ai ? &ai->BlackBorad : nullptr;
}

// The caller keeps nextTime, current and target between frames, so each skill flashes at its own
// pace. period must be above zero because the frame time is divided by it.
void MonsterAimCircleSkill::FlashCircle(engine::Renderer* render, int32_t cid, float period, float& nextTime,
                                        engine::Color& current, engine::Color& target) {
    HOTFIX_STATIC(MonsterAimCircleSkill, FlashCircle, render, cid, period, nextTime, current, target);
    if (!render) return;
    const float now = engine::Time::GameTime();
    if (now > nextTime) {
        nextTime = now + period;
        target = target == engine::Color::Red ? engine::Color::White : engine::Color::Red;
    }
    // The share of the remaining way covered is frame time over period: 0.02 s with a period of
    // 0.05 gives 0.4. A frame of 0.05 s or longer is clamped to 1 and lands on the target colour
    // instead of overshooting it.
    current = engine::Color::Lerp(current, target, engine::Mathf::Clamp01(engine::Time::DeltaTime() / period));
    if (auto material = render->GetMaterial()) material->SetColor(cid, current);
}

void MonsterAimCircleSkill::HandBackCircle(AIBlackBoard* board, ::Effect* circle, engine::Renderer* render, int32_t cid,
                                           const engine::Color& endColor) {
    HOTFIX_STATIC(MonsterAimCircleSkill, HandBackCircle, board, circle, render, cid, endColor);
    if (!circle) return;
    // Done before the effect is given up, because the flash leaves the material at whatever blend
    // it had reached. Without a renderer only the colour is skipped; the circle still goes back.
    if (render)
        if (auto material = render->GetMaterial()) material->SetColor(cid, endColor);
    if (board && board->GetEffect(EBlackBoard::AimCircle) == circle)
        board->SetValue(EBlackBoard::AimCircle, static_cast<const engine::Object*>(nullptr));
    EffectFactory::DestroyEffect(circle, 0);
}

void MonsterAimCircleSkill::EndWarning(MonsterBase* unit, AIBlackBoard* board) {
    HOTFIX_STATIC(MonsterAimCircleSkill, EndWarning, unit, board);
    if (!engine::IsAlive(unit)) return;
    // The id is read from the board because the warning was started by another skill object, whose
    // TipsId is not at hand here. Without a board 0 is sent, which is below the first id given
    // out.
    GameEventCenter::Send(GameEventName::GrenadesEndWarning, board ? board->GetInt(EBlackBoard::GrenadesTipsId) : 0);
    if (board) board->SetValue(EBlackBoard::AimLine, static_cast<const engine::Object*>(nullptr));
}

AIBlackBoard* MonsterAimCircleSkill::BlackBoard() const {
    HOTFIX(MonsterAimCircleSkill, BlackBoard);
    return BlackBoardOf(master.Get());
}

engine::Vector3 MonsterAimCircleSkill::GroundUnder(const engine::Vector3& pos) {
    HOTFIX_STATIC(MonsterAimCircleSkill, GroundUnder, pos);
    return GameUtility::GetGroundPos(pos, 10.0f, true);
}

void MonsterAimCircleSkill::UpdateInSelfPause() {
    HOTFIX(MonsterAimCircleSkill, UpdateInSelfPause);
    if (InCast) EndTime.UpdateInPause();
}

void MonsterAimCircleSkill::Init() {
    HOTFIX(MonsterAimCircleSkill, Init);
    MonsterSkill::Init();
    Param* p = Params();
    EndTime = DelayTimer(p ? p->EndTime : 0);
    // The row's shared parameters: a circle that does not follow has no follow rate.
    if (p && !p->Follow) p->FollowSpeed = 0;
}

bool MonsterAimCircleSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterAimCircleSkill, Cast, skillData);
    MonsterSkill::Cast(skillData);
    // Requested after the base cast, because OnCircleArrived gives back a circle that arrives
    // while InCast is false.
    CreateEffect();
    MonsterBase* unit = master.Get();
    Creature* hero = unit ? unit->GetMaxhatredEnemy() : nullptr;
    // hero can only be set when unit is, so unit needs no test of its own here.
    if (Params() && Params()->bRotation && hero)
        unit->TurnToTargetImmediate(hero->Center() - unit->GetTransform()->Position());
    return true;
}

void MonsterAimCircleSkill::CreateEffect() {
    HOTFIX(MonsterAimCircleSkill, CreateEffect);
    MonsterBase* unit = master.Get();
    if (!unit) return;
    Creature* hero = unit->GetMaxhatredEnemy();
    // Fixed at the cast: both arrival callbacks use this point, however far the hero has moved by
    // then. Without an enemy the circle is laid under the unit itself.
    WarnPos = GroundUnder(hero ? hero->GetTransform()->Position() : unit->GetTransform()->Position());
    // The callback holds a handle instead of this, so a skill that is gone when the effect arrives
    // reads as null. The effect then has no owner and is destroyed on the spot. The line's
    // callback below works the same way.
    EffectFactory::CreateEffect(FootWarningCircle, [self = Handle()](::Effect* effect) {
        auto* skill = static_cast<MonsterAimCircleSkill*>(self.Get());
        if (!skill) {
            if (effect) EffectFactory::DestroyEffect(effect, 0);
            return;
        }
        skill->OnCircleArrived(effect);
    });
    // The line of an earlier cast goes first, as its reference would be overwritten when the new
    // line arrives.
    DestroyRange();
    SkillRangeBase::Init(unit, GetRangeParent(), RangeLinePath, [self = Handle()](SkillRangeBase* line) {
        auto* skill = static_cast<MonsterAimCircleSkill*>(self.Get());
        if (!skill) {
            if (line) engine::Object::Destroy(line->GetGameObject());
            return;
        }
        skill->OnLineArrived(line);
    });
    // The counter is shared by all skills of this class, so each cast gets its own id and an end
    // message can name the warning it closes.
    TipsId = ++TipsRuntimeId;
    if (AIBlackBoard* board = BlackBoard()) board->SetValue(EBlackBoard::GrenadesTipsId, TipsId);
    const float radius = Params() ? Params()->Radius : 0;
    // Receivers must unpack the values in this order and with these exact types: Vector3, float,
    // int32_t. std::any does not convert between types.
    GameEventCenter::Send(GameEventName::GrenadesStartWarning, std::vector<std::any>{WarnPos, radius, TipsId});
}

void MonsterAimCircleSkill::OnCircleArrived(::Effect* effect) {
    HOTFIX(MonsterAimCircleSkill, OnCircleArrived, effect);
    if (!effect) return;
    // The cast can end while the effect is still on its way. Nothing else refers to the effect
    // yet, so it has to be given back here.
    if (!InCast) {
        EffectFactory::DestroyEffect(effect, 0);
        return;
    }
    Effect = effect;
    effect->Play(nullptr, true);
    // The lift keeps the circle just above the ground: a ground height of 2 puts it at 2.08.
    effect->GetTransform()->SetPosition(WarnPos + engine::Vector3::Up * CircleLift);
    const float radius = Params() ? Params()->Radius : 0;
    effect->GetTransform()->SetLocalScale(engine::Vector3(radius, radius, radius));
    if (AIBlackBoard* board = BlackBoard()) {
        board->SetEffect(EBlackBoard::AimCircle, effect);
        board->SetValue(EBlackBoard::Follow, Params() && Params()->Follow);
    }
    // Started here and not in Cast, so the wait for the effect does not shorten the aiming time.
    EndTime.Reset();
    EndTime.Start();
    MonsterBase* unit = master.Get();
    if (UIMonsterHudIcon* icon = engine::IsAlive(unit) ? unit->HudIcon() : nullptr)
        icon->ShowSkillTime(EndTime._intervalTime, engine::Color::Red);
}

void MonsterAimCircleSkill::OnLineArrived(SkillRangeBase* line) {
    HOTFIX(MonsterAimCircleSkill, OnLineArrived, line);
    if (!line) return;
    MonsterBase* unit = master.Get();
    if (!InCast && (!unit || unit->InDie())) {
        engine::Object::Destroy(line->GetGameObject());
        return;
    }
    range = line;
    line->GetGameObject()->SetActive(true);
    line->SetTargetPos(Params() && Params()->useLine, WarnPos);
    if (AIBlackBoard* board = BlackBoard()) board->SetValue(EBlackBoard::AimLine, line);
}

void MonsterAimCircleSkill::Update() {
    HOTFIX(MonsterAimCircleSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    MonsterBase* unit = master.Get();
    if (!unit) return;
    const Param* p = Params();
    Creature* hero = unit->GetMaxhatredEnemy();
    if (EndTime.IsEnd()) {
        // The method goes on after the stop, so the turn and the event at the end still run in
        // this frame.
        StopSkill();
    } else if (::Effect* circle = Effect.Get(); circle && EndTime.IsStarting() && hero) {
        // The goal carries the lift too; otherwise the blend would pull the circle down to the
        // bare ground.
        const engine::Vector3 goal = GroundUnder(hero->GetTransform()->Position()) + engine::Vector3::Up * CircleLift;
        engine::Transform* t = circle->GetTransform();
        // FollowSpeed 2 and a 0.02 s frame give a weight of 0.04, so the circle covers 4% of the
        // remaining distance and slows down as it gets near. Init sets the rate to 0 for a circle
        // that does not follow, which makes the weight 0 and keeps it in place.
        const float weight = engine::Time::DeltaTime() * (p ? p->FollowSpeed : 0);
        const engine::Vector3 pos = engine::Vector3::Lerp(t->Position(), goal, weight);
        t->SetPosition(pos);
        // The line gets the blended position and not the goal, so that it keeps ending at the
        // circle.
        if (SkillRangeBase* line = range.Get()) line->SetTargetPos(p && p->useLine, pos);
        unit->TurnToTargetImmediate(pos - unit->GetTransform()->Position());
    }
    // Comes after the turn towards the circle and therefore wins over it when bRotation is set. It
    // also works before the circle has arrived.
    if (p && p->bRotation && hero) unit->TurnToTargetImmediate(hero->Center() - unit->GetTransform()->Position());
    GameEventCenter::Send(GameEventName::FindAimCircle, unit);
}

// Effect keeps its reference here, so OnEnterDie can still find a circle that was left lying after
// the stop.
void MonsterAimCircleSkill::StopSkill() {
    HOTFIX(MonsterAimCircleSkill, StopSkill);
    MonsterSkill::StopSkill();
    AIBlackBoard* board = BlackBoard();
    if (range.Get()) {
        // The entry is cleared before the line is destroyed, so the board does not keep pointing
        // at it.
        if (board) board->SetValue(EBlackBoard::AimLine, static_cast<const engine::Object*>(nullptr));
        DestroyRange();
    }
    if (board) board->SetValue(EBlackBoard::Follow, false);
}

void MonsterAimCircleSkill::OnEnterDie(EDamageType damageType) {
    HOTFIX(MonsterAimCircleSkill, OnEnterDie, damageType);
    MonsterSkill::OnEnterDie(damageType);
    AIBlackBoard* board = BlackBoard();
    // A dying unit casts no next skill to collect the circle, so it is removed here even when the
    // cast has already ended.
    if (::Effect* circle = Effect.Get()) {
        EffectFactory::DestroyEffect(circle, 0);
        Effect = nullptr;
        if (board) board->SetValue(EBlackBoard::AimCircle, static_cast<const engine::Object*>(nullptr));
    }
    if (range.Get()) {
        if (board) board->SetValue(EBlackBoard::AimLine, static_cast<const engine::Object*>(nullptr));
        DestroyRange();
    }
    // Uses the skill's own TipsId, so the message does not depend on a blackboard. A skill that
    // was never cast sends 0.
    GameEventCenter::Send(GameEventName::GrenadesEndWarning, TipsId);
}

void MonsterAimCircleSkill::OnDestroy() {
    HOTFIX(MonsterAimCircleSkill, OnDestroy);
    MonsterSkill::OnDestroy();
}

engine::Transform* MonsterAimCircleSkill::GetRangeParent() {
    HOTFIX(MonsterAimCircleSkill, GetRangeParent);
    MonsterBase* unit = master.Get();
    return unit ? unit->GetTransform() : nullptr;
}

void MonsterAimCircleSkill::DestroyRange() {
    HOTFIX(MonsterAimCircleSkill, DestroyRange);
    // Without a line only the reference is reset, which is why CreateEffect can call this without
    // a test.
    if (SkillRangeBase* line = range.Get()) engine::Object::Destroy(line->GetGameObject());
    range = nullptr;
}

ENGINE_REGISTER(MonsterAimCircleSkill) { r.Nested<MonsterAimCircleSkill::Param>(); }
ENGINE_REGISTER(MonsterAimCircleSkill::Param) {
    // This is the duration in seconds from the parameters, not the skill's timer of the same name.
    r.Field("EndTime", &MonsterAimCircleSkill::Param::EndTime);
    r.Field("Follow", &MonsterAimCircleSkill::Param::Follow);
    r.Field("FollowSpeed", &MonsterAimCircleSkill::Param::FollowSpeed);
    r.Field("Radius", &MonsterAimCircleSkill::Param::Radius);
    r.Field("bRotation", &MonsterAimCircleSkill::Param::bRotation);
    r.Field("useLine", &MonsterAimCircleSkill::Param::useLine);
}
