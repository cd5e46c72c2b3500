/*
 * Walks an enemy unit through its region groups in the order set by the move mode, and through the
 * positions inside the chosen group. Each Update passes two gates: the first, which may include a
 * wait, chooses a group, and the second sends the unit to that group's current position. Arrival
 * is reported later by a callback that advances the position and restarts the wait. The two
 * workers hold each other back: a running action group stops movement unless it allows moving, and
 * an unfinished move keeps a new action group from starting. Strat has to run first, since both
 * gates stay shut without bStart.
 */
#include "game/enemies/ai/MoveAIActionList.h"

#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/IHuman.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionBlindageRegionGroup.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

MoveAIActionList::MoveAIActionList(MonsterBase* monster, std::shared_ptr<MonsterAiParam> param)
    : Param(std::move(param)), master(monster), masterHuman(dynamic_cast<IHuman*>(monster)) {
    // Starts as an empty list, which differs from null: the point and random modes stop the worker
    // on an empty list, while null makes NextGroupMove leave the state as it is.
    _movePos = std::make_shared<RegionGroupList>();
}

MissionBaseRegionGroup* MoveAIActionList::CurMoveGroup() const {
    HOTFIX(MoveAIActionList, CurMoveGroup);
    return _curMoveGroup.Get();
}

// Exchanges only the mode and the list. Index, direction and finish flags carry over until Strat
// resets them.
void MoveAIActionList::SetData(EMonsterMoveMode mode, RegionGroupListPtr movePos) {
    HOTFIX(MoveAIActionList, SetData, mode, movePos);
    _moveMode = mode;
    _movePos = std::move(movePos);
}

void MoveAIActionList::Strat() {
    HOTFIX(MoveAIActionList, Strat);
    bStart = true;
    _bOneMoveFinish = false;
    _bAllMoveFinish = false;
    MoveIns = 1;
    // Makes the wait count as over, so the first group is chosen without delay.
    _lastDoMoveTime = std::numeric_limits<float>::lowest();
    // One before the start, so that adding a MoveIns of 1 lands on group 0.
    _curIndex = -1;
}

bool MoveAIActionList::CanNextMove(AttackAIActionList* attack, bool wait) {
    HOTFIX(MoveAIActionList, CanNextMove, attack, wait);
    MonsterBase* unit = master.Get();
    if (!bStart || !unit || unit->AutoMoveMgr()->AutoMoving) return false;
    // A running group holds the unit in place unless it may move while casting.
    AIActionGroup* group = attack ? attack->actionGroup() : nullptr;
    if (group && !group->IsEnd() && group->MovingCast() != 1) return false;
    if (!wait) return true;
    // The wait runs from the last arrival: with a value of 4 and an arrival at 30, the gate opens
    // at 34.
    return engine::Time::GameTime() >= _lastDoMoveTime + Param->MoveConditionValue;
}

void MoveAIActionList::Update(AttackAIActionList* attack, bool bCheckExtraCondition) {
    HOTFIX(MoveAIActionList, Update, attack, bCheckExtraCondition);
    if (CanNextMove(attack, bCheckExtraCondition)) NextGroupMove(attack);
    // The gate is asked again because the choice above may have closed it by clearing bStart. The
    // wait is left out here, so it delays only the choice of a group and not the walk inside it.
    if (CanNextMove(attack, false) && !_bOneMoveFinish && _moveMode != EMonsterMoveMode::SurroundFly) MoveOneGroup();
}

void MoveAIActionList::NextGroupMove(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, NextGroupMove, attack);
    if (!_movePos) {
        if (_moveMode == EMonsterMoveMode::SurroundFly) RandomSurroundFly(attack);
        return;
    }
    switch (_moveMode) {
        case EMonsterMoveMode::None: StopMove(); break;
        case EMonsterMoveMode::Random: RandomMove(attack); break;
        case EMonsterMoveMode::NextPoint: NextPointMove(attack); break;
        case EMonsterMoveMode::NextPointBack: NextPointMoveBack(attack); break;
        case EMonsterMoveMode::NextPointLoop: NextPointMoveLoop(attack); break;
        case EMonsterMoveMode::SurroundFly: RandomSurroundFly(attack); break;
        case EMonsterMoveMode::CloseAttack: {
            auto* hero = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
            if (hero && hero->CurrCover()) {
                // Searched anew at each choice, so the target follows the hero from cover to
                // cover. The result replaces the list given to SetData.
                _movePos = std::make_shared<RegionGroupList>(FindCloseAttackGroup());
                NextClosePointMove(attack);
            } else {
                NextMove(attack);
            }
            break;
        }
    }
}

int32_t MoveAIActionList::Count() const {
    HOTFIX(MoveAIActionList, Count);
    return _movePos ? static_cast<int32_t>(_movePos->size()) : 0;
}

// An index out of range and a group that is gone both read as null, so callers need a single test.
MissionBaseRegionGroup* MoveAIActionList::At(int32_t index) const {
    HOTFIX(MoveAIActionList, At, index);
    return index >= 0 && index < Count() ? (*_movePos)[index].Get() : nullptr;
}

bool MoveAIActionList::CanMoveTo(int32_t index) {
    HOTFIX(MoveAIActionList, CanMoveTo, index);
    MissionBaseRegionGroup* group = At(index);
    return group && group->CheckCanMoveTo();
}

bool MoveAIActionList::AnyCanMoveTo() {
    HOTFIX(MoveAIActionList, AnyCanMoveTo);
    bool any = false;
    // CanMoveTo stands on the left of the ||, so each group is asked even after one has agreed.
    for (int32_t i = 0; i < Count(); ++i) any = CanMoveTo(i) || any;
    return any;
}

bool MoveAIActionList::LastGroupIsFree() const {
    // With an empty list the index is -1, At gives null, and the answer is false.
    HOTFIX(MoveAIActionList, LastGroupIsFree);
    MissionBaseRegionGroup* last = At(Count() - 1);
    return last && !last->Monster.Get();
}

void MoveAIActionList::StopForEmptyList() {
    HOTFIX(MoveAIActionList, StopForEmptyList);
    // Closes both gates until the next Strat. The finish flags are set so that the attack worker
    // is not kept waiting for a move that will not come.
    bStart = false;
    _bOneMoveFinish = true;
    _bAllMoveFinish = true;
}

void MoveAIActionList::TakeGroup(MissionBaseRegionGroup* group, AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, TakeGroup, group, attack);
    _curMoveGroup = group;
    // A group that is gone or has no positions counts as reached, since there is nowhere to walk
    // and attacks would otherwise be held up.
    if (!group || group->PosGroup.empty()) _bOneMoveFinish = true;
    else ReadyCurGroupMove(attack);
}

void MoveAIActionList::ReadyCurGroupMove(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, ReadyCurGroupMove, attack);
    _curPosIndex = 0;
    // From here until the unit has reached its place the attack worker cannot start a new action
    // group.
    _bOneMoveFinish = false;
    MonsterBase* unit = master.Get();
    if (MissionBaseRegionGroup* group = _curMoveGroup.Get(); group && unit) group->SetData(unit);
    if (!masterHuman || !unit) return;
    masterHuman->OutCover();
    AIActionGroup* running = attack ? attack->actionGroup() : nullptr;
    // An action group that allows moving may still be running here; the crouch is ended only when
    // none is.
    if (!running || running->IsEnd()) masterHuman->EndCrouch();
}

void MoveAIActionList::RandomMove(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, RandomMove, attack);
    if (Count() == 0) return StopForEmptyList();
    VaildMovePos.clear();
    for (const engine::Ref<MissionBaseRegionGroup>& ref : *_movePos)
        if (MissionBaseRegionGroup* group = ref.Get(); group && group->CheckCanMoveTo()) VaildMovePos.push_back(ref);
    if (VaildMovePos.empty()) {
        // Tried again at the next open gate.
        _bOneMoveFinish = true;
        _bAllMoveFinish = true;
        return;
    }
    // In this mode the index counts within VaildMovePos, not within _movePos. The group the unit
    // came from can be drawn again if it still lets the unit in.
    _curIndex = engine::Random::Range(0, static_cast<int32_t>(VaildMovePos.size()));
    TakeGroup(VaildMovePos[_curIndex].Get(), attack);
}

// Walks the list once, passing over groups that cannot be entered: with groups 0, 1, 2 and group 1
// closed, the unit goes from 0 to 2. Running past the end sets _bAllMoveFinish and takes no group.
void MoveAIActionList::NextPointMove(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, NextPointMove, attack);
    const int32_t count = Count();
    if (count == 0) return StopForEmptyList();
    while (true) {
        _curIndex += MoveIns;
        if (_curIndex < 0) _curIndex = 0;
        if (_curIndex >= count) {
            // Walked through: a free last group lets a later call start over.
            if (LastGroupIsFree()) _curIndex = -1;
            _bAllMoveFinish = true;
            return;
        }
        if (!AnyCanMoveTo()) {
            _bOneMoveFinish = true;
            return;
        }
        if (!CanMoveTo(_curIndex)) continue;
        return TakeGroup(At(_curIndex), attack);
    }
}

// True only with at least two groups of which one can be entered, and the loops of both callers
// rely on that to come to an end. A single group goes to NextPointMove, because the turning points
// count - 2 and 1 would lie outside a list of one.
bool MoveAIActionList::ReadyForRound(int32_t count, AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, ReadyForRound, count, attack);
    if (count == 0) {
        StopForEmptyList();
        return false;
    }
    if (count == 1) {
        NextPointMove(attack);
        return false;
    }
    if (!AnyCanMoveTo()) {
        _bOneMoveFinish = true;
        return false;
    }
    return true;
}

// Walks to and fro without stopping twice at the ends: three open groups are visited as 0, 1, 2,
// 1, 0, 1.
void MoveAIActionList::NextPointMoveBack(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, NextPointMoveBack, attack);
    const int32_t count = Count();
    if (!ReadyForRound(count, attack)) return;
    while (true) {
        _curIndex += MoveIns;
        if (_curIndex >= count) {
            MoveIns = -1;
            // The end group was the last one visited, so the way back starts one before it; at the
            // front the same holds for index 1.
            _curIndex = count - 2;
        }
        if (_curIndex < 0) {
            _curIndex = 1;
            MoveIns = 1;
        }
        if (CanMoveTo(_curIndex)) return TakeGroup(At(_curIndex), attack);
    }
}

// Starts over at the front after the last group: three open groups are visited as 0, 1, 2, 0.
void MoveAIActionList::NextPointMoveLoop(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, NextPointMoveLoop, attack);
    const int32_t count = Count();
    if (!ReadyForRound(count, attack)) return;
    while (true) {
        _curIndex += MoveIns;
        if (_curIndex >= count || _curIndex < 0) _curIndex = 0;
        if (CanMoveTo(_curIndex)) return TakeGroup(At(_curIndex), attack);
    }
}

void MoveAIActionList::RandomSurroundFly(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, RandomSurroundFly, attack);
    // Only reports the move as finished, so action groups may start; Update does not call
    // MoveOneGroup in this mode either.
    _bOneMoveFinish = true;
}

// Looks for a place at the cover region that belongs to the hero's cover. The unit's own group
// comes first, then the first one that can be entered, then a random one. If no region matches, a
// random group of the first region with triggers is used.
RegionGroupList MoveAIActionList::FindCloseAttackGroup() {
    HOTFIX(MoveAIActionList, FindCloseAttackGroup);
    RegionGroupList result;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    auto* hero = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
    // Without a wave the empty result makes NextClosePointMove stop the worker until the next
    // Strat.
    if (!wave) return result;
    SceneCover* heroCover = hero ? hero->CurrCover() : nullptr;
    MonsterBase* unit = master.Get();
    MissionBaseRegionGroup* own = unit ? unit->RegionGroup() : nullptr;
    // Needs a region with at least one trigger; the loop below passes over the others before
    // anything is drawn.
    auto drawFrom = [](const MissionBlindageRegionGroup* blindage) {
        const auto& triggers = blindage->Triggers;
        return triggers[engine::Random::Range(0, static_cast<int32_t>(triggers.size()))];
    };
    const MissionBlindageRegionGroup* firstWithTriggers = nullptr;
    for (const engine::Ref<MissionBlindageRegionGroup>& ref : wave->blindageRegionGroups) {
        const MissionBlindageRegionGroup* blindage = ref.Get();
        // A cover region without trigger groups has nothing to draw from.
        if (!blindage || blindage->Triggers.empty()) continue;
        if (!firstWithTriggers) firstWithTriggers = blindage;
        if (blindage->FindNestedSceneCover() != heroCover) continue;
        // Checked before all other groups, so a unit already placed at the hero's cover is not
        // sent elsewhere.
        for (const engine::Ref<MissionBaseRegionGroup>& trigger : blindage->Triggers)
            if (own && trigger.Get() == own) return {trigger};
        for (const engine::Ref<MissionBaseRegionGroup>& trigger : blindage->Triggers)
            if (MissionBaseRegionGroup* group = trigger.Get(); group && group->CheckCanMoveTo()) return {trigger};
        // Reached when no trigger here can be entered. The search goes on, so a later region with
        // the same cover may still return a better match.
        result.push_back(drawFrom(blindage));
    }
    if (result.empty() && firstWithTriggers) result.push_back(drawFrom(firstWithTriggers));
    return result;
}

// With a list of one, the first call goes from -1 to 0 and takes the group. The next call reaches
// 1, past the end, and takes none; only if that last group is free does the index return to -1, so
// the call after that takes group 0 again. Whether the group can be entered is not asked here.
void MoveAIActionList::NextClosePointMove(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, NextClosePointMove, attack);
    const int32_t count = Count();
    if (count == 0) return StopForEmptyList();
    _curIndex += MoveIns;
    if (_curIndex >= 0 && _curIndex < count) return TakeGroup(At(_curIndex), attack);
    if (LastGroupIsFree()) _curIndex = -1;
    _bAllMoveFinish = true;
}

// Goes for the first group at every choice and leaves _curIndex alone. An empty list changes
// nothing and does not stop the worker.
void MoveAIActionList::NextMove(AttackAIActionList* attack) {
    HOTFIX(MoveAIActionList, NextMove, attack);
    if (Count() > 0) TakeGroup(At(0), attack);
}

void MoveAIActionList::MoveOneGroup() {
    HOTFIX(MoveAIActionList, MoveOneGroup);
    MissionBaseRegionGroup* group = _curMoveGroup.Get();
    MonsterBase* unit = master.Get();
    if (!group || !unit) return;
    _bOneMoveFinish = false;
    const int32_t count = static_cast<int32_t>(group->PosGroup.size());
    if (count == 0) {
        _bOneMoveFinish = true;
        return;
    }
    // Reaching a position raises the index, so a single-position group is reported finished one
    // step after arrival: the index is then 1 and count is 1.
    if (_curPosIndex >= count) {
        if (count == 1) {
            _bOneMoveFinish = true;
            unit->SkillMgr()->MoveActionFinish();
            return;
        }
        // Several positions: the unit patrols them until another group is chosen.
        _curPosIndex = 0;
    }
    MissionBaseRegion* pos = group->PosGroup[_curPosIndex].Get();
    // A position that is gone is passed over, one per step.
    if (!pos) {
        ++_curPosIndex;
        return;
    }
    const engine::Vector3 target = pos->GetGameObject()->GetTransform()->Position() + engine::Vector3::Up * pos->Height;
    MoveToTarget(target, pos->Height, nullptr);
}

void MoveAIActionList::MoveToTarget(const engine::Vector3& target, float height, std::function<void()> moveEnd) {
    HOTFIX(MoveAIActionList, MoveToTarget, target, height, moveEnd);
    MonsterBase* unit = master.Get();
    if (!unit) return;
    const engine::Vector3 here = unit->GetGameObject()->GetTransform()->Position();
    // Near enough counts as reached, measured on the ground plane without height. OnArrive is not
    // run in this case, so the wait is not restarted, the unit does not turn, and moveEnd is not
    // called.
    if (MathUtility::DistanceXZ(here, target) <= ReachDistance) {
        ++_curPosIndex;
        return;
    }
    // Needed here too, because further positions of the same group do not pass through
    // ReadyCurGroupMove.
    if (masterHuman) masterHuman->OutCover();
    // The walk may outlast this worker, so the callback holds it weakly and does nothing once it
    // is gone. The worker has to be owned by a shared pointer, or arrivals would be lost.
    std::weak_ptr<MoveAIActionList> self = weak_from_this();
    unit->AutoMoveMgr()->StartAutoMove(target, height, [self, moveEnd = std::move(moveEnd)] {
        if (std::shared_ptr<MoveAIActionList> worker = self.lock()) worker->OnArrive(moveEnd);
    });
}

void MoveAIActionList::OnArrive(const std::function<void()>& moveEnd) {
    HOTFIX(MoveAIActionList, OnArrive, moveEnd);
    ++_curPosIndex;
    // The wait checked in CanNextMove starts at this moment.
    _lastDoMoveTime = engine::Time::GameTime();
    MonsterBase* unit = master.Get();
    // Turns the unit towards its most hated enemy, using the vector from unit to enemy; without an
    // enemy it keeps its heading.
    if (unit && unit->MoveEndLookAtTarget()) {
        if (Creature* enemy = unit->GetMaxhatredEnemy())
            unit->TurnToTarget(enemy->GetGameObject()->GetTransform()->Position() -
                               unit->GetGameObject()->GetTransform()->Position());
    }
    if (moveEnd) moveEnd();
}

// Ends only the walk itself; the chosen group, the indexes and the finish flags stay as they are.
void MoveAIActionList::StopMove() {
    HOTFIX(MoveAIActionList, StopMove);
    if (MonsterBase* unit = master.Get()) unit->AutoMoveMgr()->StopMove();
}
