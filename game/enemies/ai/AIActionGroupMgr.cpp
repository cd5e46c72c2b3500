/*
 * Runs an enemy unit's AI phases as states whose enter functions load a move worker and an attack
 * worker, and whose update functions step both. A start operation first empties the workers and
 * then switches the state, so the lists and routes come from the phase being entered. The group
 * lists are members filled through RegActionGroup and shared by the phases, with Born using its
 * own pair.
 */
#include "game/enemies/ai/AIActionGroupMgr.h"

#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"

namespace {
// Replaces the default of 5 in AIActionGroup for the groups built here.
constexpr float GroupTimeout = 15;
// Indexed by state id, so the order must follow the values of EMonsterActionState.
constexpr const char* StateNames[] = {"Born", "Random", "Out", "Surround", "CloseAttack"};
}  // namespace

AIActionGroupMgr::AIActionGroupMgr(MonsterBase* monster, AIBlackBoard* blackBorad,
                                   std::shared_ptr<MonsterAiParam> param)
    : BlackBorad(blackBorad), Param(std::move(param)), Monster(monster) {
    monster->SkillMgr()->EquipMonsterSkill(Param->Skills);
    // Null for a unit that is not an IHuman; SetEnableCover then does nothing.
    MonsterHuman = dynamic_cast<IHuman*>(monster);
    _attack = std::make_unique<AttackAIActionList>(monster, Param);
    _attack->SetBlackBoard(blackBorad);
    _move = std::make_shared<MoveAIActionList>(monster, Param);
    struct StateDef {
        EMonsterActionState id;
        std::function<void()> enter;
        std::function<void()> update;
    };
    // The functions capture this, so the manager must stay at one address while Fsm can call them.
    // CloseAttack leaves the cover flag as the previous phase set it: entered from Born, cover
    // stays off.
    const StateDef states[] = {
        {EMonsterActionState::Born,
         [this] {
             Enter(EMonsterMoveMode::NextPoint, Param->Born, BornSpecialList, BornList);
             SetEnableCover(false);
         },
         [this] { UpdateBorn(); }},
        {EMonsterActionState::Random,
         [this] {
             Enter(static_cast<EMonsterMoveMode>(Param->MoveMode), Param->Random, SpecialList, NormalList);
             SetEnableCover(true);
         },
         [this] { StepWorkers(true); }},
        {EMonsterActionState::Out,
         [this] {
             Enter(EMonsterMoveMode::NextPoint, Param->Out, SpecialList, NormalList);
             SetEnableCover(false);
         },
         [this] { StepWorkers(true); }},
        {EMonsterActionState::Surround,
         [this] {
             Enter(EMonsterMoveMode::SurroundFly, nullptr, SpecialList, NormalList);
             SetEnableCover(false);
         },
         [this] { StepWorkers(true); }},
        {EMonsterActionState::CloseAttack,
         [this] { Enter(EMonsterMoveMode::CloseAttack, Param->Random, SpecialList, NormalList); },
         [this] { StepWorkers(false); }},
    };
    for (const StateDef& def : states) {
        auto state = std::make_shared<CommonFsmState>();
        state->id = static_cast<int32_t>(def.id);
        state->EnterFunc = def.enter;
        state->Update = def.update;
        Fsm.Reg(state);
    }
}

void AIActionGroupMgr::RegActionGroup(AIActionGroupList& list, const std::vector<int32_t>& ids) {
    HOTFIX(AIActionGroupMgr, RegActionGroup, list, ids);
    // Emptied before the row is looked up, so a unit without a row ends with an empty list. Groups
    // keep the order of ids; an id without an AI row is skipped, and a repeated id gives two
    // separate groups.
    list.clear();
    MonsterBase* unit = Monster.Get();
    MonsterDeploy* row = unit ? unit->Deploy() : nullptr;
    if (!row) return;
    for (int32_t id : ids)
        if (MonsterAIDeploy* ai = MonsterAIDeploy::GetDeploy(row->id, id)) RegActionGroup(list, *ai);
}

void AIActionGroupMgr::RegActionGroup(AIActionGroupList& list, const MonsterAIDeploy& row) {
    HOTFIX(AIActionGroupMgr, RegActionGroup, list, row);
    list.push_back(std::make_shared<AIActionGroup>(Monster.Get(), row.IndexId, GroupTimeout, row.MovingCast,
                                                   row.CoverCast, static_cast<float>(row.IdleTime), row.Actions,
                                                   row.NextAction));
}

void AIActionGroupMgr::Update() {
    HOTFIX(AIActionGroupMgr, Update);
    Fsm.Update();
}

bool AIActionGroupMgr::CurState(EMonsterActionState& state) const {
    HOTFIX(AIActionGroupMgr, CurState, state);
    // On false the caller's state is left untouched.
    if (!Fsm.CurState) return false;
    state = static_cast<EMonsterActionState>(Fsm.CurState->id);
    return true;
}

void AIActionGroupMgr::StartBornActions() {
    HOTFIX(AIActionGroupMgr, StartBornActions);
    // This keeps the stored entries, so values set by skills survive a restart of the born phase.
    BlackBorad->Clear();
    _move->SetData(EMonsterMoveMode::NextPoint, nullptr);
    _attack->SetData(nullptr, nullptr);
    Fsm.SetState(static_cast<int32_t>(EMonsterActionState::Born));
}

void AIActionGroupMgr::StartOutActions() {
    HOTFIX(AIActionGroupMgr, StartOutActions);
    _move->SetData(EMonsterMoveMode::NextPoint, nullptr);
    _attack->SetData(nullptr, nullptr);
    Fsm.SetState(static_cast<int32_t>(EMonsterActionState::Out));
}

void AIActionGroupMgr::StartSurround() {
    HOTFIX(AIActionGroupMgr, StartSurround);
    _move->SetData(EMonsterMoveMode::SurroundFly, nullptr);
    _attack->SetData(nullptr, nullptr);
    Fsm.SetState(static_cast<int32_t>(EMonsterActionState::Surround));
}

void AIActionGroupMgr::StartCloseAttack() {
    HOTFIX(AIActionGroupMgr, StartCloseAttack);
    _move->SetData(EMonsterMoveMode::CloseAttack, nullptr);
    _attack->SetData(nullptr, nullptr);
    Fsm.SetState(static_cast<int32_t>(EMonsterActionState::CloseAttack));
}

void AIActionGroupMgr::Enter(EMonsterMoveMode mode, RegionGroupListPtr groups, const AIActionGroupList& special,
                             const AIActionGroupList& normal) {
    HOTFIX(AIActionGroupMgr, Enter, mode, groups, special, normal);
    // Each worker gets its data before it is started. The attack worker is handed the addresses of
    // the lists, so callers pass member lists rather than temporaries.
    _move->SetData(mode, std::move(groups));
    _move->Strat();
    _attack->SetData(&special, &normal);
    _attack->Start();
}

void AIActionGroupMgr::SetEnableCover(bool on) {
    HOTFIX(AIActionGroupMgr, SetEnableCover, on);
    // MonsterHuman is a raw pointer into the unit, so the Ref is tested before it is used.
    if (MonsterHuman && Monster.Get()) MonsterHuman->StateMgr()->Set(EChrState::EnableCover, on);
}

void AIActionGroupMgr::StepWorkers(bool wait) {
    HOTFIX(AIActionGroupMgr, StepWorkers, wait);
    // Movement goes first, so the attack worker meets the move worker as this step has left it.
    // Each is given the other, and wait reaches only the move worker.
    _move->Update(_attack.get(), wait);
    _attack->Update(_move.get());
}

void AIActionGroupMgr::UpdateBorn() {
    HOTFIX(AIActionGroupMgr, UpdateBorn);
    MonsterBase* unit = Monster.Get();
    if (!unit) return;
    // Tested before the workers are stepped, so a path completed in one step is acted on in the
    // next.
    if (_move->bAllMoveFinish()) {
        unit->BornMoveFinish();
        MonsterDeploy* row = unit->Deploy();
        // A missing row falls through to Random. That branch sets the state directly, without
        // emptying the workers first as StartCloseAttack does.
        if (row && row->moveMode == static_cast<int32_t>(EMonsterMoveMode::CloseAttack)) StartCloseAttack();
        else Fsm.SetState(static_cast<int32_t>(EMonsterActionState::Random));
        // Leaving here keeps the born phase from stepping workers that have just been switched to
        // another phase.
        return;
    }
    // Only born special groups make the move worker wait; with normal born groups alone, wait is
    // false.
    StepWorkers(!BornSpecialList.empty());
}

std::string AIActionGroupMgr::GetDebugString() const {
    HOTFIX(AIActionGroupMgr, GetDebugString);
    std::string text;
    if (Fsm.CurState) {
        const int32_t id = Fsm.CurState->id;
        text += "state:" + std::string(id >= 0 && id < 5 ? StateNames[id] : "") + "\n";
    }
    // Compared by address, so the mark falls on the very group in use, even when another list
    // holds one with the same id.
    const AIActionGroup* current = _attack->actionGroup();
    auto list = [&](const char* title, const AIActionGroupList& groups) {
        text += std::string(title) + "\n";
        for (const std::shared_ptr<AIActionGroup>& group : groups)
            text += std::string("    ") + (group.get() == current ? ">" : "  ") + group->GetDebugString() + "\n";
    };
    list("BornList", BornList);
    list("SpecialList", SpecialList);
    list("NormalList", NormalList);
    return text;
}
