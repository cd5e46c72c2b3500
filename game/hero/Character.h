#pragma once
// The hero: a creature of kind Character and an armed humanoid. As far as the combat
// core and the weapons use it: its controller, its cover, its movement and its guns. The
// hero subsystem builds the rest (skills, passives, equipment); until then movement and
// cover are set by whoever drives the hero.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"

class AttrData;
class AttrPercentData;
class CharacterSkillMgr;
class BattleWordMgr;
class FpsArmsMgr;
class Gun;
class GunData;
class PassivitySkillMgr;

class Character : public Creature, public IHuman {
    ENGINE_COMPONENT(Character, Creature)
public:
    Character();
    ~Character() override;

    Creature* GetCreature() override { return this; }
    engine::Transform* TransForm() override { return CommonObject::TransForm(); }
    ThirdPersonController* ActionController() override { return &_actionController; }
    SceneCover* CurrCover() override { return _currCover; }
    // The cover is a scene object of the mission; the hero only points at it.
    void SetCurrCover(SceneCover* cover) { _currCover = cover; }
    bool CheckIsSelf() override { return Creature::CheckIsSelf(); }

    // Whether the hero is moving, and in which direction.
    bool InMove() override { return _inMove; }
    engine::Vector3 MoveForward() const { return _moveForward; }
    void SetMove(bool inMove, const engine::Vector3& moveForward);

    // The hero's weapon set, made on first use.
    ::GunMgr* GunMgr() override;
    // The first-person arms, made on first use.
    ::FpsArmsMgr* FpsArmsMgr();
    // The live equipment affixes, made on first use.
    ::BattleWordMgr* BattleWordMgr();
    // The gun manager's affix calls, forwarded to the affix manager.
    void AddGunWords(EEquipSlot slot) override;
    void OnSwitchGun(EEquipSlot slot) override;
    // Run before the hero's destruction: unequips every affix.
    void ResetAll();
    // With true the body's renderers cast shadows only (the body is unseen in first
    // person but keeps its shadow); with false they cast shadows normally.
    void SetRendererFpsMode(bool fps);
    // The hero's battle passives and active skills, each made on first use.
    ::PassivitySkillMgr* PassivitySkillMgr();
    ::CharacterSkillMgr* CharacterSkillMgr();
    // The hero's loaded equipment.
    EquipsLoadedData EquipsData;
    // The attribute attack plus the held gun's attack.
    int64_t GetAtkSource() override;
    // The head damage of one shot: the attack source / the held gun's shots per second x
    // the gun row's head damage factor, truncated; 0 without a gun.
    int64_t GetFireRateDmgHead() override;
    // The hero's trigger sources: buffs, passives, affixes, skills.
    std::vector<IFightTriggerMgr*> TriggerInterface() override;
    // Equips the gun of the data into the slot (switching to it when switchTo), then sets
    // its reserve to reserveCount and runs the callback once the gun is loaded.
    void PickUpGun(std::shared_ptr<GunData> gunData, EEquipSlot slot, int32_t reserveCount, bool switchTo,
                   std::function<void(Gun*)> callback);
    // Throws a fresh item of the grenade (level 1) at the target point.
    void ThrowGrenades(int32_t grenadeId, const engine::Vector3& target);
    // The hero never drops its gun.
    void DieDropGun(const engine::Vector3& force) override {}

    // The creature's set-up, the battle passives of the loadout in list order, then the
    // equipment affixes.
    void InitAlways(bool enableRigibody) override;
    void OnEnterDie(EDamageType type) override;
    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;

    // factory set-up
    // The body's skinned meshes, the hero row id, the flat and percentage attributes the
    // hero was spawned with.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> MainRenderer;
    int32_t CacheId = 0;
    std::shared_ptr<AttrData> ChrAttrData;
    std::shared_ptr<AttrPercentData> ChrAttrPercentData;
    void SetMainRenderer(std::vector<engine::Ref<engine::SkinnedMeshRenderer>> renderers) {
        MainRenderer = std::move(renderers);
    }
    void SetCacheId(int32_t id) { CacheId = id; }
    void SetEquipData(std::shared_ptr<EquipsLoadedData> data) {
        if (data) EquipsData = *data;
    }
    void SetChrAttrData(std::shared_ptr<AttrData> data, std::shared_ptr<AttrPercentData> percentData) {
        ChrAttrData = std::move(data);
        ChrAttrPercentData = std::move(percentData);
    }
    // Brings the dead hero back (at its spawn point with bResetPos); the hero's life cycle
    // fills it in.
    void Resurgence(bool bResetPos) {}

private:
    ThirdPersonController _actionController;
    SceneCover* _currCover = nullptr;
    bool _inMove = false;
    engine::Vector3 _moveForward;
    std::unique_ptr<::GunMgr> _gunMgr;
    std::unique_ptr<::FpsArmsMgr> _fpsArmsMgr;
    std::unique_ptr<::PassivitySkillMgr> _passivitySkillMgr;
    std::unique_ptr<::CharacterSkillMgr> _characterSkillMgr;
    std::unique_ptr<::BattleWordMgr> _battleWordMgr;
};
