#pragma once
// The player's hero inside a mission: a creature of kind Character and an armed humanoid.
// It owns its managers (state bits, controller, guns, first-person arms, grenades,
// passives, affixes, active skills, path following, shooting), each made on first read,
// runs them in a fixed order every frame, takes hits and kills, sends the local hero's
// events, dies and is revived, and reacts to the mission's waves. It also gives the
// attack figures its bullets, skills and affixes read, and heals on the local hero's head
// hits.
//
//   hero->SetEquipData(loadout);  hero->SetChrAttrData(attr, percent);
//   hero->FirstInit(false);       // once per object
//   hero->InitAlways(false);      // at every spawn
//   hero->Resurgence(true);       // the mission revives it at the wave's start

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/IHuman.h"

namespace engine {
class SkinnedMeshRenderer;
}
class BattleWordMgr;
class CharacterAutoMoveMgr;
class CharacterShootMgr;
class CharacterSkillMgr;
class EquipsLoadedData;
class FpsArmsMgr;
class GrenadesMgr;
class Gun;
class GunData;
class ItemSourceData;
class PassivitySkillMgr;
class RoleDeploy;

// How the hero enters its target cover at a wave's start.
enum class ENTER_COVER_TYPE : int32_t { AUTO = 1, RUN_COVER = 2, SLID = 3, JUMP_ROLL = 4 };

class Character : public Creature, public IHuman {
    ENGINE_COMPONENT(Character, Creature)
public:
    Character();
    ~Character() override;

    // ---- Fields ----
    // The hero-table row under which the factory keeps this hero.
    int32_t CacheId = 0;
    // Revives since the last start-of-life initialisation.
    int32_t ResurgenceCount = 0;
    // Dead for good: set by the mission when no revive follows a death.
    bool RealDead = false;
    // While set, the passives, affixes and active skills are updated every frame.
    bool IsLocalCharacter = true;
    // Per buff id, the bonus factor the loadout's ornaments give that buff; none before a
    // loadout is given.
    std::optional<std::map<int32_t, float>> EquipBuffAdd;
    // The battle loadout.
    std::shared_ptr<::EquipsLoadedData> EquipsData;
    std::shared_ptr<::AttrData> AttrData;
    std::shared_ptr<::AttrPercentData> AttrPercentData;
    // Side angle in degrees for cover changes.
    static constexpr float CoverRollAngelLimit = 45.0f;

    // ---- Set-up by the factory, in this order (SetDeploy and the entity's id, team and
    // level setters come from the bases) ----
    void SetMainRenderer(std::vector<engine::Ref<engine::SkinnedMeshRenderer>> renderers);
    void SetCacheId(int32_t id) { CacheId = id; }
    // Keeps the loadout and takes its ornament buff bonuses.
    void SetEquipData(std::shared_ptr<::EquipsLoadedData> data);
    void SetChrAttrData(std::shared_ptr<::AttrData> data, std::shared_ptr<::AttrPercentData> percentData);
    // Once per object: the creature's first initialisation, then the controller's.
    void FirstInit(bool enableRigibody) override;
    // At every spawn, new or reused.
    void InitAlways(bool enableRigibody) override;

    // ---- Managers, each made on first read ----
    ::StateMgr* StateMgr() override;
    ThirdPersonController* ActionController() override;
    ::GunMgr* GunMgr() override;
    ::FpsArmsMgr* FpsArmsMgr();
    ::GrenadesMgr* GrenadesMgr();
    ::PassivitySkillMgr* PassivitySkillMgr();
    ::BattleWordMgr* BattleWordMgr();
    CharacterSkillMgr* SkillMgr();
    CharacterShootMgr* ShootMgr();
    CharacterAutoMoveMgr* AutoMovedMgr();
    ::BaseAutoMoveMgr* BaseAutoMoveMgr() override;

    // The row taken as a hero row; null without one.
    RoleDeploy* Deploy() const;
    Creature* GetCreature() override { return this; }
    engine::Rigidbody* GetRigidBody() override;
    // The battle camera's aim target, or zero without one.
    engine::Vector3 Target() override;
    // Buffs, passives, affixes, active skills: the order the combat hooks reach them.
    std::vector<IFightTriggerMgr*> TriggerInterface() override;

    // ---- IHuman answers from the bases ----
    engine::Collider* MainCollider() override { return GameEntity::MainCollider(); }
    bool InDie() override { return Creature::InDie(); }
    int32_t Level() const override { return Creature::Level(); }
    bool CheckIsSelf() override { return Creature::CheckIsSelf(); }
    engine::Transform* TransForm() override { return CommonObject::TransForm(); }
    float ColliderRadius() override { return GameEntity::ColliderRadius(); }
    FightTriggerMgr* Trigger() override { return Creature::Trigger(); }
    ::TeamType GetTeamType() override { return TeamType; }
    CreatureAttrMgr* AttrMgr() override { return Creature::AttrMgr(); }

    // ---- Walking and cover (CharacterCover.cpp) ----
    engine::Vector3 MoveForward() override { return _moveForward; }
    // Walks toward the direction (its vertical part dropped); under touch input the local
    // hero's aiming ends.
    void DoMove(const engine::Vector3& toward, float moveForce);
    // Sets the walking state and direction as a move command would, aiming left alone.
    void SetMove(bool inMove, const engine::Vector3& moveForward);
    // MoveForward zero and the controller's move stopped.
    void StopMove();
    bool InMove() override;
    bool CanMove() override;
    bool CanTurn() override;
    void TurnToTarget(const engine::Vector3& lookToward) override;
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override;
    // Toggles crouching; EndCrouch ends it and leaves the toggle as it was.
    void Crouch() override;
    void EndCrouch() override;

    SceneCover* CurrCover() override { return _currCover; }
    // The mission points the hero at a cover (the hero does not own it).
    void SetCurrCover(SceneCover* cover) { _currCover = cover; }
    // A current cover exists and is broken.
    bool CoverIsBreak();
    bool AutoInCover() override { return true; }
    void EnterCoverData(SceneCover* cover) override;
    void ExitCoverData(SceneCover* cover) override;
    bool CheckAndEnterCover() override { return true; }
    // Nothing unless the state allows cover (StateMgr::CanEnterCover).
    void EnterCover(bool coverL, bool coverDisable, const engine::Vector3& forward, const engine::Vector3& standPos,
                    SceneCover* cover) override;
    // InCover cleared, the pose ended, the cover's occupants left; always true.
    bool OutCover() override;
    // The new cover takes the hero on that side; the fight triggers are told.
    void ChangeCover(SceneCover* newCover, bool bLeft);
    // The current cover broke: the walk stops and TryAutoMoveCover starts.
    void OnCoverBreak() override;
    // Waits until a cover move is allowed, then (same wave still) rolls away or, when no
    // cover lies on a side, ends the cover pose.
    engine::Routine TryAutoMoveCover();
    // In a broken cover: rolls toward the side of the first intact cover that lies on a
    // side; false when none does or no cover move is allowed.
    bool AutoMoveCover();
    // The candidate covers of the hero's side, whatever their distance: the current wave's,
    // else every one under the wave manager's common object. Valid until the next call.
    std::vector<SceneCover*>& GetNear10MCovers();
    // Which roll buttons to show: a candidate (broken ones count) lies on that side.
    void CheckCanChangeCover(bool& canLeft, bool& canRight);
    // Rolls to the nearest candidate on that side (0.928 s, then 0.11 s, then ChangeCover).
    void MoveToNearCover(bool bLeft);
    // The scripted run into the cover at a wave's start; the cover is entered only while
    // that wave is current. Without a cover the callback runs at once.
    void MoveToTargetCover(int32_t rootWaveId, SceneCover* resultCover, ENTER_COVER_TYPE toType,
                           std::function<void()> callback);

    // ---- Combat hooks ----
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* damageParam,
              EDamageType damageType) override;
    void Kill(Creature* beKilled, DamageParam* damageParam, EDamageType damageType) override;
    void AttackEnemy(Creature* hitter, DamageParam* damageParam) override;
    void OnEnterDie(EDamageType damageType) override;
    void OnSelfPauseChange(bool value) override;

    // ---- Attack figures ----
    // The held gun's record, else the cached Weapon1 record, else the loadout's Weapon1
    // record (then cached); null without any.
    GunData* GetGunData();
    int64_t GetAtkSource() override;
    int64_t GetAtk() override;
    int64_t GetFireRateDmg() override;
    int64_t GetFireRateDmgHead() override;
    float GetBuffEquipAddFactor(int32_t buffId) override;
    // Head-shot healing: a share of the attack, and the marker flying to the HP bar.
    void HitHeadCureHp(DamageParam* damageParam);

    // ---- Mission calls ----
    void OnWaveStart(int32_t waveId);
    void OnWaveEnd();
    void OnSwitchWave();
    void Resurgence(bool bResetPos);
    void PlayRebornEffect();
    bool InWinAction() override { return _inWinAction; }
    void SetInWinAction(bool value) override { _inWinAction = value; }
    void SetRealDead(bool value) { RealDead = value; }

    // ---- Equipment ----
    // Loads the item into the slot and equips its gun; once the gun is loaded its reserve
    // is bulletCount and the callback runs.
    void PickUpGun(std::shared_ptr<ItemSourceData> sourceData, EEquipSlot slot, int32_t bulletCount, bool bSwitch,
                   std::function<void(Gun*)> callback);
    // A fresh grenade item of the id (level 1) thrown toward the point; GrenadesBomb is
    // not passed on.
    void ThrowGrenades(int32_t grenadesId, const engine::Vector3& targetPos,
                       std::function<void()> GrenadesBomb) override;
    void OnSwitchGun(EEquipSlot slot) override;
    void AddGunWords(EEquipSlot slot) override;
    // The hero keeps its gun when it dies.
    void DieDropGun(const engine::Vector3& force) override {}

    // With true the body's renderers cast shadows only (unseen in first person, the shadow
    // kept); with false they render normally with shadows on.
    void SetRendererFpsMode(bool b);

    // ---- Reset and destruction ----
    void ResetAll();
    void OnPreDestroy() override;
    void OnDestroyed() override;

    // ---- Engine moments ----
    void OnUpdate() override;
    void OnFixedStep() override;
    void OnRootMotion() override;
    void OnIK(int layerIndex) override;

private:
    engine::Routine ContinueAutoPlayLater();

    engine::Vector3 _moveForward;
    SceneCover* _currCover = nullptr;
    bool _inWinAction = false;
    std::unique_ptr<::StateMgr> _stateMgr;
    std::unique_ptr<ThirdPersonController> _actionController;
    std::unique_ptr<::BattleWordMgr> _battleWordMgr;
    std::unique_ptr<CharacterSkillMgr> _skillMgr;
    std::unique_ptr<CharacterShootMgr> _shootMgr;
    std::unique_ptr<::GunMgr> _gunMgr;
    std::unique_ptr<CharacterAutoMoveMgr> _autoMovedMgr;
    std::unique_ptr<::GrenadesMgr> _grenadesMgr;
    std::unique_ptr<::FpsArmsMgr> _fpsArmsMgr;
    std::unique_ptr<::PassivitySkillMgr> _passivitySkillMgr;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _mainRenderers;
    bool _inCrouch = false;
    engine::Vector3 _curCoverFoward;
    std::vector<SceneCover*> _sceneCovers;
    std::shared_ptr<::GunData> _mainGunData;
};
