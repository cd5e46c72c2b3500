/*
 * Sets up one enemy unit's AI, fills in its region groups and row values, and steps its
 * action-group machine while the unit is enabled and not dying. Init has to come first, since it
 * makes the parameter object and the machine that the later calls work on. Both sides use that one
 * parameter object, so what is written here after Init is seen by the machine. Starting a phase
 * also enables the owner, and death can schedule the removal of the region objects.
 */
#include "game/enemies/ai/MonsterAiMgr.h"

#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterAI_Base.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/missions/MissionBaseRegionGroup.h"

namespace {
// Seconds of game time after its death at which a unit's own region groups are removed.
constexpr float DestroyPathDelay = 10;
}  // namespace

MonsterAiMgr::~MonsterAiMgr() = default;

void MonsterAiMgr::Init(MonsterBase* monster) {
    HOTFIX(MonsterAiMgr, Init, monster);
    Master = monster;
    _params = std::make_shared<MonsterAiParam>();
    // SetParam is virtual and a subclass may exchange the parameter object through SetParams, so
    // it runs before the machine is handed _params. It also needs Master, which is set above.
    SetParam();
    // Renewed in place, because the machine is given this member's address; a second Init starts
    // with a fresh blackboard.
    BlackBorad = AIBlackBoard();
    BlackBorad.Init();
    _aiActionGroupMgr = std::make_unique<AIActionGroupMgr>(monster, &BlackBorad, _params);
    _bInit = true;
    // The unit stays idle after Init until a phase is started or SetEnable is called.
    _bEnable = false;
}

void MonsterAiMgr::SetParam() {
    HOTFIX(MonsterAiMgr, SetParam);
    if (MonsterBase* m = Master.Get()) _params->Skills = m->SkillMgr()->GetMonsterSkill();
}

void MonsterAiMgr::SetMovePoints(RegionGroupListPtr born, RegionGroupListPtr random, RegionGroupListPtr out,
                                 bool destroyPathOnDie) {
    HOTFIX(MonsterAiMgr, SetMovePoints, born, random, out, destroyPathOnDie);
    // Before Init and after OnDestroy the call changes nothing, not even the destroy flag.
    if (!_params) return;
    _params->Born = std::move(born);
    _params->Random = std::move(random);
    _params->Out = std::move(out);
    _destoryPath = destroyPathOnDie;
}

void MonsterAiMgr::SetAIParam(const MonsterDeploy* deploy) {
    HOTFIX(MonsterAiMgr, SetAIParam, deploy);
    if (!_params || !_aiActionGroupMgr || !deploy) return;
    _params->MoveCondition = deploy->moveCondition;
    _params->MoveConditionValue = deploy->moveConditionValue;
    _params->MoveMode = deploy->moveMode;
    _params->BornAiGroup = deploy->bornAiGroup;
    _params->BornSpecialAiGroup = deploy->bornSpecialAiGroup;
    _params->SpecialAiGroup = deploy->specialAiGroup;
    _params->NormalAiGroup = deploy->normalAiGroup;
    _params->SpecialCd = deploy->specialCd;
    AIActionGroupMgr& fsm = *_aiActionGroupMgr;
    // The id lists are registered from _params, so the row's columns have to be copied before
    // these calls.
    fsm.RegActionGroup(fsm.BornList, _params->BornAiGroup);
    fsm.RegActionGroup(fsm.BornSpecialList, _params->BornSpecialAiGroup);
    fsm.RegActionGroup(fsm.SpecialList, _params->SpecialAiGroup);
    fsm.RegActionGroup(fsm.NormalList, _params->NormalAiGroup);
}

void MonsterAiMgr::SetEnable(bool b) {
    HOTFIX(MonsterAiMgr, SetEnable, b);
    _bEnable = b;
}

void MonsterAiMgr::OnUpdate() {
    HOTFIX(MonsterAiMgr, OnUpdate);
    MonsterBase* m = Master.Get();
    if (!_bInit || !m || m->InDie() || !_bEnable) return;
    _aiActionGroupMgr->Update();
}

// Steps the machine directly, so a subclass's OnUpdate is not run for this first step. The callers
// have already checked that the machine exists.
void MonsterAiMgr::AfterStart() {
    HOTFIX(MonsterAiMgr, AfterStart);
    SetEnable(true);
    _aiActionGroupMgr->Update();
}

void MonsterAiMgr::StartBorn() {
    HOTFIX(MonsterAiMgr, StartBorn);
    if (!_aiActionGroupMgr) return;
    // The phase is chosen before AfterStart, because AfterStart steps the machine at once and
    // would otherwise run the previous phase.
    _aiActionGroupMgr->StartBornActions();
    AfterStart();
}

void MonsterAiMgr::StartOut() {
    HOTFIX(MonsterAiMgr, StartOut);
    if (!_aiActionGroupMgr) return;
    _aiActionGroupMgr->StartOutActions();
    AfterStart();
}

void MonsterAiMgr::StartFlySurround() {
    HOTFIX(MonsterAiMgr, StartFlySurround);
    if (!_aiActionGroupMgr) return;
    _aiActionGroupMgr->StartSurround();
    AfterStart();
}

void MonsterAiMgr::StartCloseAttack() {
    HOTFIX(MonsterAiMgr, StartCloseAttack);
    if (!_aiActionGroupMgr) return;
    _aiActionGroupMgr->StartCloseAttack();
    AfterStart();
}

void MonsterAiMgr::OnEnterDie() {
    HOTFIX(MonsterAiMgr, OnEnterDie);
    if (!_destoryPath || !_params) return;
    // Each object once, even when one list is given for two phases.
    std::vector<engine::Ref<engine::GameObject>> objects;
    // The set only tells whether an object was met before; the vector keeps the order of first
    // meeting. One list of 3 groups on separate objects, given as both Born and Random, yields 3
    // entries, not 6.
    std::unordered_set<engine::Ref<engine::GameObject>> seen;
    for (const RegionGroupListPtr& list : {_params->Born, _params->Random, _params->Out}) {
        if (!list) continue;
        for (const engine::Ref<MissionBaseRegionGroup>& ref : *list) {
            MissionBaseRegionGroup* group = ref.Get();
            if (!group) continue;
            engine::Ref<engine::GameObject> object = group->GetGameObject();
            if (seen.insert(object).second) objects.push_back(object);
        }
    }
    // The callback holds its own copy of the references and nothing of this owner, so it still
    // works if OnDestroy drops _params during the delay. Objects gone by then read as null and are
    // passed over.
    engine::Tweens::DelayedCall(DestroyPathDelay, [objects] {
        for (const engine::Ref<engine::GameObject>& object : objects)
            if (engine::GameObject* o = object.Get()) engine::Object::DestroyNow(o);
    });
}

void MonsterAiMgr::OnDestroy() {
    HOTFIX(MonsterAiMgr, OnDestroy);
    // Drops only this owner's share; whoever else holds the shared pointer keeps the object.
    _params = nullptr;
}

// Scales by 100, so a value of 0.35 gives 35. Without a unit the result is 0, the same as for no
// health at all.
float MonsterAiMgr::HpPercent() {
    HOTFIX(MonsterAiMgr, HpPercent);
    MonsterBase* m = Master.Get();
    return m ? m->AttrMgr()->GetCurHpPresent() * 100 : 0;
}

float MonsterAiMgr::Distance() {
    HOTFIX(MonsterAiMgr, Distance);
    MonsterBase* m = Master.Get();
    Creature* enemy = m ? m->GetMaxhatredEnemy() : nullptr;
    // A caller comparing with a range has to rule out -1 first, since it would pass as very near.
    // A real distance is never negative and includes the height difference.
    if (!enemy) return -1;
    return (enemy->GetGameObject()->GetTransform()->Position() - m->GetGameObject()->GetTransform()->Position())
        .Magnitude();
}

void MonsterAI_Base::SetParam() {
    HOTFIX(MonsterAI_Base, SetParam);
    MonsterAiMgr::SetParam();
}

ENGINE_REGISTER(MonsterAiMgr) {}
ENGINE_REGISTER(MonsterAI_Base) {}
