#include "game/hero/Character.h"

#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/passives/PassivitySkillMgr.h"
#include "game/config/GunDeploy.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/missions/Mission.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesMgr.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/GunSlotBind.h"

ENGINE_REGISTER_COMPONENT(Character) {}

Character::Character() { CreatureType = ::CreatureType::Character; }
Character::~Character() = default;

void Character::SetMove(bool inMove, const engine::Vector3& moveForward) {
    HOTFIX(Character, SetMove, inMove, moveForward);
    _inMove = inMove;
    _moveForward = moveForward;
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

::PassivitySkillMgr* Character::PassivitySkillMgr() {
    HOTFIX(Character, PassivitySkillMgr);
    if (!_passivitySkillMgr) _passivitySkillMgr = std::make_unique<::PassivitySkillMgr>(this);
    return _passivitySkillMgr.get();
}

::CharacterSkillMgr* Character::CharacterSkillMgr() {
    HOTFIX(Character, CharacterSkillMgr);
    if (!_characterSkillMgr) _characterSkillMgr = std::make_unique<::CharacterSkillMgr>();
    return _characterSkillMgr.get();
}

std::vector<IFightTriggerMgr*> Character::TriggerInterface() {
    HOTFIX(Character, TriggerInterface);
    return {BuffMgr(), PassivitySkillMgr(), BattleWordMgr(), CharacterSkillMgr()};
}

::BattleWordMgr* Character::BattleWordMgr() {
    HOTFIX(Character, BattleWordMgr);
    if (!_battleWordMgr) _battleWordMgr = std::make_unique<::BattleWordMgr>(this);
    return _battleWordMgr.get();
}

void Character::AddGunWords(EEquipSlot slot) {
    HOTFIX(Character, AddGunWords, slot);
    BattleWordMgr()->AddGunWords(slot);
}

void Character::OnSwitchGun(EEquipSlot slot) {
    HOTFIX(Character, OnSwitchGun, slot);
    BattleWordMgr()->OnSwitchGun(slot);
}

void Character::ResetAll() {
    HOTFIX(Character, ResetAll);
    if (_battleWordMgr) _battleWordMgr->Reset();
}

void Character::SetRendererFpsMode(bool fps) {
    HOTFIX(Character, SetRendererFpsMode, fps);
    // The body's own renderers: not those of a gun, its shadow copy or the first-person arms.
    for (engine::Renderer* r : Renderers()) {
        bool body = true;
        for (engine::Transform* t = r->GetGameObject()->GetTransform(); t && t != TransForm(); t = t->Parent()) {
            engine::GameObject* go = t->GetGameObject();
            if (go->GetComponent<Gun>() || go->GetComponent<GunSlotBind>() || go->GetComponent<FpsArmsBind>()) {
                body = false;
                break;
            }
        }
        if (body) r->shadowCastingMode = fps ? engine::ShadowCastingMode::ShadowsOnly : engine::ShadowCastingMode::On;
    }
}

int64_t Character::GetAtkSource() {
    HOTFIX(Character, GetAtkSource);
    int64_t atk = Creature::GetAtkSource();
    if (_gunMgr)
        if (Gun* gun = _gunMgr->GetMasterGun(); gun && gun->GunData) atk += gun->GunData->Atk;
    return atk;
}

int64_t Character::GetFireRateDmgHead() {
    HOTFIX(Character, GetFireRateDmgHead);
    Gun* gun = _gunMgr ? _gunMgr->GetMasterGun() : nullptr;
    GunData* data = gun ? gun->GunData.get() : nullptr;
    if (!data || !data->GunDeploy || data->FireRate <= 0) return 0;
    // Divided first, then multiplied.
    const float perShot = static_cast<float>(GetAtkSource()) / data->FireRate;
    return static_cast<int64_t>(perShot * data->GunDeploy->headDamageFac);
}

void Character::PickUpGun(std::shared_ptr<GunData> gunData, EEquipSlot slot, int32_t reserveCount, bool switchTo,
                          std::function<void(Gun*)> callback) {
    HOTFIX(Character, PickUpGun, gunData, slot, reserveCount, switchTo, callback);
    if (!gunData || !gunData->GunDeploy) return;
    // The held gun's affixes go when the new gun replaces it or is switched to; a gun put
    // into another slot unheld leaves them live.
    ::BattleWordMgr* words = BattleWordMgr();
    if (switchTo || words->CurGunSlot() == slot) words->RemoveGunWords(slot);
    EquipsData.LoadedEquips[slot] = gunData;
    GunMgr()->EquipGun(gunData->GunDeploy->id, slot, gunData, switchTo,
                       [reserveCount, callback = std::move(callback)](Gun* gun) {
                           if (gun) gun->ClipMgr()->SetBulletCount(reserveCount);
                           if (callback) callback(gun);
                       });
}

void Character::ThrowGrenades(int32_t grenadeId, const engine::Vector3& target) {
    HOTFIX(Character, ThrowGrenades, grenadeId, target);
    auto data = std::make_shared<GrenadesData>();
    data->SetData(GrenadesData::NewOwnedItem(grenadeId, 1));
    GrenadesMgr()->Throw(data, target, nullptr);
}

void Character::InitAlways(bool enableRigibody) {
    HOTFIX(Character, InitAlways, enableRigibody);
    Creature::InitAlways(enableRigibody);
    for (const HeroDataMgr::PasivityInfo& info : EquipsData.BattlePassivitys) PassivitySkillMgr()->Equip(info);
    BattleWordMgr()->Init();
}

void Character::OnEnterDie(EDamageType type) {
    HOTFIX(Character, OnEnterDie, type);
    Creature::OnEnterDie(type);
    if (_gunMgr) _gunMgr->ResetAllState();
    if (::GrenadesMgr* grenades = GrenadesMgrIfMade()) grenades->OnEnterDie();
}

void Character::OnPreDestroy() {
    HOTFIX(Character, OnPreDestroy);
    ResetAll();
    if (_fpsArmsMgr) _fpsArmsMgr->OnPreDestroy();
    if (_gunMgr) _gunMgr->DestroyGuns();
    if (::GrenadesMgr* grenades = GrenadesMgrIfMade()) grenades->OnPreDestroy();
    Creature::OnPreDestroy();
}

void Character::OnDestroyed() {
    HOTFIX(Character, OnDestroyed);
    if (_gunMgr) {
        _gunMgr->DestroyGuns();
        _gunMgr->Release();
    }
    if (_fpsArmsMgr) {
        _fpsArmsMgr->OnDestroy();
        _fpsArmsMgr.reset();
    }
    // Emptied, not dropped: the dispatcher keeps the managers until the hero goes.
    if (_passivitySkillMgr) _passivitySkillMgr->OnDestroy();
    if (_battleWordMgr) _battleWordMgr->OnDestroy();
    Creature::OnDestroyed();
}

void Character::OnUpdate() {
    HOTFIX(Character, OnUpdate);
    Creature::OnUpdate();
    if (_gunMgr) _gunMgr->Update();
    if (_fpsArmsMgr) _fpsArmsMgr->OnUpdate();
    if (_battleWordMgr && CheckIsSelf()) _battleWordMgr->Update();
    if (::GrenadesMgr* grenades = GrenadesMgrIfMade()) grenades->OnUpdate();
    if (Mission::InitFinish && !SelfPause() && CheckIsSelf() && _passivitySkillMgr) _passivitySkillMgr->Update();
}
