/*
 * LogicCast fixes one point on the ground, plays the effect there and turns each delay into an
 * entry of _castTime with an absolute game time. Update hands that list to FireDue, which passes
 * due entries to DoDamage. The list is the only state kept between frames, and both a new cast and
 * LogicOver empty it.
 */
#include "game/hero/skills/CharacterSkillWhale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneCover.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER(CharacterSkillWhale) {
    r.Family("CharacterSkill");
    r.Nested<CharacterSkillWhale::Param>();
}
ENGINE_REGISTER(CharacterSkillWhale::Param) {
    using P = CharacterSkillWhale::Param;
    r.Field("Effect", &P::Effect);
    r.Field("Delay", &P::Delay);
    r.Field("ForwardDist", &P::ForwardDist);
    r.Field("Radius", &P::Radius);
    r.Field("BreakForce", &P::BreakForce);
}

void CharacterSkillWhale::LogicCast() {
    HOTFIX(CharacterSkillWhale, LogicCast);
    CharacterSkill::LogicCast();
    Character* hero = Master.Get();
    const Param* p = GetParams();
    if (!hero || !p) return;
    const engine::Vector3 forward = AimForward(hero);
    // Fixed at the cast, so later moves of the hero do not shift the strikes. With a forward of
    // length 1 along +z and ForwardDist 8, the ground is sought from 8 units ahead in z.
    const engine::Vector3 pos = GameUtility::GetGroundPos(hero->GetTransform()->Position() + forward * p->ForwardDist,
                                                          500, true);
    // The callback captures plain values and no member, so it can run even after the skill is
    // gone.
    EffectFactory::CreateEffect(
        p->Effect,
        [forward, pos](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            // Turned against the aim, so the effect faces back toward the hero.
            effect->GetTransform()->SetRotation(engine::Quaternion::LookRotation(forward * -1.0f));
            effect->GetTransform()->SetPosition(pos);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
    // Strikes still pending from an earlier cast are dropped here.
    _castTime.clear();
    const float now = engine::Time::GameTime();
    for (float delay : p->Delay) {
        CastInfo info;
        // Cast at game time 20 with delays 0.5 and 1.2, the strikes fall due at 20.5 and 21.2.
        info.CastTime = now + delay;
        info.Pos = pos;
        info.BeCasted = false;
        _castTime.push_back(info);
    }
}

void CharacterSkillWhale::Update() {
    HOTFIX(CharacterSkillWhale, Update);
    // The base step comes first: if it ends the skill through LogicOver, the list is already empty
    // and no strike follows.
    CharacterSkill::Update();
    FireDue(_castTime, [this](const CastInfo& info) { DoDamage(info.Pos); });
}

void CharacterSkillWhale::LogicOver() {
    HOTFIX(CharacterSkillWhale, LogicOver);
    CharacterSkill::LogicOver();
    _castTime.clear();
}

void CharacterSkillWhale::DoDamage(const engine::Vector3& pos) {
    HOTFIX(CharacterSkillWhale, DoDamage, pos);
    Character* hero = Master.Get();
    const Param* p = GetParams();
    // The hit id comes from the deploy row, so without that row the strike does nothing, to covers
    // as well.
    if (!hero || !p || !SkillData || !SkillData->Deploy) return;
    std::vector<Creature*> creatures;
    std::vector<FracturedChunk*> chunks;
    GameUtility::FindCircleDamageWithPhysicBreak(pos, p->Radius, creatures, chunks, hero);
    // Handles: a hit may destroy what the lists name.
    std::vector<engine::Ref<Creature>> struck(creatures.begin(), creatures.end());
    std::vector<engine::Ref<FracturedChunk>> pieces(chunks.begin(), chunks.end());
    const int32_t hitId = SkillData->Deploy->HitId;
    for (const engine::Ref<Creature>& ref : struck) {
        Creature* c = ref.Get();
        // The hero is looked up again for each target, since an earlier hit may have removed him
        // too.
        if (!c || !Master.Get()) continue;
        c->Hit(hero, hitId, pos, GetDamageParam(), EDamageType::CharacterSkill);
    }
    for (const engine::Ref<FracturedChunk>& ref : pieces) {
        FracturedChunk* chunk = ref.Get();
        hero = Master.Get();
        if (!chunk || !hero) continue;
        FracturedObject* object = chunk->FracturedObjectSource.Get();
        if (!object) continue;
        SceneCover* cover = object->GetGameObject()->GetComponentInChildren<SceneCover>(true);
        // Objects without a SceneCover are spared, and so are covers whose CreatureType equals the
        // hero's.
        if (!cover || cover->CreatureType == hero->CreatureType) continue;
        object->OnHit(chunk, pos, p->BreakForce, hero->GetTransform(), EBreakForceType::Grenades, false);
        // Broken by this strike: reported once for the object.
        if (object->CurrHp <= 0)
            if (Creature* active = GamePlayer::ActiveCharacter()) active->Trigger()->OnSkillWhaleBreak();
    }
}
