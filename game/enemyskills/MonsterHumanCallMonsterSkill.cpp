/*
 * Summons helper units around a humanoid caster. Cast refuses while earlier helpers live,
 * otherwise starts the delay and the animation; Update waits for the delay, resets the animation,
 * spawns the units and ends the cast. Each unit gets its own birth and move points, built as scene
 * objects before the spawn and handed to its AI in the creation callback. No list of helpers is
 * kept: they are found again through the creator id, both for the refusal in Cast and for the
 * deaths in OnEnterDie.
 */
#include "game/enemyskills/MonsterHumanCallMonsterSkill.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"

void MonsterHumanCallMonsterSkill::Init() {
    HOTFIX(MonsterHumanCallMonsterSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    DelayTimer = ::DelayTimer(p ? p->Delay : 0);
}

// Searches the unit registry on each call and matches CreatorUid against the caster's UniqueId. A
// caster whose id is 0 gets an empty list, so units with a creator id of 0 are not mistaken for
// its own.
std::vector<MonsterBase*> MonsterHumanCallMonsterSkill::CalledAlive() const {
    HOTFIX(MonsterHumanCallMonsterSkill, CalledAlive);
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit) || unit->UniqueId == 0) return {};
    const uint64_t uid = unit->UniqueId;
    return MonsterBase::EntitySet.Find(
        [uid](MonsterBase* m) { return engine::IsAlive(m) && !m->InDie() && m->CreatorUid() == uid; });
}

bool MonsterHumanCallMonsterSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanCallMonsterSkill, Cast, skillData);
    // Comes before the base Cast, so a refusal here begins no cast and needs no StopSkill.
    if (!CalledAlive().empty()) return false;
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    DelayTimer.Reset();
    DelayTimer.Start();
    if (ThirdPersonController* c = Human()->ActionController())
        c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::CallMonster, 1);
    return true;
}

void MonsterHumanCallMonsterSkill::Update() {
    HOTFIX(MonsterHumanCallMonsterSkill, Update);
    MonsterHumanSkill::Update();
    // The delay is looked at only while in cast, so a skill stopped early calls no one.
    if (!InCast || !DelayTimer.IsEnd()) return;
    if (IHuman* human = Human()) {
        if (ThirdPersonController* c = human->ActionController())
            c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::None, 1);
    }
    CallMonster();
    // Ends the cast in the frame of the call, so that the next Update does not call the units a
    // second time.
    StopSkill();
}

void MonsterHumanCallMonsterSkill::CallMonster() {
    HOTFIX(MonsterHumanCallMonsterSkill, CallMonster);
    MonsterBase* caster = master.Get();
    const Param* p = Params();
    if (!engine::IsAlive(caster) || !p) return;
    size_t count = p->monsterId.size();
    // The shorter list decides: with three ids and two distances, count becomes 2 and the third
    // unit is left out. Surplus distances are ignored.
    if (p->distance.size() < count) {
        // Logged once per row: the units without a distance are not called.
        static std::set<int32_t> logged;
        const int32_t rowId = deploy ? deploy->Id : 0;
        // The set is static, so it is shared by all casters; insert reports true only for a row id
        // not yet in it.
        if (logged.insert(rowId).second)
            Dbg::LogError("monster skill " + std::to_string(rowId) + ": distance has fewer entries than monsterId");
        count = p->distance.size();
    }
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* t = caster->GetTransform();
        const engine::Quaternion rotation = t->Rotation();
        const int32_t level = caster->Level();
        // Both points are local to the caster and turned into world space. For an unrotated,
        // unscaled caster at the origin and a distance of 4, the unit is born at (0, 0, -1) and
        // walks first to (4, 0, 0).
        const engine::Vector3 born = t->TransformPoint({0, 0, -1});
        RegionGroupListPtr bornGroup = CreatePath(born);
        RegionGroupListPtr moveGroup = CreatePath(t->TransformPoint({static_cast<float>(p->distance[i]), 0, 0}));
        // The callback holds the rotation and both paths by value, so it does not touch the caster
        // and still works if the caster is gone by the time it runs.
        MonsterFactory::CreateMonster(p->monsterId[i], ::TeamType::Monster, level, MonsterIntensity::Normal, born,
                                      caster, true, [rotation, bornGroup, moveGroup](MonsterBase* unit) {
                                          if (!engine::IsAlive(unit)) return;
                                          unit->BornExtraHeight = 0;
                                          unit->GetTransform()->SetRotation(rotation);
                                          unit->AutoMoveMgr()->StopMove();
                                          if (MonsterAiMgr* ai = unit->AiMgr()) {
                                              // Move points and AI parameters are set before
                                              // StartBorn, so the AI has its path when its birth
                                              // begins.
                                              ai->SetMovePoints(bornGroup, moveGroup, moveGroup, true);
                                              ai->SetAIParam(unit->Deploy());
                                              ai->StartBorn();
                                          }
                                          // Sent last, when the unit is turned and its AI set up,
                                          // and also for a unit without an AI.
                                          GameEventCenter::Send("MonsterCreate", unit);
                                      });
    }
}

RegionGroupListPtr MonsterHumanCallMonsterSkill::CreatePath(const engine::Vector3& point) {
    HOTFIX(MonsterHumanCallMonsterSkill, CreatePath, point);
    MonsterBase* caster = master.Get();
    const std::string name = (caster ? caster->GetGameObject()->Name() : std::string()) + "_pos";
    // Each call creates two new scene objects, so one called unit accounts for four of them.
    return std::make_shared<const RegionGroupList>(
        RegionGroupList{engine::Ref<MissionBaseRegionGroup>(PointGroup(name, point))});
}

MissionBaseRegionGroup* MonsterHumanCallMonsterSkill::PointGroup(const std::string& name,
                                                                 const engine::Vector3& point) {
    HOTFIX_STATIC(MonsterHumanCallMonsterSkill, PointGroup, name, point);
    engine::GameObject* groupObject = engine::GameObject::Create(name);
    groupObject->GetTransform()->SetParent(GameScene::Root(), false);
    auto* group = groupObject->AddComponent<MissionBaseRegionGroup>();
    engine::GameObject* pointObject = engine::GameObject::Create(name);
    pointObject->GetTransform()->SetParent(groupObject->GetTransform(), false);
    // Set after the parenting and as a world position, so the point lands where asked wherever the
    // group object stands.
    pointObject->GetTransform()->SetPosition(point);
    group->PosGroup = {engine::Ref<MissionBaseRegion>(pointObject->AddComponent<MissionBaseRegion>())};
    return group;
}

void MonsterHumanCallMonsterSkill::StopSkill() {
    HOTFIX(MonsterHumanCallMonsterSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

void MonsterHumanCallMonsterSkill::OnEnterDie(EDamageType damageType) {
    HOTFIX(MonsterHumanCallMonsterSkill, OnEnterDie, damageType);
    MonsterHumanSkill::OnEnterDie(damageType);
    StopSkill();
    // CalledAlive returns its own vector, so the deaths caused in this loop cannot disturb the
    // iteration.
    for (MonsterBase* called : CalledAlive()) called->HitMgr()->SelfDie(0, false, false);
}

ENGINE_REGISTER(MonsterHumanCallMonsterSkill) { r.Nested<MonsterHumanCallMonsterSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanCallMonsterSkill::Param) {
    r.Field("Delay", &MonsterHumanCallMonsterSkill::Param::Delay);
    r.Field("monsterId", &MonsterHumanCallMonsterSkill::Param::monsterId);
    r.Field("distance", &MonsterHumanCallMonsterSkill::Param::distance);
}
