/*
 * Spawns a squad from a truck after a delay and hands each unit over to its AI. Cast checks the
 * wave limit and the earlier squad, Update waits for DelayTimer and runs CallMonster, which turns
 * the row's local points into world paths and requests the units. Each request ends in the static
 * OnArrive, which works without the skill and so may run after it has stopped. The wave count
 * lives on the truck, and squad members are found again by their CreatorUid rather than from a
 * stored list.
 */
#include "game/enemyskills/MonsterTrackCallMonsterSkill.h"

#include "game/enemyskills/MonsterHumanCallMonsterSkill.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterTruck.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"

namespace {

// Entry i of a position list as a point; false when the entry is missing or short.
bool PointAt(const std::vector<std::vector<float>>& list, size_t i, engine::Vector3& point) {
    // Numbers after the third are ignored, and point is left untouched on failure.
    if (i >= list.size() || list[i].size() < 3) return false;
    point = {list[i][0], list[i][1], list[i][2]};
    return true;
}

}  // namespace

void MonsterTrackCallMonsterSkill::Init() {
    HOTFIX(MonsterTrackCallMonsterSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    // The member has the same name as its type, so the type needs the leading :: here.
    DelayTimer = ::DelayTimer(p ? p->Delay : 0);
}

MonsterTruck* MonsterTrackCallMonsterSkill::Truck() const {
    HOTFIX(MonsterTrackCallMonsterSkill, Truck);
    MonsterBase* unit = master.Get();
    return engine::IsAlive(unit) ? dynamic_cast<MonsterTruck*>(unit) : nullptr;
}

std::vector<MonsterBase*> MonsterTrackCallMonsterSkill::CalledAlive(bool withSons) const {
    HOTFIX(MonsterTrackCallMonsterSkill, CalledAlive, withSons);
    MonsterBase* truck = master.Get();
    // A UniqueId of 0 returns nobody, since it would otherwise match units whose CreatorUid is 0.
    if (!engine::IsAlive(truck) || truck->UniqueId == 0) return {};
    const uint64_t uid = truck->UniqueId;
    return MonsterBase::EntitySet.Find([truck, uid, withSons](MonsterBase* m) {
        if (!engine::IsAlive(m) || m->InDie() || m->CreatorUid() != uid) return false;
        // With withSons the units in SonMonster count too. Cast leaves them out, so a living son
        // does not block the next squad; OnEnterDie includes them.
        if (withSons) return true;
        return std::none_of(truck->SonMonster.begin(), truck->SonMonster.end(),
                            [m](const engine::Ref<MonsterBase>& son) { return son.Get() == m; });
    });
}

bool MonsterTrackCallMonsterSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterTrackCallMonsterSkill, Cast, skillData);
    MonsterTruck* truck = Truck();
    if (!truck) return false;
    // A row without parameters has the defaults: one squad, of nobody.
    const Param* p = Params();
    // With maxWave 2, casts pass at callTimes 0 and 1 and are refused at 2. These tests come
    // before the base Cast so that a refusal changes nothing there.
    if (truck->callTimes >= (p ? p->maxWave : 1)) return false;
    if (!CalledAlive(false).empty()) return false;
    if (!MonsterSkill::Cast(skillData)) return false;
    DelayTimer.Reset();
    DelayTimer.Start();
    // Counted only once the base class has accepted the cast, but before the units are requested,
    // so a cast stopped during the delay still uses up a wave.
    ++truck->callTimes;
    return true;
}

void MonsterTrackCallMonsterSkill::Update() {
    HOTFIX(MonsterTrackCallMonsterSkill, Update);
    MonsterSkill::Update();
    if (!InCast || !DelayTimer.IsEnd()) return;
    CallMonster();
    StopSkill();
}

void MonsterTrackCallMonsterSkill::CallMonster() {
    HOTFIX(MonsterTrackCallMonsterSkill, CallMonster);
    MonsterTruck* truck = Truck();
    const Param* p = Params();
    if (!truck || !p) return;
    Creature* hero = GamePlayer::ActiveCharacter();
    // A temporary object serves as the truck-to-hero frame, so that TransformPoint can do the
    // conversion of the row's points.
    engine::GameObject* frame = engine::GameObject::Create("TrackCallMonsterFrame");
    engine::Transform* f = frame->GetTransform();
    bool shortRow = false;
    for (size_t i = 0; i < p->monsterId.size(); ++i) {
        engine::Vector3 born, attack1, attack2;
        if (!PointAt(p->bornPos, i, born) || !PointAt(p->attackPos1, i, attack1) ||
            !PointAt(p->attackPos2, i, attack2)) {
            shortRow = true;
            // Skipping keeps the index, so doors and show times follow the entry and not the
            // number of units called: if entry 1 of three is short, entries 0 and 2 both use
            // OtherSlot1 and show at 0 and 0.4 s.
            continue;
        }
        engine::Transform* t = truck->GetTransform();
        f->SetPosition(t->Position());
        if (engine::IsAlive(hero)) {
            const engine::Vector3 toward = hero->GetTransform()->Position() - t->Position();
            // A zero vector gives no direction to look in, so the frame then stays unrotated, as
            // it does without a living hero. With the truck at the origin and the hero at (20, 0,
            // 0), a point (0, 0, 8) becomes (8, 0, 0) in the world.
            if (toward != engine::Vector3::Zero) f->SetRotation(engine::Quaternion::LookRotation(toward));
        }
        RegionGroupListPtr bornPath = CreatePath({f->TransformPoint(born)});
        RegionGroupListPtr movePath = CreatePath({f->TransformPoint(attack1), f->TransformPoint(attack2)});
        engine::Transform* door = truck->GetCommonSlot(i % 2 == 0 ? CommonSlot::OtherSlot1 : CommonSlot::OtherSlot2);
        if (!door) door = t;
        // Copied now because the truck may have turned or be gone by the time the unit arrives.
        const engine::Quaternion doorRotation = door->Rotation();
        const int32_t id = p->monsterId[i];
        MonsterFactory::CreateMonster(id, ::TeamType::Monster, truck->Level(), MonsterIntensity::Normal,
                                      door->Position(), truck, true,
                                      [i, doorRotation, bornPath, movePath, id](MonsterBase* unit) {
                                          OnArrive(unit, i, doorRotation, bornPath, movePath, id);
                                      });
    }
    // The paths already hold world points, so no pending arrival needs the frame any more.
    engine::Object::DestroyNow(frame);
    if (shortRow) {
        // Once per row: the units whose points are missing or short are not called.
        static std::set<int32_t> logged;
        const int32_t rowId = deploy ? deploy->Id : 0;
        if (logged.insert(rowId).second)
            Dbg::LogError("monster skill " + std::to_string(rowId) +
                          ": bornPos, attackPos1 or attackPos2 lacks a point of three numbers for a unit");
    }
}

void MonsterTrackCallMonsterSkill::OnArrive(MonsterBase* unit, size_t index, const engine::Quaternion& doorRotation,
                                            const RegionGroupListPtr& bornPath, const RegionGroupListPtr& movePath,
                                            int32_t monsterId) {
    HOTFIX_STATIC(MonsterTrackCallMonsterSkill, OnArrive, unit, index, doorRotation, bornPath, movePath, monsterId);
    if (!engine::IsAlive(unit)) return;
    unit->BornExtraHeight = 0;
    engine::Transform* t = unit->GetTransform();
    t->SetRotation(doorRotation);
    // The rotation is set first because the unit is then told to face the transform's new forward
    // direction.
    unit->TurnToTargetImmediate(t->Forward());
    // Stops any movement in progress before the new paths are set.
    unit->AutoMoveMgr()->StopMove();
    if (MonsterAiMgr* ai = unit->AiMgr()) {
        ai->SetMovePoints(bornPath, movePath, nullptr, true);
        ai->SetAIParam(unit->Deploy());
    }
    unit->EnableRenderer(false, CreatureRendererState::Skill);
    if (!dynamic_cast<MonsterHuman*>(unit)) {
        Dbg::LogError("缺少下车动作 " + std::to_string(monsterId));
        return;
    }
    // The steps reach neither a unit pooled and spawned again nor a destroyed one.
    const engine::Ref<MonsterBase> ref(unit);
    const uint64_t uid = unit->UniqueId;
    // The entry at index 2 shows after 2 * 0.2 = 0.4 s, and its AI starts at 1.4 s.
    engine::Tweens::DelayedCall(static_cast<float>(index) * ShowStep, [ref, uid] {
        if (!SameUnit(ref, uid)) return;
        MonsterBase* shown = ref.Get();
        // Shown before the death test, so a unit killed while hidden does not stay invisible.
        shown->EnableRenderer(true, CreatureRendererState::Skill);
        if (shown->InDie()) return;
        // The cast needs no null test: units of another type returned above, and SameUnit has
        // confirmed that this is still the same unit.
        if (ThirdPersonController* c = dynamic_cast<MonsterHuman*>(shown)->ActionController())
            c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::BornTruck, 1);
        engine::Tweens::DelayedCall(AiStartDelay, [ref, uid] {
            // Checked again because the unit can die or be reused during the extra second.
            if (!SameUnit(ref, uid)) return;
            MonsterBase* started = ref.Get();
            if (started->InDie()) return;
            if (MonsterAiMgr* ai = started->AiMgr()) ai->StartBorn();
        });
    });
    // Sent on arrival, without waiting for the delayed steps to show the unit or start its AI.
    GameEventCenter::Send("MonsterCreate", unit);
}

RegionGroupListPtr MonsterTrackCallMonsterSkill::CreatePath(const std::vector<engine::Vector3>& points) {
    HOTFIX(MonsterTrackCallMonsterSkill, CreatePath, points);
    MonsterBase* truck = master.Get();
    const std::string name = (engine::IsAlive(truck) ? truck->GetGameObject()->Name() : std::string()) + "_pos";
    RegionGroupList groups;
    for (const engine::Vector3& point : points)
        groups.emplace_back(MonsterHumanCallMonsterSkill::PointGroup(name, point));
    // Shared and const, so the arrival callback can keep the path alive after CallMonster returns
    // and nobody can alter it through this pointer.
    return std::make_shared<const RegionGroupList>(std::move(groups));
}

// DelayTimer is left as it is: Update reads it only during a cast, and Cast resets it first.
void MonsterTrackCallMonsterSkill::StopSkill() {
    HOTFIX(MonsterTrackCallMonsterSkill, StopSkill);
    MonsterSkill::StopSkill();
}

void MonsterTrackCallMonsterSkill::OnEnterDie(EDamageType damageType) {
    HOTFIX(MonsterTrackCallMonsterSkill, OnEnterDie, damageType);
    MonsterSkill::OnEnterDie(damageType);
    StopSkill();
    // CalledAlive returns a list of its own, so deaths that change EntitySet do not disturb this
    // loop.
    for (MonsterBase* called : CalledAlive(true)) called->HitMgr()->SelfDie(0, false, false);
}

ENGINE_REGISTER(MonsterTrackCallMonsterSkill) { r.Nested<MonsterTrackCallMonsterSkill::Param>(); }
ENGINE_REGISTER(MonsterTrackCallMonsterSkill::Param) {
    r.Field("Delay", &MonsterTrackCallMonsterSkill::Param::Delay);
    r.Field("maxWave", &MonsterTrackCallMonsterSkill::Param::maxWave);
    r.Field("monsterId", &MonsterTrackCallMonsterSkill::Param::monsterId);
    r.Field("bornPos", &MonsterTrackCallMonsterSkill::Param::bornPos);
    r.Field("attackPos1", &MonsterTrackCallMonsterSkill::Param::attackPos1);
    r.Field("attackPos2", &MonsterTrackCallMonsterSkill::Param::attackPos2);
}
