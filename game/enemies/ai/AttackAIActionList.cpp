/*
 * Keeps one action group at a time running for the unit while it has an enemy. Update chooses a
 * group if none is running, then lets the running one cast at most one skill, then tries the
 * hand-over once more, so a group that ends in the cast step can be followed in the same step. The
 * running group is the shared state: choosing replaces it, casting moves its index, and the move
 * worker reads it to decide whether the unit may walk. SetData supplies the lists, and Start makes
 * the first special group due at once.
 */
#include "game/enemies/ai/AttackAIActionList.h"

#include <limits>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/MoveAIActionList.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/missions/MissionBaseRegionGroup.h"

namespace {
// Given to the follow-up groups built in SetData; UpdateCurActionGroup acts on it through
// IsTimeOut.
constexpr float GroupTimeout = 15;
}  // namespace

// The cast gives null for a unit that is not a MonsterHuman, and that null is what selects the
// distance filter instead of the cover filter.
AttackAIActionList::AttackAIActionList(MonsterBase* monster, std::shared_ptr<MonsterAiParam> param)
    : master(monster), masterHuman(dynamic_cast<MonsterHuman*>(monster)), _param(std::move(param)) {}

// The running group is left alone: it is held by its own shared pointer and plays on after the
// lists are exchanged.
void AttackAIActionList::SetData(const AIActionGroupList* special, const AIActionGroupList* normal) {
    HOTFIX(AttackAIActionList, SetData, special, normal);
    SpecialActionList = special;
    ActionList = normal;
    _nextActionList.clear();
    MonsterBase* unit = master.Get();
    MonsterDeploy* row = unit ? unit->Deploy() : nullptr;
    if (!row) return;
    // One copy per naming row, in table order; the first copy is the one handed over to.
    for (const MonsterAIDeploy* ai : MonsterAIDeploy::GetTab(row->id)) {
        // A NextAction that matches no row of this unit type adds nothing, so a group ending with
        // it is followed by a fresh draw.
        const MonsterAIDeploy* next = MonsterAIDeploy::GetDeploy(row->id, ai->NextAction);
        if (!next) continue;
        _nextActionList.push_back(std::make_shared<AIActionGroup>(unit, next->IndexId, GroupTimeout, next->MovingCast,
                                                                  next->CoverCast, static_cast<float>(next->IdleTime),
                                                                  next->Actions, next->NextAction));
    }
}

void AttackAIActionList::Start() {
    HOTFIX(AttackAIActionList, Start);
    // The lowest float plus any ordinary SpecialCd is still far below the game time, so the first
    // special does not wait for a cooldown.
    lastSpecialTime = std::numeric_limits<float>::lowest();
}

// Gates the whole step. Without an enemy the running group is not ended; it rests at its index
// until there is one again.
bool AttackAIActionList::BeforeCheck() {
    HOTFIX(AttackAIActionList, BeforeCheck);
    MonsterBase* unit = master.Get();
    return unit && unit->GetMaxhatredEnemy();
}

void AttackAIActionList::Update(MoveAIActionList* move) {
    HOTFIX(AttackAIActionList, Update, move);
    if (!BeforeCheck()) return;
    UpdateChangeActions(move);
    UpdateCurActionGroup();
    UpdateNextAction(move);
}

// A null move worker counts as not free, so no group can start without one.
bool AttackAIActionList::FreeToStart(MoveAIActionList* move) {
    HOTFIX(AttackAIActionList, FreeToStart, move);
    MonsterBase* unit = master.Get();
    return unit && !unit->AutoMoveMgr()->AutoMoving && move && move->bOneMoveFinish();
}

void AttackAIActionList::StartGroup(const std::shared_ptr<AIActionGroup>& group) {
    HOTFIX(AttackAIActionList, StartGroup, group);
    _actionGroup = group;
    group->Start();
    if (_blackBoard) _blackBoard->Clear();
}

// Gives true only when a follow-up was started. One that matches but is not free to start gives
// false; the draw that follows in UpdateChangeActions needs the same FreeToStart, so the ended
// group stays in place and the follow-up is tried again next step.
bool AttackAIActionList::UpdateNextAction(MoveAIActionList* move) {
    HOTFIX(AttackAIActionList, UpdateNextAction, move);
    if (!_actionGroup || !_actionGroup->IsEnd()) return false;
    const int32_t nextId = _actionGroup->NextAction();
    if (nextId < 0) return false;
    for (const std::shared_ptr<AIActionGroup>& next : _nextActionList) {
        if (next->Id() != nextId) continue;
        if (!FreeToStart(move)) return false;
        StartGroup(next);
        return true;
    }
    return false;
}

void AttackAIActionList::UpdateChangeActions(MoveAIActionList* move) {
    HOTFIX(AttackAIActionList, UpdateChangeActions, move);
    if (_actionGroup && !_actionGroup->IsEnd()) return;
    if (UpdateNextAction(move)) return;
    const float now = engine::Time::GameTime();
    // Counted from the last special start: with SpecialCd 8 and a start at 20, the next is due
    // from 28. If the filter leaves nothing or the unit is not free, lastSpecialTime stays and the
    // special remains due.
    if (SpecialActionList && !SpecialActionList->empty() && now >= lastSpecialTime + _param->SpecialCd) {
        std::shared_ptr<AIActionGroup> special;
        if (masterHuman) {
            AddActionByCover(*SpecialActionList);
            special = Draw(CacheList);
        } else {
            // Specials of non-human units are drawn from the full list, with no range check
            // beforehand.
            special = Draw(*SpecialActionList);
        }
        if (special && FreeToStart(move)) {
            StartGroup(special);
            lastSpecialTime = now;
            return;
        }
    }
    if (!ActionList || ActionList->empty()) return;
    if (masterHuman) AddActionByCover(*ActionList);
    else AddActionByDistance(*ActionList);
    std::shared_ptr<AIActionGroup> normal = Draw(CacheList);
    if (normal && FreeToStart(move)) StartGroup(normal);
}

// An empty list gives null, which the callers test before starting. The result indexes the list
// directly, so a list of 3 draws 0, 1 or 2.
std::shared_ptr<AIActionGroup> AttackAIActionList::Draw(const AIActionGroupList& list) {
    HOTFIX(AttackAIActionList, Draw, list);
    if (list.empty()) return nullptr;
    return list[engine::Random::Range(0, static_cast<int32_t>(list.size()))];
}

bool AttackAIActionList::InCover() {
    HOTFIX(AttackAIActionList, InCover);
    MonsterBase* unit = master.Get();
    MissionBaseRegionGroup* group = unit ? unit->RegionGroup() : nullptr;
    return masterHuman && masterHuman->CurrCover() && group && group->IsCover;
}

// CoverCast 0 fits everywhere, 1 only in cover, -1 only outside it. In cover, groups with 0, 1 and
// -1 leave the first two.
void AttackAIActionList::AddActionByCover(const AIActionGroupList& list) {
    HOTFIX(AttackAIActionList, AddActionByCover, list);
    // CacheList is one buffer shared by both filters, so a result has to be drawn before the next
    // filter runs.
    CacheList.clear();
    const bool inCover = InCover();
    for (const std::shared_ptr<AIActionGroup>& group : list) {
        const int32_t cover = group->CoverCast();
        if (cover == 0 || (cover == 1 && inCover) || (cover == -1 && !inCover)) CacheList.push_back(group);
    }
}

void AttackAIActionList::AddActionByDistance(const AIActionGroupList& list) {
    HOTFIX(AttackAIActionList, AddActionByDistance, list);
    CacheList.clear();
    MonsterBase* unit = master.Get();
    if (!unit) return;
    MonsterSkillMgr* skills = unit->SkillMgr();
    for (const std::shared_ptr<AIActionGroup>& group : list) {
        // A group without skills has no range to check: it passes.
        if (group->SkillIndex().empty()) {
            CacheList.push_back(group);
            continue;
        }
        // Only the first skill's range decides. A first skill that cannot be found lets the group
        // pass as well.
        MonsterSkill* first = skills->GetSkillByIndex(group->SkillIndex()[0]);
        if (!first || skills->CheckDistance(first)) CacheList.push_back(group);
    }
}

void AttackAIActionList::UpdateCurActionGroup() {
    HOTFIX(AttackAIActionList, UpdateCurActionGroup);
    MonsterBase* unit = master.Get();
    if (!_actionGroup || !unit) return;
    MonsterSkillMgr* skills = unit->SkillMgr();
    // Nothing advances during a cast, which keeps the group's skills strictly one after another.
    if (skills->CurrSkillInCast()) return;
    AIActionGroup& group = *_actionGroup;
    // The index is moved on before it is known whether the skill can be cast; the Prev calls below
    // take that step back, so the same skill is tried again next time.
    group.Next();
    const int32_t index = group.CurIndex();
    if (group.IsEnd() || index >= static_cast<int32_t>(group.SkillIndex().size())) return;
    MonsterSkill* skill = skills->GetSkillByIndex(group.SkillIndex()[index]);
    if (!skill) return;  // passed over by the next step's Next
    const bool blocked = skill->InCast || !skills->MonsterCanCast();
    // The first skill waits for range and cooldown, but only until the group times out; from then
    // on it is cast as soon as it is not blocked.
    if (index == 0) {
        if (group.IsTimeOut()) {
            if (blocked) group.Prev();
            else CastSkill(skill);
        } else if (blocked || !skills->CheckDistance(skill) || skill->InSkillCd()) {
            group.Prev();
        } else {
            CastSkill(skill);
        }
        return;
    }
    // Later skills are not checked for range or cooldown. A timeout here ends the group, even if
    // the skill could be cast.
    if (group.IsTimeOut()) group.End();
    else if (blocked) group.Prev();
    else CastSkill(skill);
}

void AttackAIActionList::CastSkill(MonsterSkill* skill) {
    HOTFIX(AttackAIActionList, CastSkill, skill);
    MonsterBase* unit = master.Get();
    if (unit && skill->deploy) unit->SkillMgr()->LogicCastSkill(skill->deploy->Id, skill->GetSkillData());
    // Counts whatever the cast's outcome.
    _actionGroup->Cast();
}
