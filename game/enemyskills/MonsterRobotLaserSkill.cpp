/*
 * Drives a beam attack through timers run in a chain: the warning starts the charge, the charge
 * starts the firing, and the end of firing schedules a delayed StopSkill. Init requests both beams
 * and the impact effect in advance and keeps them hidden, so firing only has to switch them on.
 * While firing, SetLength aims, casts a ray, stretches the beams and passes the hit to
 * HitCreature. _c and _isChrHit carry the hit state from frame to frame until StopSkill clears
 * them. Resources arrive through callbacks that hold a handle and check that the skill still
 * exists.
 */
#include "game/enemyskills/MonsterRobotLaserSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BulletDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterActionMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterRobot.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/GameObjectTools.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"

void MonsterRobotLaserSkill::Init() {
    HOTFIX(MonsterRobotLaserSkill, Init);
    MonsterSkill::Init();
    _shootTimer = DelayTimer(Params() ? Params()->ShootTime : 0);
    _warnTime = DelayTimer(WarnSeconds);
    _strengthTime = DelayTimer(StrengthSeconds);
    MonsterBase* unit = master.Get();
    // The timers above are set in any case; the slots, beams and impact effect below need a living
    // unit to hang on.
    if (!engine::IsAlive(unit)) return;
    _shootSlot = unit->GetCommonSlot(CommonSlot::SonMonster5);
    _robot = dynamic_cast<MonsterRobot*>(unit);
    MakeLine(static_cast<int32_t>(CommonSlot::SonMonster5));
    MakeLine(static_cast<int32_t>(CommonSlot::SonMonster6));
    EffectFactory::CreateEffect(HitEffectPath, [self = Handle()](::Effect* effect) {
        auto* skill = static_cast<MonsterRobotLaserSkill*>(self.Get());
        // When the skill is gone before its effect arrives, nobody would own the effect, so it is
        // returned at once.
        if (!skill) {
            if (effect) EffectFactory::DestroyEffect(effect, 0);
            return;
        }
        if (!effect) return;
        skill->_hitEffect = effect;
        effect->GetGameObject()->SetActive(false);
    });
}

// Loads the beam prefab, then instantiates it, each with its own callback. The slot number is
// captured instead of the transform, so the slot is looked up again on the living unit once the
// object exists.
void MonsterRobotLaserSkill::MakeLine(int32_t slot) {
    HOTFIX(MonsterRobotLaserSkill, MakeLine, slot);
    ResourcesDatabase::Load(LaserLinePath, [self = Handle(), slot](engine::AssetPtr asset) {
        if (!self.Get() || !asset) return;
        ResourcesDatabase::InstantiateX(asset, [self, slot](engine::GameObject* go) {
            auto* skill = static_cast<MonsterRobotLaserSkill*>(self.Get());
            if (!go) return;
            MonsterBase* unit = skill ? skill->master.Get() : nullptr;
            engine::Transform* holder = engine::IsAlive(unit) ? unit->GetCommonSlot(static_cast<CommonSlot>(slot))
                                                              : nullptr;
            if (!holder) {
                // The skill or its unit went, or the model lacks the slot: the line is not kept.
                engine::Object::Destroy(go);
                return;
            }
            engine::Transform* t = go->GetTransform();
            t->SetParent(holder, false);
            // Zero position and identity rotation make the beam start exactly at the slot. The
            // scale is only a starting length, which SetLength replaces at its first ray hit.
            t->SetLocalPosition(engine::Vector3::Zero);
            t->SetLocalRotation(engine::Quaternion::Identity);
            t->SetLocalScale(engine::Vector3(WidthScale, WidthScale, StartLengthScale));
            // Slot SonMonster5 fills _laesrEffect, the beam that SetLength aims and measures with;
            // the other slot fills _laesrEffect2, which copies it. Both stay hidden until
            // ShowLines turns them on.
            go->SetActive(false);
            (slot == static_cast<int32_t>(CommonSlot::SonMonster5) ? skill->_laesrEffect : skill->_laesrEffect2) = go;
        });
    });
}

bool MonsterRobotLaserSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterRobotLaserSkill, Cast, skillData);
    MonsterRobot* robot = _robot.Get();
    // Checked ahead of the base cast, so a unit that is not a MonsterRobot is refused before any
    // timer or animation starts.
    if (!robot) {
        StopSkill();
        return false;
    }
    if (!MonsterSkill::Cast(skillData)) return false;
    // Only the warning timer is started here; Update starts the other two, each when the one
    // before it ends.
    _warnTime.Reset();
    _warnTime.Start();
    robot->AnimatorMgr()->SetInteger(MonsterActionMgr::EAnimatorParam::SkillAction,
                                     static_cast<int32_t>(MonsterRobot::SkillActionEnum::Lazr), false);
    robot->HudAtkWarn()->ShowWarn();
    return true;
}

// Moves the sequence on by one frame. With a ShootTime of 2, the glow comes about 0.5 s after the
// cast, the beams at about 0.7 s, they go out at about 2.7 s, and the delayed stop follows at
// about 2.95 s.
void MonsterRobotLaserSkill::Update() {
    HOTFIX(MonsterRobotLaserSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    if (_warnTime.IsEnd()) {
        CreateEffect();
        _strengthTime.Start();
    }
    if (_strengthTime.IsEnd()) {
        ShowLines(true);
        if (::Effect* spark = _hitEffect.Get()) spark->GetGameObject()->SetActive(true);
        MonsterBase* unit = master.Get();
        if (Params() && !Params()->Sounds.empty() && engine::IsAlive(unit))
            unit->SfxMgr()->PlayRandomSound(Params()->Sounds, false);
        _shootTimer.Start();
    }
    // The hero and the robot both move during the burst, so aim and length are worked out again on
    // each update while the firing timer runs.
    if (_shootTimer.IsStarting()) SetLength();
    if (_shootTimer.IsEnd()) {
        ShowLines(false);
        if (MonsterRobot* robot = _robot.Get())
            robot->AnimatorMgr()->SetInteger(MonsterActionMgr::EAnimatorParam::SkillAction,
                                             static_cast<int32_t>(MonsterRobot::SkillActionEnum::Exit), false);
        // The stop reaches neither a destroyed skill nor a unit pooled and spawned again.
        MonsterBase* unit = master.Get();
        if (unit)
            engine::Tweens::DelayedCall(EndDelay,
                                        [self = Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId] {
                                            MonsterSkill* s = self.Get();
                                            if (s && SameUnit(ref, uid)) s->StopSkill();
                                        });
    }
}

// Each beam is stored only when its own load has finished, so one can be missing while the other
// is switched.
void MonsterRobotLaserSkill::ShowLines(bool show) {
    HOTFIX(MonsterRobotLaserSkill, ShowLines, show);
    if (engine::GameObject* line = _laesrEffect.Get()) line->SetActive(show);
    if (engine::GameObject* line = _laesrEffect2.Get()) line->SetActive(show);
}

// Gives back the glow of an earlier charge first, so that no more than one is held. The unit's id
// is taken at the time of the request; when the effect arrives, it is returned at once if the
// skill is gone, the unit is no longer the same one, is dying or is in the cache.
void MonsterRobotLaserSkill::CreateEffect() {
    HOTFIX(MonsterRobotLaserSkill, CreateEffect);
    DestroyEffect();
    MonsterBase* unit = master.Get();
    if (!unit) return;
    EffectFactory::CreateEffect(StrengthEffectPath, [self = Handle(), ref = engine::Ref<MonsterBase>(unit),
                                                     uid = unit->UniqueId](::Effect* effect) {
        if (!effect) return;
        auto* skill = static_cast<MonsterRobotLaserSkill*>(self.Get());
        MonsterBase* owner = ref.Get();
        if (!skill || !SameUnit(ref, uid) || owner->InDie() || owner->InCache) {
            EffectFactory::DestroyEffect(effect, 0);
            return;
        }
        skill->_strengthEffect = effect;
        // Without an emitter slot the glow still plays, only unbound.
        if (engine::Transform* slot = skill->_shootSlot.Get()) effect->Bind(slot);
        effect->AutoDestory(true);
        effect->Play(nullptr, true);
    });
}

void MonsterRobotLaserSkill::DestroyEffect() {
    HOTFIX(MonsterRobotLaserSkill, DestroyEffect);
    if (::Effect* glow = _strengthEffect.Get()) EffectFactory::DestroyEffect(glow, 0);
    // Clearing the reference lets CreateEffect and StopSkill both call this: the second call finds
    // nothing to return.
    _strengthEffect = nullptr;
}

// The first beam leads: its pitch is copied to the second, and a single ray from _shootSlot along
// its direction sets the length of both. Without a unit, first beam, emitter slot or enemy the
// frame is skipped, while a missing second beam is tolerated.
void MonsterRobotLaserSkill::SetLength() {
    HOTFIX(MonsterRobotLaserSkill, SetLength);
    MonsterBase* unit = master.Get();
    engine::GameObject* line = _laesrEffect.Get();
    engine::Transform* slot = _shootSlot.Get();
    Creature* enemy = unit ? unit->GetMaxhatredEnemy() : nullptr;
    if (!unit || !line || !slot || !enemy) return;
    auto* human = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
    ThirdPersonController* controller = human ? human->ActionController() : nullptr;
    // The crouch state is read from the active player character; when there is none, the standing
    // offset applies. For an enemy centre at height 1.0 the aim height is 0.6 when crouching and
    // 1.3 when standing.
    const bool crouching = controller && controller->InCrouch();
    const engine::Vector3 aim = enemy->Center() + engine::Vector3(0, crouching ? CrouchAimOffset : StandAimOffset, 0);
    engine::GameObject* line2 = _laesrEffect2.Get();
    // LookAt sets a full rotation towards the aim point, from which the local pitch can then be
    // read; the yaw and roll it produced are discarded below.
    line->GetTransform()->LookAt(aim);
    if (line2) line2->GetTransform()->LookAt(aim);
    // The beams only tilt up and down inside the robot's own heading.
    const float pitch = line->GetTransform()->LocalEulerAngles().x;
    line->GetTransform()->SetLocalEulerAngles(engine::Vector3(pitch, 0, 0));
    if (line2) line2->GetTransform()->SetLocalEulerAngles(engine::Vector3(pitch, 0, 0));

    engine::RaycastHit hit;
    const engine::Vector3 from = slot->Position();
    // When nothing blocks the ray within RayLength, the impact effect and the beam length keep
    // their last values and HitCreature is not called.
    if (!engine::Physics::Raycast(from, line->GetTransform()->Forward(), &hit, RayLength,
                                  engine::Layers::BlockersCoverChrCharacterMonster, engine::QueryTriggers::Ignore))
        return;
    if (::Effect* spark = _hitEffect.Get()) spark->GetTransform()->SetPosition(hit.point);
    HitCreature(hit);
    const float unitScale = unit->GetTransform()->LocalScale().x;
    // The beam hangs on a slot of the unit and is scaled along with it, so the unit's own scale is
    // divided out. A hit 10 m away gives 10 * 0.188 = 1.88 for a unit of scale 1 and 0.94 for one
    // of scale 2.
    const float length = engine::Vector3::Distance(hit.point, from) * LengthFactor / unitScale;
    const engine::Vector3 scale(WidthScale, WidthScale, length);
    line->GetTransform()->SetLocalScale(scale);
    if (line2) line2->GetTransform()->SetLocalScale(scale);
}

// Reacts only when the ray meets a collider other than the last one, so a beam resting on a piece
// of cover does not hit it again each frame. _c remembers just the latest collider: a sweep from
// one piece to another and back hits the first one twice.
void MonsterRobotLaserSkill::HitCreature(const engine::RaycastHit& hit) {
    HOTFIX(MonsterRobotLaserSkill, HitCreature, hit);
    engine::Collider* collider = hit.collider;
    if (!collider || collider == _c.Get()) return;
    _c = collider;
    MonsterBase* unit = master.Get();
    if (!unit) return;
    engine::GameObject* go = collider->GetGameObject();
    const int32_t layer = go->Layer();
    if (layer == engine::Layers::Character) {
        // _c alone would allow a new hit after the beam had left the hero and come back; this flag
        // lasts until StopSkill and prevents that.
        if (_isChrHit) return;
        _isChrHit = true;
        Creature* enemy = unit->GetMaxhatredEnemy();
        if (!enemy) return;
        // The fraction is cut off, not rounded: a DamageFactor of 1.5 with an attack of 33 makes
        // 49.5, which becomes 49. Without a deploy row the damage is 0.
        const float factor = deploy ? deploy->DamageFactor : 0;
        const int64_t amount = engine::TruncToI64(factor * static_cast<float>(unit->GetAtkSource()));
        DamageParam* param = DamageParamPool::Create(1, static_cast<uint64_t>(amount), unit);
        if (param) enemy->Hit(unit, LaserHitId, hit.point, param, EDamageType::Grenades);
        return;
    }
    if (layer == engine::Layers::CoverChr || layer == engine::Layers::CoverMonster) {
        auto* chunk = go->GetComponent<FracturedChunk>();
        // The collider can sit on a child of the chunk, so the parent object is searched as well,
        // one level up and no further.
        if (!chunk)
            if (engine::Transform* parent = go->GetTransform()->Parent())
                chunk = parent->GetComponent<FracturedChunk>();
        FracturedObject* target = chunk ? chunk->FracturedObjectSource.Get() : nullptr;
        if (!target) return;
        // 1004 repeats the default of Param::BulletId for a skill without a Param. A missing
        // bullet row still produces the hit, with a break force of 0.
        const int32_t bulletId = Params() ? Params()->BulletId : 1004;
        BulletDeploy* row = TableMgr::GetDeploy<BulletDeploy>(bulletId);
        target->OnHit(chunk, hit.point, row ? row->BreakForce : 0, unit->GetTransform(), EBreakForceType::Bullet,
                      false);
    }
}

void MonsterRobotLaserSkill::StopSkill() {
    HOTFIX(MonsterRobotLaserSkill, StopSkill);
    MonsterSkill::StopSkill();
    // Forgetting the character hit and the last collider lets the next cast hurt the same targets
    // again. The glow is given back, while the impact effect is only hidden, because Init creates
    // it once for all casts.
    _isChrHit = false;
    _c = nullptr;
    DestroyEffect();
    if (::Effect* spark = _hitEffect.Get()) spark->GetGameObject()->SetActive(false);
}

ENGINE_REGISTER(MonsterRobotLaserSkill) { r.Nested<MonsterRobotLaserSkill::Param>(); }
ENGINE_REGISTER(MonsterRobotLaserSkill::Param) {
    r.Field("ShootTime", &MonsterRobotLaserSkill::Param::ShootTime);
    r.Field("BulletId", &MonsterRobotLaserSkill::Param::BulletId);
    r.Field("SonSlot", &MonsterRobotLaserSkill::Param::SonSlot);
    r.Field("Sounds", &MonsterRobotLaserSkill::Param::Sounds);
}
