/*
 * Runs an enemy unit from creation to reuse or destruction and joins its managers for skills,
 * movement, AI and warnings into one frame step. FirstInit prepares layers and the hit flash, and
 * InitAlways sets up what each life needs anew: speed, attributes, buffs, AI and sons. Death sets
 * a timer and tells the spawners; OnUpdate later hands the unit to MonsterFactory. OnPreDestroy
 * then clears what must not leak into another life, while the path mover is kept until
 * OnDestroyed. Father and son units point at each other, so both sides of that link have to be
 * undone together.
 */
#include "game/enemies/MonsterBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionBlindageRegionGroup.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionCreateMultiMonsterEvent.h"
#include "game/missions/MissionThrowBoxEvent.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

ENGINE_REGISTER_COMPONENT(MonsterBase) { r.Nested<MonsterBase::Param>(); }
// The skill moments the unit's animations raise reach the skill being cast.
ENGINE_ANIMATION_EVENT(MonsterBase, "SkillAction_1", &MonsterBase::SkillAction_1);
ENGINE_ANIMATION_EVENT(MonsterBase, "SkillAction_2", &MonsterBase::SkillAction_2);
ENGINE_ANIMATION_EVENT(MonsterBase, "SkillAction_3", &MonsterBase::SkillAction_3);
ENGINE_ANIMATION_EVENT(MonsterBase, "SkillAction_4", &MonsterBase::SkillAction_4);
ENGINE_ANIMATION_EVENT(MonsterBase, "SkillAction_5", &MonsterBase::SkillAction_5);
ENGINE_REGISTER(MonsterBase::Param) { r.Field("bAnimationMove", &MonsterBase::Param::bAnimationMove); }

namespace {
constexpr const char* BrightnessProperty = "_Brightness";
constexpr const char* ColorProperty = "_Color";
constexpr float HitBrightness = 200;
constexpr float HitFlashSpeed = 15;
constexpr float WeeknessInterval = 5;
constexpr float FallDeathHeight = -1000;
constexpr float SonBornHeight = 10;
constexpr int32_t SonSlotCount = 6;
}  // namespace

// The member CreatureType hides the enum of the same name, hence the global qualifier.
MonsterBase::MonsterBase() { CreatureType = ::CreatureType::Monster; }

MonsterBase::~MonsterBase() = default;

// ---- Identity, configuration, origin ----

MonsterDeploy* MonsterBase::Deploy() const {
    HOTFIX(MonsterBase, Deploy);
    // Null when there is no row or the row is not a MonsterDeploy, so the users of this result
    // test it first.
    return dynamic_cast<MonsterDeploy*>(GameEntity::Deploy());
}

void MonsterBase::SetDeploy(MonsterDeploy* deploy) {
    HOTFIX(MonsterBase, SetDeploy, deploy);
    GameEntity::SetDeploy(deploy);
}

bool MonsterBase::IsIntensity(::MonsterIntensity intensity, bool checkFather) {
    HOTFIX(MonsterBase, IsIntensity, intensity, checkFather);
    if (checkFather) {
        // The father's intensity replaces the unit's own rather than adding to it: a Normal son of
        // a father with another intensity answers false for Normal. Without a living father
        // reference the unit's own value counts.
        if (MonsterBase* father = FatherMonster.Get()) return father->Intensity() == intensity;
    }
    return _intensity == intensity;
}

bool MonsterBase::CanCache() const {
    HOTFIX(MonsterBase, CanCache);
    MonsterDeploy* row = Deploy();
    // A unit without a row is not cached.
    return row && row->CanCache();
}

bool MonsterBase::ImmediateDestroy() {
    HOTFIX(MonsterBase, ImmediateDestroy);
    MonsterDeploy* row = Deploy();
    return row && row->ImmediateDestroy;
}

void MonsterBase::SetCreator(uint64_t uid, uint32_t type) {
    HOTFIX(MonsterBase, SetCreator, uid, type);
    _creatorUid = uid;
    _creatorType = type;
}

MissionCreateMonsterEvent* MonsterBase::CreateData() const {
    HOTFIX(MonsterBase, CreateData);
    return _createData.Get();
}

void MonsterBase::SetCreateData(MissionCreateMonsterEvent* e) {
    HOTFIX(MonsterBase, SetCreateData, e);
    _createData = e;
}

MissionCreateMultiMonsterEvent* MonsterBase::CreateDataMM() const {
    HOTFIX(MonsterBase, CreateDataMM);
    return _createDataMM.Get();
}

void MonsterBase::SetCreateDataMM(MissionCreateMultiMonsterEvent* e) {
    HOTFIX(MonsterBase, SetCreateDataMM, e);
    _createDataMM = e;
}

MissionThrowBoxEvent* MonsterBase::throwBoxEvent() const {
    HOTFIX(MonsterBase, throwBoxEvent);
    return _throwBoxEvent.Get();
}

void MonsterBase::SetthrowBoxEvent(MissionThrowBoxEvent* e) {
    HOTFIX(MonsterBase, SetthrowBoxEvent, e);
    _throwBoxEvent = e;
}

MissionBaseRegionGroup* MonsterBase::RegionGroup() const {
    HOTFIX(MonsterBase, RegionGroup);
    return _regionGroup.Get();
}

void MonsterBase::SetRegionGroup(MissionBaseRegionGroup* group) {
    HOTFIX(MonsterBase, SetRegionGroup, group);
    _regionGroup = group;
}

// ---- Owned managers and HUD ----

MonsterSkillMgr* MonsterBase::SkillMgr() {
    HOTFIX(MonsterBase, SkillMgr);
    // Made on first use. Death and clean-up test the member instead of calling this getter, which
    // would create a manager only to tear it down.
    if (!_skillMgr) _skillMgr = std::make_unique<MonsterSkillMgr>(this);
    return _skillMgr.get();
}

MonsterAutoMoveMgr* MonsterBase::AutoMoveMgr() {
    HOTFIX(MonsterBase, AutoMoveMgr);
    // Unlike the skill manager, this one survives OnPreDestroy and is dropped only in OnDestroyed.
    if (!_autoMoveMgr) _autoMoveMgr = std::make_unique<MonsterAutoMoveMgr>(this);
    return _autoMoveMgr.get();
}

UIMonsterHudAttackWarn* MonsterBase::HudAtkWarn() {
    HOTFIX(MonsterBase, HudAtkWarn);
    if (!_hudAtkWarn) _hudAtkWarn = std::make_unique<UIMonsterHudAttackWarn>(this);
    return _hudAtkWarn.get();
}

UIMonsterHUD* MonsterBase::Hud() const {
    HOTFIX(MonsterBase, Hud);
    return _hud.Get();
}

void MonsterBase::SetHud(UIMonsterHUD* hud) {
    HOTFIX(MonsterBase, SetHud, hud);
    _hud = hud;
}

UIMonsterHudIcon* MonsterBase::HudIcon() const {
    HOTFIX(MonsterBase, HudIcon);
    return _hudIcon.Get();
}

void MonsterBase::SetHudIcon(UIMonsterHudIcon* icon) {
    HOTFIX(MonsterBase, SetHudIcon, icon);
    _hudIcon = icon;
}

// ---- Enemy, aim, movement ----

Creature* MonsterBase::GetMaxhatredEnemy() {
    HOTFIX(MonsterBase, GetMaxhatredEnemy);
    // No hatred is weighed here: the enemy is the player's active character, and null when there
    // is none.
    return GamePlayer::ActiveCharacter();
}

engine::Vector3 MonsterBase::Target() {
    HOTFIX(MonsterBase, Target);
    Creature* enemy = GetMaxhatredEnemy();
    // Without an enemy the aim is the world origin, which a caller cannot tell from a real target
    // there.
    if (!enemy) return engine::Vector3::Zero;
    auto* human = dynamic_cast<IHuman*>(enemy);
    ThirdPersonController* controller = human ? human->ActionController() : nullptr;
    // A crouching hero is aimed at by the centre, since the upper-body point is meant for a
    // standing one.
    if (controller && controller->InCrouch()) return enemy->Center();
    return enemy->UpBody();
}

void MonsterBase::BornMoveFinish() {
    HOTFIX(MonsterBase, BornMoveFinish);
    // Ends the bornSpeed that InitAlways set; without a row the speed stays as it was.
    if (MonsterDeploy* row = Deploy()) _monsterSpeed = row->speed;
}

float MonsterBase::GetMoveSpeedFactor() {
    HOTFIX(MonsterBase, GetMoveSpeedFactor);
    Creature* hero = GamePlayer::ActiveCharacter();
    const float heroBonus = hero ? hero->Trigger()->OnCalcMonsterMoveSpeed() : 0.0f;
    const float ownBonus = Trigger()->OnCalcMoveSpeed();
    const float factor = 1.0f + heroBonus + ownBonus;
    // Bonuses add up before the limit: -0.3 and -0.2 give 0.5, while -0.7 and -0.5 give -0.2,
    // which becomes 0.1. Only zero and below are replaced, so a sum of 0.05 stays 0.05.
    return factor <= 0 ? 0.1f : factor;
}

// ---- Skill moments ----

void MonsterBase::SkillAction_1() {
    HOTFIX(MonsterBase, SkillAction_1);
    // The animation may raise its event while no handler is set, and calling an empty
    // std::function would throw.
    if (DoSkillAction_1) DoSkillAction_1();
}

void MonsterBase::SkillAction_2() {
    HOTFIX(MonsterBase, SkillAction_2);
    if (DoSkillAction_2) DoSkillAction_2();
}

void MonsterBase::SkillAction_3() {
    HOTFIX(MonsterBase, SkillAction_3);
    if (DoSkillAction_3) DoSkillAction_3();
}

void MonsterBase::SkillAction_4() {
    HOTFIX(MonsterBase, SkillAction_4);
    if (DoSkillAction_4) DoSkillAction_4();
}

void MonsterBase::SkillAction_5() {
    HOTFIX(MonsterBase, SkillAction_5);
    if (DoSkillAction_5) DoSkillAction_5();
}

// ---- Father and sons ----

void MonsterBase::InitSonMonster() {
    HOTFIX(MonsterBase, InitSonMonster);
    MonsterDeploy* row = Deploy();
    if (!row || row->sonMonster.empty()) return;
    const engine::Vector3 bornPos = GetTransform()->Position() + engine::Vector3(0, SonBornHeight, 0);
    // The index is also the slot number, so a missing row leaves its slot empty instead of
    // shifting the later sons: with the second of three ids unknown, the third son still gets
    // index 2.
    for (size_t i = 0; i < row->sonMonster.size(); ++i) {
        const int32_t id = row->sonMonster[i];
        auto* son = TableMgr::GetDeploy<MonsterDeploy>(id);
        if (!son) {
            Dbg::LogError("怪物配置错误，子怪物ID不存在：" + std::to_string(id) + " father:" + row->name);
            continue;
        }
        CreateSonMonster(son, bornPos, static_cast<int32_t>(i));
    }
}

void MonsterBase::CreateSonMonster(MonsterDeploy* sonDeploy, const engine::Vector3& bornPos, int32_t idx) {
    HOTFIX(MonsterBase, CreateSonMonster, sonDeploy, bornPos, idx);
    if (!sonDeploy) return;
    // The son may arrive after this unit is gone, so the callback holds a reference it can test
    // and not a bare this.
    engine::Ref<MonsterBase> self = this;
    // Sons take the father's level but have Normal intensity, whatever the father's is.
    MonsterFactory::CreateMonster(sonDeploy->id, ::TeamType::Monster, Level(), ::MonsterIntensity::Normal, bornPos,
                                  this, false, [self, idx](MonsterBase* son) {
                                      if (!son) return;
                                      MonsterBase* father = self.Get();
                                      // A son that arrives after its father died or was parked has
                                      // nothing to hold on to: it goes back at once.
                                      if (!father || father->InCache || father->InDie()) {
                                          // The son is not linked to anything yet, so there is no
                                          // relation to undo.
                                          MonsterFactory::DestroyMonster(son);
                                          return;
                                      }
                                      father->AttachSon(son, idx);
                                  });
}

void MonsterBase::AttachSon(MonsterBase* son, int32_t idx) {
    HOTFIX(MonsterBase, AttachSon, son, idx);
    son->SlotId = GetCommonSlotById(idx);
    // The list entry and the son's FatherMonster form one link; code that drops one of them has to
    // drop the other as well.
    SonMonster.emplace_back(son);
    son->FatherMonster = this;
    son->BindFatherMonster(this);
    engine::Transform* slot = GetCommSlotObj(son->SlotId);
    if (!slot) {
        Dbg::LogError("怪物模型上未配置对应的子怪物挂点,idx:" + std::to_string(idx) + "need:");
        // A model without the slot still carries its son, at the father's own transform.
        slot = GetTransform();
    }
    son->Bind(slot);
    if (::MonsterAiMgr* ai = son->AiMgr()) ai->SetEnable(false);
}

CommonSlot MonsterBase::GetCommonSlotById(int32_t idx) {
    HOTFIX(MonsterBase, GetCommonSlotById, idx);
    // Relies on the six son slots being consecutive in the enum: index 2 gives the slot two after
    // SonMonster1. Index 6 or a negative one is logged and shares the first slot.
    if (idx >= 0 && idx < SonSlotCount)
        return static_cast<CommonSlot>(static_cast<int32_t>(CommonSlot::SonMonster1) + idx);
    Dbg::LogError("找不到对应的SonMonster挂点，目前只支持6个子怪,idx:" + std::to_string(idx));
    return CommonSlot::SonMonster1;
}

void MonsterBase::BindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterBase, BindFatherMonster, father);
    const std::vector<engine::Collider*> mine = AllColliders();
    const std::vector<engine::Collider*> theirs = father->AllColliders();
    // Each collider of the son is paired with each of the father's, so 3 against 4 makes 12 calls.
    // The pairs are taken at this moment; a collider added later is not covered. One that appears
    // in both lists is not paired with itself.
    for (engine::Collider* a : mine)
        for (engine::Collider* b : theirs)
            if (a != b) engine::Physics::IgnoreCollision(a, b, true);
    if (_aiMgr) _aiMgr->SetEnable(false);
}

void MonsterBase::UnBindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterBase, UnBindFatherMonster, father);
    // Works from FatherMonster and not from the parameter. It edits the father's list directly
    // without calling UnBindSonMonster, so what a father class does there, such as MonsterBandit's
    // change of gait, does not happen on this path.
    if (MonsterBase* f = FatherMonster.Get()) {
        auto& list = f->SonMonster;
        list.erase(std::remove(list.begin(), list.end(), engine::Ref<MonsterBase>(this)), list.end());
    }
    FatherMonster = nullptr;
    UnBind(false);
}

void MonsterBase::UnBindSonMonster(MonsterBase* son) {
    HOTFIX(MonsterBase, UnBindSonMonster, son);
    // Clears only the father's side of the link; ClearFatherSonRelation, which calls this, clears
    // the son's pointer itself.
    SonMonster.erase(std::remove(SonMonster.begin(), SonMonster.end(), engine::Ref<MonsterBase>(son)),
                     SonMonster.end());
}

void MonsterBase::ClearFatherSonRelation() {
    HOTFIX(MonsterBase, ClearFatherSonRelation);
    // Over a copy: letting a son go takes it out of the list.
    const std::vector<engine::Ref<MonsterBase>> sons = SonMonster;
    for (const engine::Ref<MonsterBase>& ref : sons)
        if (MonsterBase* son = ref.Get()) son->UnBindFatherMonster(this);
    // Also drops entries whose son no longer exists, which the loop passed over.
    SonMonster.clear();
    // Runs the father's own reaction to losing this son, so it must come before the pointer is
    // cleared. A second call finds no father and no sons and does nothing, which lets both death
    // and clean-up call this method.
    if (MonsterBase* father = FatherMonster.Get()) father->UnBindSonMonster(this);
    FatherMonster = nullptr;
}

// ---- Lifecycle ----

void MonsterBase::FirstInit(bool enableRigibody) {
    HOTFIX(MonsterBase, FirstInit, enableRigibody);
    Creature::FirstInit(enableRigibody);
    GetGameObject()->SetLayer(Layers::Monster);
    // The whole hierarchy goes to the enemy layer first and the body and head colliders are moved
    // out of it afterwards; the other way round this call would overwrite them.
    GameObjectTools::SetChildLayer(GetTransform(), Layers::Monster);
    if (CommonSlotBind* bind = SlotBind()) {
        for (engine::Transform* t : {bind->BodyColldier.Get(), bind->HeadColldier.Get()}) {
            if (!t) continue;
            t->GetGameObject()->SetLayer(Layers::OutAim);
            GameObjectTools::SetChildLayer(t, Layers::OutAim);
        }
    }
    _intensityDeploy = TableMgr::GetDeploy<MonsterIntensityDeploy>(_intensity);
    MonsterDeploy* row = Deploy();
    // Stays null without a row, and the path mover then treats the unit as moved by its animation.
    _params = row ? row->GetMonsterExtraParam(this) : nullptr;
    if (!row || !row->HitFlash) return;
    engine::Renderer* renderer = nullptr;
    // The flash uses a single renderer, the first enabled one; a unit that has none simply does
    // not flash.
    for (engine::Renderer* r : GetGameObject()->GetComponentsInChildren<engine::Renderer>()) {
        if (r->Enabled()) {
            renderer = r;
            break;
        }
    }
    _hitFlashRenderer = renderer;
    std::shared_ptr<engine::Material> shared = renderer ? renderer->SharedMaterial() : nullptr;
    if (!shared) return;
    _canHitRed = shared->HasProperty(ColorProperty);
    // Kept as the colour to fade back to. Brightness needs no such copy, because its resting value
    // is taken to be 1.
    if (_canHitRed) _defaultHitRedMaterialColor = shared->GetColor(ColorProperty);
    _canHitBrightness = shared->HasProperty(BrightnessProperty);
}

std::unique_ptr<::MonsterAiMgr> MonsterBase::InitAiManager() {
    HOTFIX(MonsterBase, InitAiManager);
    MonsterDeploy* row = Deploy();
    // No class name means a unit without AI, so _aiMgr may be null throughout its life.
    if (!row || row->aicontrollerClass.empty()) return nullptr;
    // Only classes of the AI family are made; an unknown name gets the plain owner.
    const engine::TypeInfo* type = Common::GetType(row->aicontrollerClass);
    if (!type) type = &::MonsterAiMgr::StaticType();
    if (!type->IsA(::MonsterAiMgr::StaticType()) || !type->CanCreate()) {
        Dbg::LogError("monster ai class is not an ai: " + row->aicontrollerClass + " id:" + std::to_string(row->id));
        return nullptr;
    }
    // The new manager is not set up yet: InitAlways stores it in _aiMgr first and then calls Init.
    return std::unique_ptr<::MonsterAiMgr>(type->CreateAs<::MonsterAiMgr>());
}

void MonsterBase::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterBase, InitAlways, enableRigibody);
    Creature::InitAlways(enableRigibody);
    // A reused unit must not start with the speed its body had in its last life.
    if (engine::Rigidbody* body = GetRigidBody()) body->SetVelocity(engine::Vector3::Zero);
    MonsterDeploy* row = Deploy();
    _monsterSpeed = row ? row->bornSpeed : 0.0f;
    _moveEndLookAtTarget = true;
    // With an interval of 5 seconds and a start 2 seconds in the past, the first circle comes a
    // little over 3 seconds after this point.
    _lastShowWeeknessTime = engine::Time::GameTime() - 2.0f;
    // A reused unit may come back with another intensity: its row is looked up again.
    _intensityDeploy = TableMgr::GetDeploy<MonsterIntensityDeploy>(_intensity);
    AttrMgr()->InitMonsterAttr(Level(), _intensityDeploy, row);
    // Buffs of an earlier life go before the born buffs are added; the reverse order would clear
    // the new ones too.
    BuffMgr()->ClearAll();
    if (row)
        for (int32_t buffId : row->bornBuffs) BuffMgr()->Add(buffId, this, 0, nullptr);
    SfxMgr()->PlayBornSound();
    // Assigning also destroys the manager of an earlier life, which clean-up leaves in place.
    _aiMgr = InitAiManager();
    if (_aiMgr) _aiMgr->Init(this);
    if (row && !row->hudIcon.empty()) UIMonsterHudIcon::BindHud(this);
    // Sons are created anew for each life, since OnPreDestroy has let the earlier ones go.
    InitSonMonster();
}

void MonsterBase::OnUpdate() {
    HOTFIX(MonsterBase, OnUpdate);
    Creature::OnUpdate();
    // A time of 0 means that no removal is due, which is the state OnPreDestroy leaves behind. The
    // unit also stays while DieDestory is false.
    if (InDie() && _dieDestroyTime > 0 && _dieDestroyTime < engine::Time::GameTime() && DieDestory) {
        // Parked or destroyed now: nothing of this step may run for it any more.
        MonsterFactory::DestroyMonster(this);
        return;
    }
    if (SelfPause()) {
        SkillMgr()->UpdateInSelfPause();
    } else {
        UpdateHitRed();
        UpdateWeeknessEffect();
        // The mover runs before the AI, so a move that the AI starts in this step takes its first
        // step in the next frame at the earliest.
        AutoMoveMgr()->OnUpdate();
        if (_aiMgr) _aiMgr->OnUpdate();
        if (_hudAtkWarn) _hudAtkWarn->OnUpdate();
        SkillMgr()->OnUpdate();
    }
    // Outside the pause branch, so a paused unit that has fallen below -1000 dies as well.
    if (GetTransform()->Position().y < FallDeathHeight) HitMgr()->SelfDie(0, false, false);
}

void MonsterBase::OnLateUpdate() {
    HOTFIX(MonsterBase, OnLateUpdate);
    Creature::OnLateUpdate();
    if (!SelfPause()) SkillMgr()->OnLateUpdate();
}

// ---- Hits and the flash ----

float MonsterBase::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                       EDamageType type) {
    HOTFIX(MonsterBase, Hit, attacker, hitId, attackPos, param, type);
    MonsterDeploy* row = Deploy();
    // Before the damage, so the killing hit still shows the bar.
    if (row && row->showHpHud && AttrMgr()->GetCurHp() > 0) UIMonsterHUD::BindHud(this);
    // The skill manager is told after this, so it sees the unit with the damage already applied.
    const float value = Creature::Hit(attacker, hitId, attackPos, param, type);
    if (row && row->HitFlash) SetHitFlash();
    SkillMgr()->Hit(attacker, hitId, attackPos, param, type);
    return value;
}

void MonsterBase::AfterHit(Creature* attacker, DamageParam* param) {
    HOTFIX(MonsterBase, AfterHit, attacker, param);
    Creature::AfterHit(attacker, param);
}

void MonsterBase::SetHitFlash() {
    HOTFIX(MonsterBase, SetHitFlash);
    // Hit calls this after the damage, so a hit that has already put the unit into death starts no
    // flash.
    if (InDie()) return;
    engine::Renderer* renderer = _hitFlashRenderer.Get();
    if (!renderer) return;
    // Brightness wins when the material has both properties; UpdateHitRed chooses in the same
    // order, and the two must agree or the fade would work on a value that was never set.
    if (_canHitBrightness) {
        _inHitFlash = true;
        // Each new hit starts again from the peak, even in the middle of a fade.
        _hitBrightness = HitBrightness;
        renderer->GetMaterial()->SetFloat(BrightnessProperty, _hitBrightness);
    } else if (_canHitRed) {
        _inHitFlash = true;
        _hitRedColor = engine::Color(1, 0, 0, 1);
        renderer->GetMaterial()->SetColor(ColorProperty, _hitRedColor);
    }
}

void MonsterBase::UpdateHitRed() {
    HOTFIX(MonsterBase, UpdateHitRed);
    if (!_inHitFlash) return;
    engine::Renderer* renderer = _hitFlashRenderer.Get();
    if (!renderer) {
        _inHitFlash = false;
        return;
    }
    // At 60 frames a second this is 0.25, so a quarter of the remaining gap closes per frame: 200
    // falls to 150.25 and then to about 112.9.
    const float t = engine::Time::DeltaTime() * HitFlashSpeed;
    if (_canHitBrightness) {
        _hitBrightness = engine::Mathf::Lerp(_hitBrightness, 1.0f, t);
        renderer->GetMaterial()->SetFloat(BrightnessProperty, _hitBrightness);
        // At that rate the gap of 199 drops below 0.001 after about 43 frames, some 0.7 seconds.
        // Without the tolerance the fade could go on for as long as the unit lives.
        if (std::fabs(_hitBrightness - 1.0f) < 0.001f) _inHitFlash = false;
    } else if (_canHitRed) {
        _hitRedColor = engine::Color::Lerp(_hitRedColor, _defaultHitRedMaterialColor, t);
        // The fade only nears the default in floats: it ends (on the default) once close.
        const engine::Color& d = _defaultHitRedMaterialColor;
        // The largest difference over the four channels decides. From red to a white default,
        // green and blue start with a gap of 1, and the fade lasts until every channel is close.
        const float gap = std::max({std::fabs(_hitRedColor.r - d.r), std::fabs(_hitRedColor.g - d.g),
                                    std::fabs(_hitRedColor.b - d.b), std::fabs(_hitRedColor.a - d.a)});
        if (gap < 1e-4f) {
            _hitRedColor = d;
            _inHitFlash = false;
        }
        renderer->GetMaterial()->SetColor(ColorProperty, _hitRedColor);
    }
}

// Called from clean-up because a unit can leave in the middle of a fade. Both properties are put
// back if the material has them, whichever one was flashing.
void MonsterBase::ClearHitFlash() {
    HOTFIX(MonsterBase, ClearHitFlash);
    MonsterDeploy* row = Deploy();
    if (!row || !row->HitFlash) return;
    _inHitFlash = false;
    engine::Renderer* renderer = _hitFlashRenderer.Get();
    if (!renderer) return;
    if (_canHitRed) renderer->GetMaterial()->SetColor(ColorProperty, _defaultHitRedMaterialColor);
    if (_canHitBrightness) renderer->GetMaterial()->SetFloat(BrightnessProperty, 1.0f);
}

void MonsterBase::UpdateWeeknessEffect() {
    HOTFIX(MonsterBase, UpdateWeeknessEffect);
    MonsterDeploy* row = Deploy();
    if (!row || !row->IsWeakPoint) return;
    const float now = engine::Time::GameTime();
    // The time is stamped only when a circle is shown, so circles are more than 5 seconds of game
    // time apart.
    if (now - _lastShowWeeknessTime <= WeeknessInterval) return;
    // Uses the getter, so the warning object is created here if the unit has none yet.
    HudAtkWarn()->ShowWeeknessCircle();
    _lastShowWeeknessTime = now;
}

// ---- Death, clean-up, destruction ----

void MonsterBase::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterBase, OnEnterDie, type);
    Creature::OnEnterDie(type);
    // With PreventDieNoDestroy at 3 the unit stays for 3 seconds; with 0.05, or when
    // ImmediateDestroy answers true, it stays for 0.1. The delay is at least 0.1, so removal is
    // left to a later OnUpdate and does not happen inside the death call.
    const float delay = (PreventDieNoDestroy < 0.1f || ImmediateDestroy()) ? 0.1f : PreventDieNoDestroy;
    _dieDestroyTime = engine::Time::GameTime() + delay;
    // Each kind of spawner that is set hears of the death now, not when the unit is removed.
    if (MissionCreateMonsterEvent* e = _createData.Get()) e->OnMonsterDestroy(this);
    if (MissionCreateMultiMonsterEvent* e = _createDataMM.Get()) e->OnMonsterDestroy(this);
    if (MissionThrowBoxEvent* e = _throwBoxEvent.Get()) e->OnMonsterDestroy(this);
    // The health ends at zero whatever caused the death, including a fall out of the level.
    AttrMgr()->SetHpZero();
    // Sons are let go at death and not at removal, so they do not stay tied to the unit during its
    // delay.
    ClearFatherSonRelation();
    if (_hudAtkWarn) _hudAtkWarn->OnEnterDie();
    if (_skillMgr) _skillMgr->OnEnterDie(type);
    if (_aiMgr) _aiMgr->OnEnterDie();
}

void MonsterBase::ReleaseRegionGroup() {
    HOTFIX(MonsterBase, ReleaseRegionGroup);
    if (MissionBaseRegionGroup* group = _regionGroup.Get()) {
        // The group may already belong to another unit; its entry is cleared only while it still
        // names this one.
        if (group->Monster.Get() == this) group->Monster = nullptr;
    }
    _regionGroup = nullptr;
}

void MonsterBase::OnPreDestroy() {
    HOTFIX(MonsterBase, OnPreDestroy);
    // Done again for a unit removed without dying; after a death it finds nothing left to undo.
    ClearFatherSonRelation();
    Creature::OnPreDestroy();
    // Stops the removal test in OnUpdate from firing on an old time in the next life.
    _dieDestroyTime = 0;
    ClearHitFlash();
    // Brings back the body and the layers for reuse; does nothing when they were not switched off.
    DisableBodyCollider(false);
    _hud = nullptr;
    _hudIcon = nullptr;
    if (_hudAtkWarn) {
        _hudAtkWarn->OnPreDestroy();
        _hudAtkWarn.reset();
    }
    ReleaseRegionGroup();
    if (_skillMgr) {
        // The skills are ended while their manager still exists; the next call of SkillMgr makes a
        // fresh one.
        _skillMgr->DestroyAll();
        _skillMgr.reset();
    }
    // A reused unit may come from another spawner: it must not tell this one of its death.
    _createData = nullptr;
    _createDataMM = nullptr;
    _throwBoxEvent = nullptr;
}

void MonsterBase::OnDestroyed() {
    HOTFIX(MonsterBase, OnDestroyed);
    Creature::OnDestroyed();
    // Harmless after OnPreDestroy, which has already emptied the reference.
    ReleaseRegionGroup();
    // The mover unregisters from the seeker and stops the unit before it is deleted.
    if (_autoMoveMgr) _autoMoveMgr->OnDestroy();
    _autoMoveMgr.reset();
}

void MonsterBase::DisableBodyCollider(bool b) {
    HOTFIX(MonsterBase, DisableBodyCollider, b);
    // Repeated calls with the same value change nothing, so one call with false undoes any number
    // of calls with true.
    if (b == _inDisableBodyCollider) return;
    _inDisableBodyCollider = b;
    if (CommonSlotBind* bind = SlotBind()) {
        if (engine::Transform* body = bind->BodyColldier.Get()) body->GetGameObject()->SetActive(!b);
        // With the body and the capsule out of reach, the head's hit collider joins the enemy
        // layer that the crosshair and the hero's shots read: the head stays hittable.
        if (engine::Transform* head = bind->HeadColldier.Get()) {
            const int32_t layer = b ? Layers::Monster : Layers::OutAim;
            head->GetGameObject()->SetLayer(layer);
            GameObjectTools::SetChildLayer(head, layer);
        }
    }
    // Only the object itself changes layer, not its children, so the head keeps the layer it was
    // given above.
    if (engine::Collider* main = GetGameObject()->GetComponent<engine::Collider>())
        main->GetGameObject()->SetLayer(b ? Layers::Character : Layers::Monster);
}

// ---- Registries ----

void MonsterBase::OnEnter() {
    HOTFIX(MonsterBase, OnEnter);
    EntitySet.Add(this);
    Creature::OnEnter();
}

void MonsterBase::OnLeave() {
    HOTFIX(MonsterBase, OnLeave);
    EntitySet.Remove(this);
    Creature::OnLeave();
}

void MonsterBase::ClearStatic() {
    // Static because EntitySet is shared by the whole class and not held by one unit.
    HOTFIX_STATIC(MonsterBase, ClearStatic);
    EntitySet.Clear();
}
