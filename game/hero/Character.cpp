/*
 * Joins the hero's managers into one object and drives them through spawn, frame, combat, wave,
 * revive and teardown. The getters build a manager on first read, while the death and teardown
 * code tests the raw pointers so that it does not build one merely to stop it. InitAlways works
 * from the loadout and attributes stored before it and fills in properties, guns, skill, passives
 * and affixes in that order. GetAtkSource is the common root of the attack figures and of
 * head-shot healing. Death pauses auto play and the buff effects of the player's own hero, and
 * Resurgence turns them back on.
 */
#include "game/hero/Character.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/passives/PassivitySkillMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/GunDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/enemies/MonsterHumanBase.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/CharacterShootMgr.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/HeadCurePoint.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/TaskTrigger.h"
#include "game/ui/battle/UIHeadHitDie.h"
#include "game/ui/battle/UiChrHp2D.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesMgr.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(Character) {}

namespace {

// The active mission's id and the current wave's id, 0 for none.
int32_t MissionId() {
    // A missing mission and a missing table row both end in 0, so the death and revive log calls
    // need no check of their own.
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row ? row->id : 0;
}

int32_t CurWaveId() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    // Gives 0 both when there is no wave manager and when the manager has no current wave.
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

ESceneType MissionSceneType() {
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row ? row->SceneType : ESceneType::None;
}

// An integer times a float in single precision, truncated toward zero.
int64_t Mul(int64_t value, float factor) { return engine::TruncToI64(static_cast<float>(value) * factor); }

}  // namespace

Character::Character() {
    CreatureType = ::CreatureType::Character;
    IsLocalCharacter = true;
}

// Defined here and not in the header because destroying the unique_ptr members needs the complete
// manager types, which this file's includes bring in.
Character::~Character() = default;

// ---- Set-up ----

void Character::SetMainRenderer(std::vector<engine::Ref<engine::SkinnedMeshRenderer>> renderers) {
    HOTFIX(Character, SetMainRenderer, renderers);
    _mainRenderers = std::move(renderers);
}

void Character::SetEquipData(std::shared_ptr<::EquipsLoadedData> data) {
    HOTFIX(Character, SetEquipData, data);
    EquipsData = std::move(data);
    // The ornament bonuses are copied out once per call, so GetBuffEquipAddFactor reads this copy
    // and not the loadout. Passing a null loadout clears them, after which each buff's bonus is 0.
    if (EquipsData) EquipBuffAdd = EquipsData->GetOrnamentBuffAdd();
    else EquipBuffAdd.reset();
}

// Either pointer may be null: InitAlways then uses a default-constructed set in its place.
void Character::SetChrAttrData(std::shared_ptr<::AttrData> data, std::shared_ptr<::AttrPercentData> percentData) {
    HOTFIX(Character, SetChrAttrData, data, percentData);
    AttrData = std::move(data);
    AttrPercentData = std::move(percentData);
}

void Character::FirstInit(bool enableRigibody) {
    HOTFIX(Character, FirstInit, enableRigibody);
    Creature::FirstInit(enableRigibody);
    ActionController()->Init(enableRigibody);
}

void Character::InitAlways(bool enableRigibody) {
    HOTFIX(Character, InitAlways, enableRigibody);
    Creature::InitAlways(enableRigibody);
    ActionController()->ActiveFromCache();
    // A reused object comes through here again, so what the previous life left in the revive count
    // and the two flags is cleared.
    ResurgenceCount = 0;
    RealDead = false;
    _inWinAction = false;
    // The steps below dereference the loadout without a check, so an empty one stands in when none
    // was set.
    if (!EquipsData) EquipsData = std::make_shared<::EquipsLoadedData>();
    AttrMgr()->InitCharacterProperty(*EquipsData, AttrData ? *AttrData : ::AttrData{},
                                     AttrPercentData ? *AttrPercentData : ::AttrPercentData{});

    const std::map<EEquipSlot, std::shared_ptr<::GunData>>& guns = EquipsData->GetEquipsGun();
    if (!guns.empty()) {
        // The guns are created from the loadout's slot map. An empty map takes the other branch,
        // which hands out a default gun.
        GunMgr()->InitGun(guns);
    } else {
        // The table's default gun goes into Weapon1 and is switched to at once, with a reserve of
        // 100,000,000 bullets. The error is logged whether or not the table has a row.
        DefaultEquipDeploy* row = DefaultEquipDeploy::Deploy();
        if (row)
            PickUpGun(EquipDataMgr::CreateGunData(row->GunItemId, 1), EEquipSlot::Weapon1, 100000000, true, nullptr);
        engine::Log::Error("玩家进入战斗没有装备枪械！！");
    }

    // A skill whose row names no skill class is logged and left out by the skill manager;
    // the passives, the affixes and the hero's layer come all the same.
    if (RoleDeploy* role = Deploy(); role && role->SkillId > 0)
        EquipsData->EquipSkill(EEquipSlot::Skill, EquipDataMgr::CreateSkillData(role->SkillId, 1), false);
    // Runs after the role's own skill has been put into the loadout's Skill slot, so the slot is
    // already filled when the skill manager starts.
    SkillMgr()->Init();

    for (const HeroDataMgr::PasivityInfo& info : EquipsData->BattlePassivitys) PassivitySkillMgr()->Equip(info);
    BattleWordMgr()->Init();
    GameObjectTools::SetLayer(GetTransform(), Layers::Character);
}

// ---- Managers ----

::StateMgr* Character::StateMgr() {
    HOTFIX(Character, StateMgr);
    // The pattern shared by the manager getters: the first read builds the manager with this hero
    // as its owner, and later reads return the same object. Once OnDestroyed has reset a pointer,
    // another read would build a new manager, so teardown code tests the pointer itself.
    if (!_stateMgr) _stateMgr = std::make_unique<::StateMgr>(this);
    return _stateMgr.get();
}

ThirdPersonController* Character::ActionController() {
    HOTFIX(Character, ActionController);
    if (!_actionController) _actionController = std::make_unique<ThirdPersonController>(this);
    return _actionController.get();
}

::GunMgr* Character::GunMgr() {
    HOTFIX(Character, GunMgr);
    if (!_gunMgr) _gunMgr = std::make_unique<::GunMgr>(this);
    return _gunMgr.get();
}

::FpsArmsMgr* Character::FpsArmsMgr() {
    HOTFIX(Character, FpsArmsMgr);
    if (!_fpsArmsMgr) _fpsArmsMgr = std::make_unique<::FpsArmsMgr>(this);
    return _fpsArmsMgr.get();
}

::GrenadesMgr* Character::GrenadesMgr() {
    HOTFIX(Character, GrenadesMgr);
    if (!_grenadesMgr) _grenadesMgr = std::make_unique<::GrenadesMgr>(this);
    return _grenadesMgr.get();
}

::PassivitySkillMgr* Character::PassivitySkillMgr() {
    HOTFIX(Character, PassivitySkillMgr);
    if (!_passivitySkillMgr) _passivitySkillMgr = std::make_unique<::PassivitySkillMgr>(this);
    return _passivitySkillMgr.get();
}

::BattleWordMgr* Character::BattleWordMgr() {
    HOTFIX(Character, BattleWordMgr);
    if (!_battleWordMgr) _battleWordMgr = std::make_unique<::BattleWordMgr>(this);
    return _battleWordMgr.get();
}

CharacterSkillMgr* Character::SkillMgr() {
    HOTFIX(Character, SkillMgr);
    if (!_skillMgr) _skillMgr = std::make_unique<CharacterSkillMgr>(this);
    return _skillMgr.get();
}

CharacterShootMgr* Character::ShootMgr() {
    HOTFIX(Character, ShootMgr);
    if (!_shootMgr) _shootMgr = std::make_unique<CharacterShootMgr>(this);
    return _shootMgr.get();
}

CharacterAutoMoveMgr* Character::AutoMovedMgr() {
    HOTFIX(Character, AutoMovedMgr);
    if (!_autoMovedMgr) _autoMovedMgr = std::make_unique<CharacterAutoMoveMgr>(this);
    return _autoMovedMgr.get();
}

::BaseAutoMoveMgr* Character::BaseAutoMoveMgr() {
    HOTFIX(Character, BaseAutoMoveMgr);
    // The same follower as AutoMovedMgr, seen through its base class, and created by this call if
    // it does not exist yet.
    return AutoMovedMgr();
}

RoleDeploy* Character::Deploy() const {
    HOTFIX(Character, Deploy);
    // The cast is checked at run time, so a row of another kind gives null just as a missing row
    // does. InitAlways tests the result before reading SkillId.
    return dynamic_cast<RoleDeploy*>(GameEntity::Deploy());
}

engine::Rigidbody* Character::GetRigidBody() {
    HOTFIX(Character, GetRigidBody);
    return ActionController()->RigidBody();
}

engine::Vector3 Character::Target() {
    HOTFIX(Character, Target);
    engine::Transform* target = CameraMain::Target();
    return target ? target->Position() : engine::Vector3();
}

std::vector<IFightTriggerMgr*> Character::TriggerInterface() {
    HOTFIX(Character, TriggerInterface);
    // Asking for the list creates whichever of the hero's managers are still missing. It holds
    // plain pointers to objects the hero goes on owning, so it must not be used after OnDestroyed.
    return {BuffMgr(), PassivitySkillMgr(), BattleWordMgr(), SkillMgr()};
}

// The walking and cover operations are in CharacterCover.cpp.

// ---- Combat hooks ----

float Character::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) {
    HOTFIX(Character, Hit, attacker, hitId, attackPos, damageParam, damageType);
    // The attacker may be destroyed while the base handles the hit. The handle is taken beforehand
    // and resolved afterwards, so the event receives null and not a dangling pointer.
    engine::Ref<Creature> from(attacker);
    const float lost = Creature::Hit(attacker, hitId, attackPos, damageParam, damageType);
    if (CheckIsSelf()) GameEventCenter::Send("LocalCharacterHurt", from.Get());
    return lost;
}

void Character::Kill(Creature* beKilled, DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(Character, Kill, beKilled, damageParam, damageType);
    Creature::Kill(beKilled, damageParam, damageType);
    if (!CheckIsSelf()) return;
    // Without a gun manager or a gun in hand, the head-kill effects and the task report are
    // skipped, but the battle log still counts the kill.
    if (Gun* gun = _gunMgr ? _gunMgr->GetMasterGun() : nullptr) {
        if (damageParam && damageParam->HitHead) {
            UIHeadHitDie::Show();
            gun->HeadKillShake();
            // The special head effect exists for humanoid monsters; for other creatures the cast
            // gives null and nothing is played.
            if (auto* human = dynamic_cast<MonsterHumanBase*>(beKilled)) human->PlaySpecialHeadEffect();
        }
        TaskTrigger::Trigger_OnKill(MissionSceneType(), gun, beKilled, this);
    }
    BattleLogMgr::OnKill();
}

void Character::AttackEnemy(Creature* hitter, DamageParam* damageParam) {
    HOTFIX(Character, AttackEnemy, hitter, damageParam);
    Creature::AttackEnemy(hitter, damageParam);
    // Here hitter is the creature that was struck, as the OnHitHead call below shows. Body hits,
    // hits on oneself and hits by a hero that is not the player's own stop here, after the base
    // has done its part.
    if (!CheckIsSelf() || !hitter || hitter == this || !damageParam || !damageParam->HitHead) return;
    BattleLogMgr::OnShootHead();
    TaskTrigger::Trigger_OnHitHead();
    Sound::PlayUIAudioOneShot(UISoundId::HeadHit);
    hitter->OnHitHead();
    HitHeadCureHp(damageParam);
}

void Character::OnEnterDie(EDamageType damageType) {
    HOTFIX(Character, OnEnterDie, damageType);
    Creature::OnEnterDie(damageType);
    // The managers are tested through their pointers, so dying creates none of them. These stops
    // apply to every hero, while the steps after the CheckIsSelf test concern the player's own.
    if (_shootMgr) _shootMgr->CancelShoot();
    if (_gunMgr) _gunMgr->ResetAllState();
    if (_grenadesMgr) _grenadesMgr->OnEnterDie();
    if (_skillMgr) _skillMgr->StopSkill(EEquipSlot::Skill);
    if (!CheckIsSelf()) return;
    // Both pauses last until ContinueAutoPlayLater lifts them after a revive.
    MissionAutoPlayMgr::PauseAutoPlay();
    MissionAutoPlayMgr::PauseAutoSelect();
    GameEventCenter::Send("LocalCharacterDie", damageType);
    BattleLogMgr::OnDie(MissionId(), CurWaveId());
    // Resurgence enables the effects again.
    BuffMgr()->EnableAllEffect(false);
}

void Character::OnSelfPauseChange(bool value) {
    HOTFIX(Character, OnSelfPauseChange, value);
    // Only the start of a pause needs work. OnUpdate skips the guns and the path follower while
    // paused, so a walk or shot under way has to be ended here. The end of a pause restarts
    // neither.
    if (!value) return;
    StopMove();
    GunMgr()->CancelShoot();
}

// ---- Attack figures ----

GunData* Character::GetGunData() {
    HOTFIX(Character, GetGunData);
    // The held gun takes precedence, so the figures follow a weapon switch at once. The returned
    // pointer is not owning: the gun, the cache or the loadout keeps the record alive.
    if (Gun* gun = _gunMgr ? _gunMgr->GetMasterGun() : nullptr) return gun->GunData.get();
    if (_mainGunData) return _mainGunData.get();
    if (!EquipsData) return nullptr;
    const auto& guns = EquipsData->GetEquipsGun();
    auto it = guns.find(EEquipSlot::Weapon1);
    if (it == guns.end() || !it->second) return nullptr;
    // Kept until ResetAll drops it, so without a held gun later reads skip the loadout lookup.
    _mainGunData = it->second;
    return _mainGunData.get();
}

int64_t Character::GetAtkSource() {
    HOTFIX(Character, GetAtkSource);
    CreatureAttrMgr* attr = AttrMgr();
    // The gun-damage bonus: no table carries one, so the gun's attack counts once.
    constexpr float gunDamageBonus = 0;
    // Example: a creature attack of 1000 and a gun attack of 500 make a source of 1500.
    int64_t source = attr->GetCreatureAtk();
    if (GunData* gun = GetGunData()) source += gun->Atk + Mul(gun->Atk, gunDamageBonus);
    // The factor scales creature and gun attack together, while the extra attack is added
    // unscaled. With a source of 1500, a factor of 0.25 and an extra of 50, the result is 1500 +
    // 375 + 50 = 1925. The scaled part passes through single precision, so values above 16,777,216
    // may be rounded.
    return source + Mul(source, attr->GetAtkSourceFactor()) + attr->GetExtraAtk();
}

int64_t Character::GetAtk() {
    HOTFIX(Character, GetAtk);
    // The triggers are asked before the source is computed.
    float factor = Trigger()->OnCalcAtkFactor();
    if (Gun* gun = _gunMgr ? _gunMgr->GetMasterGun() : nullptr; gun && gun->Deploy && gun->ClipMgr()->IsHighDamageClip)
        factor += gun->Deploy->HighReloadDamage;
    // The bonuses are summed before they multiply, so they do not compound. With 0.25 from the
    // triggers, 0.25 from a high-damage clip and a source of 1925, the result is 1.5 * 1925 =
    // 2887.5, truncated to 2887.
    return engine::TruncToI64((1.0f + factor) * static_cast<float>(GetAtkSource()));
}

int64_t Character::GetFireRateDmg() {
    HOTFIX(Character, GetFireRateDmg);
    GunData* gun = GetGunData();
    // A rate of 0 or less would divide into an infinite attack: such a gun gives none.
    if (!gun || gun->FireRate <= 0) return 0;
    // Built on GetAtkSource and not GetAtk, so trigger factors and the high-damage clip do not
    // count. A smaller FireRate gives a larger figure: 1925 / 0.5 = 3850.
    return engine::TruncToI64(static_cast<float>(GetAtkSource()) / gun->FireRate);
}

int64_t Character::GetFireRateDmgHead() {
    HOTFIX(Character, GetFireRateDmgHead);
    GunData* gun = GetGunData();
    if (!gun || gun->FireRate <= 0) return 0;
    // A gun record without a table row has a head factor of 0, which makes the whole figure 0.
    const float headFactor = gun->GunDeploy ? gun->GunDeploy->headDamageFac : 0.0f;
    // Divided first, then multiplied.
    const float perShot = static_cast<float>(GetAtkSource()) / gun->FireRate;
    // Truncated once, at the end. With a quotient of 3850 and a head factor of 1.5, the result is
    // 5775.
    return engine::TruncToI64(perShot * headFactor);
}

float Character::GetBuffEquipAddFactor(int32_t buffId) {
    HOTFIX(Character, GetBuffEquipAddFactor, buffId);
    // A missing bonus map and an unlisted buff both mean a bonus of 0, so callers need not tell
    // them apart.
    if (!EquipBuffAdd) return 0;
    auto it = EquipBuffAdd->find(buffId);
    return it == EquipBuffAdd->end() ? 0.0f : it->second;
}

void Character::HitHeadCureHp(DamageParam* damageParam) {
    HOTFIX(Character, HitHeadCureHp, damageParam);
    Gun* gun = _gunMgr ? _gunMgr->GetMasterGun() : nullptr;
    if (!gun) return;
    const float share = gun->Deploy ? gun->Deploy->HitHeadCure : 0.0f;
    // The share is taken from the source, without the trigger factors of GetAtk. With a source of
    // 1925 and a share of 0.01, the 19.25 is truncated to 19. A product below 1 becomes 0, and the
    // cure call is then skipped.
    const int64_t heal = Mul(GetAtkSource(), share);
    if (heal > 0) AttrMgr()->CureHp(heal, this, false, false, 0, std::nullopt);
    // The marker's end point is the HP bar's anchor: without the bar there is nowhere to fly.
    if (!UiChrHp2D::IsOpen()) return;
    const engine::Vector3 start;
    const engine::Vector3 end = UiChrHp2D::GetRootPos();
    // The callback may run after this method has returned, so both points are captured by value.
    EffectFactory::CreateEffect(
        "ui/prefabsx/missionUI/UiHeadCurePoint.prefab",
        [start, end](Effect* effect) {
            // The effect may be missing or already destroyed when the callback runs, so this is
            // checked before any use.
            if (!engine::IsAlive(effect)) return;
            XUI_Manager::ShowEffect(effect, XUI_Layer::View3D);
            engine::GameObject* go = effect->GetGameObject();
            // An effect object that already carries the component keeps it, so repeated use does
            // not pile up a second one.
            HeadCurePoint* point = go->GetComponent<HeadCurePoint>();
            if (!point) point = go->AddComponent<HeadCurePoint>();
            point->Init(effect, end);
            effect->GetTransform()->SetPosition(start);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

// ---- Mission calls ----

void Character::OnWaveStart(int32_t waveId) {
    HOTFIX(Character, OnWaveStart, waveId);
    // The bit is set before the triggers are told, so a wave-start trigger already sees the hero
    // in the fight.
    StateMgr()->Set(EChrState::InFight, true);
    Trigger()->OnWaveStart(waveId);
}

void Character::OnWaveEnd() {
    HOTFIX(Character, OnWaveEnd);
    // The pose and the InCover bit stay: only the cover's occupant list is left.
    if (_currCover) _currCover->OutCover(this);
    // The hero does not own the cover, so dropping the pointer is all that is needed.
    _currCover = nullptr;
    StateMgr()->Set(EChrState::EnableCover | EChrState::InFight, false);
    ShootMgr()->EndAiming();
    ShootMgr()->StopShoot();
    Trigger()->OnWaveEnd();
    // Repeated because the wave-end triggers have run since the first stop. Shooting begun by one
    // of them must not carry on into the reload below.
    ShootMgr()->StopShoot();
    if (Gun* gun = GunMgr()->GetMasterGun()) GunMgr()->AutoReload(gun);
}

void Character::OnSwitchWave() {
    HOTFIX(Character, OnSwitchWave);
    // Clears every state bit, where OnWaveEnd clears just two. Hit handling and the controller are
    // reset along with them.
    StateMgr()->ResetAll();
    HitMgr()->Reset();
    ActionController()->Reset();
}

void Character::Resurgence(bool bResetPos) {
    HOTFIX(Character, Resurgence, bResetPos);
    ++ResurgenceCount;
    RealDead = false;
    if (bResetPos) {
        // The cover is left before the state bits and the controller are wiped, so the cover's
        // occupant list is settled first. Without a position reset, the cover and the state bits
        // are left as they are and the controller runs its own revive.
        OutCover();
        StateMgr()->ResetAll();
        ActionController()->Reset();
    } else {
        ActionController()->Resurgence();
    }
    // Buff effects were switched off in OnEnterDie for the player's own hero. For others this call
    // simply leaves them enabled.
    BuffMgr()->EnableAllEffect(true);
    EnableColliders(true);
    EnableRigidBody(true);
    SkillMgr()->ResetAllSkillCd();
    AttrMgr()->SetHp(AttrMgr()->GetFullHp());
    HitMgr()->Reset();
    if (CheckIsSelf()) {
        // The branch without a position reset does not wipe the state bits, so a cover move cut
        // short by death could leave these two set.
        StateMgr()->Set(EChrState::InCoverMove | EChrState::InTargetCoverMove, false);
        engine::Routines::Start(*this, ContinueAutoPlayLater());
        GameEventCenter::Send("LocalCharacterResurgence");
        BattleLogMgr::OnRevive(MissionId(), CurWaveId());
    }
    PlayRebornEffect();
}

engine::Routine Character::ContinueAutoPlayLater() {
    HOTFIX_ROUTINE(Character, ContinueAutoPlayLater);
    // Gives the revived hero two seconds before auto play and auto select, paused in OnEnterDie,
    // take over again.
    co_await engine::WaitSeconds(2.0f);
    MissionAutoPlayMgr::ContinueAutoPlay();
    MissionAutoPlayMgr::ContinueAutoSelect();
}

void Character::PlayRebornEffect() {
    HOTFIX(Character, PlayRebornEffect);
    // The effect may arrive after the hero is gone, so the callback holds a handle it can test and
    // not a raw this pointer.
    engine::Ref<Character> self(this);
    EffectFactory::CreateEffect(
        "effect/Buff/fuhuo.prefab",
        [self](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            Character* hero = self.Get();
            if (!hero) {
                // With no hero to attach to, the effect would have no owner to remove it, so it is
                // destroyed without delay.
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            effect->GetTransform()->SetParent(hero->GetTransform(), false);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

// ---- Equipment ----

void Character::PickUpGun(std::shared_ptr<ItemSourceData> sourceData, EEquipSlot slot, int32_t bulletCount,
                          bool bSwitch, std::function<void(Gun*)> callback) {
    HOTFIX(Character, PickUpGun, sourceData, slot, bulletCount, bSwitch, callback);
    if (!sourceData) {
        engine::Log::Error("PickUpGun: no item");
        return;
    }
    // A gun can be picked up before a loadout was set. The item needs one to be stored in, so an
    // empty loadout is created.
    if (!EquipsData) EquipsData = std::make_shared<::EquipsLoadedData>();
    // The held gun's affixes go when the new gun replaces it or is switched to; a gun put
    // unheld into another slot leaves them live (the gun manager adds the new gun's only
    // when it is held).
    ::BattleWordMgr* words = BattleWordMgr();
    if (bSwitch || words->CurGunSlot() == slot) words->RemoveGunWords(slot);
    // The loadout turns the item into a gun record. The caller's pointer is moved away here, so
    // sourceData must not be read below this line.
    std::shared_ptr<::GunData> data = EquipsData->EquipGun(slot, std::move(sourceData), true);
    if (!data || !data->GunDeploy) {
        engine::Log::Error("PickUpGun: the item is no gun");
        return;
    }
    // The reserve is set before the caller's callback runs, so the callback sees the final bullet
    // count. A null gun is passed on as well, so callbacks must test it.
    GunMgr()->EquipGun(data->Tid, slot, data, bSwitch, [bulletCount, callback = std::move(callback)](Gun* gun) {
        if (gun) gun->ClipMgr()->SetBulletCount(bulletCount);
        if (callback) callback(gun);
    });
}

void Character::ThrowGrenades(int32_t grenadesId, const engine::Vector3& targetPos,
                              std::function<void()> GrenadesBomb) {
    HOTFIX(Character, ThrowGrenades, grenadesId, targetPos, GrenadesBomb);
    auto data = std::make_shared<GrenadesData>();
    data->SetData(EquipDataMgr::CreateGrenadesData(grenadesId, 1));
    GrenadesMgr()->Throw(data, targetPos, nullptr);
}

void Character::OnSwitchGun(EEquipSlot slot) {
    HOTFIX(Character, OnSwitchGun, slot);
    BattleWordMgr()->OnSwitchGun(slot);
}

void Character::AddGunWords(EEquipSlot slot) {
    HOTFIX(Character, AddGunWords, slot);
    BattleWordMgr()->AddGunWords(slot);
}

void Character::SetRendererFpsMode(bool b) {
    HOTFIX(Character, SetRendererFpsMode, b);
    for (const engine::Ref<engine::SkinnedMeshRenderer>& ref : _mainRenderers) {
        engine::SkinnedMeshRenderer* r = ref.Get();
        // The handles do not keep the renderers alive, and one destroyed in the meantime is
        // skipped.
        if (!r) continue;
        r->shadowCastingMode = b ? engine::ShadowCastingMode::ShadowsOnly : engine::ShadowCastingMode::On;
    }
}

// ---- Reset and destruction ----

void Character::ResetAll() {
    HOTFIX(Character, ResetAll);
    RealDead = false;
    _inWinAction = false;
    // Otherwise the next life could read the previous loadout's gun until a gun is in hand.
    _mainGunData.reset();
    SetSelfPause(false);
    _moveForward = engine::Vector3();
    // The pointers are tested directly because this also runs during teardown, where a getter
    // would build a manager just to reset it. The managers themselves stay in place for the next
    // spawn.
    if (_actionController) _actionController->Reset();
    if (_battleWordMgr) _battleWordMgr->Reset();
    if (_skillMgr) _skillMgr->Reset();
    if (_grenadesMgr) _grenadesMgr->OnPreDestroy();
    if (_fpsArmsMgr) _fpsArmsMgr->OnPreDestroy();
}

void Character::OnPreDestroy() {
    HOTFIX(Character, OnPreDestroy);
    Creature::OnPreDestroy();
    // State bits and guns are cleared ahead of the common reset. The manager objects survive this
    // step and are freed in OnDestroyed.
    if (_stateMgr) _stateMgr->ResetAll();
    if (_gunMgr) _gunMgr->DestroyGuns();
    ResetAll();
}

void Character::OnDestroyed() {
    HOTFIX(Character, OnDestroyed);
    Creature::OnDestroyed();
    // Each manager is told to shut down before its pointer is reset. The state manager goes last,
    // so one that reads a state bit while shutting down still finds it and does not cause a new
    // one to be built. The shooting and grenade managers are freed with the hero by their
    // unique_ptr members.
    if (_actionController) {
        _actionController->OnDestroy();
        _actionController.reset();
    }
    if (_gunMgr) {
        // OnPreDestroy destroys the guns too; the call here covers a destruction that did not go
        // through it.
        _gunMgr->DestroyGuns();
        _gunMgr->Release();
        _gunMgr.reset();
    }
    if (_battleWordMgr) {
        _battleWordMgr->OnDestroy();
        _battleWordMgr.reset();
    }
    if (_passivitySkillMgr) {
        _passivitySkillMgr->OnDestroy();
        _passivitySkillMgr.reset();
    }
    if (_autoMovedMgr) {
        _autoMovedMgr->OnDestroy();
        _autoMovedMgr.reset();
    }
    if (_fpsArmsMgr) {
        _fpsArmsMgr->OnDestroy();
        _fpsArmsMgr.reset();
    }
    if (_skillMgr) {
        _skillMgr->OnDestroy();
        _skillMgr.reset();
    }
    if (_stateMgr) {
        _stateMgr->OnDestroy();
        _stateMgr.reset();
    }
}

// ---- Engine moments ----

void Character::OnUpdate() {
    HOTFIX(Character, OnUpdate);
    // Until the mission has finished its set-up, no manager is updated, and none is created from
    // here.
    if (!Mission::InitFinish) return;
    Creature::OnUpdate();
    ActionController()->OnUpdate();
    FpsArmsMgr()->OnUpdate();
    // The base, the controller and the first-person arms keep running during a pause. Guns, path
    // following, grenades, passives, affixes and skills stand still.
    if (SelfPause()) return;
    GunMgr()->Update();
    AutoMovedMgr()->OnUpdate();
    GrenadesMgr()->OnUpdate();
    if (IsLocalCharacter) {
        PassivitySkillMgr()->Update();
        BattleWordMgr()->Update();
        SkillMgr()->OnUpdate();
    }
}

void Character::OnFixedStep() {
    HOTFIX(Character, OnFixedStep);
    if (!Mission::InitFinish) return;
    // Has no pause test, so the controller's fixed step goes on while the hero is paused.
    ActionController()->OnFixedUpdate();
}

void Character::OnRootMotion() {
    HOTFIX(Character, OnRootMotion);
    // Unlike OnUpdate, this does not wait for Mission::InitFinish, and neither does OnIK. Both
    // animation callbacks reach the controller whenever the engine raises them, and create it if
    // needed.
    ActionController()->OnAnimatorMove();
}

void Character::OnIK(int layerIndex) {
    HOTFIX(Character, OnIK, layerIndex);
    ActionController()->OnAnimatorIK(layerIndex);
}
