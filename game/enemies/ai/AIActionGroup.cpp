/*
 * Steps a cursor through a list of skill indices and tells, by game time, when the list is
 * finished or overdue. Start puts the cursor at -1, so Next has to run once before it points at a
 * skill, and passing the last skill leaves it at the list's size. The idle pause after that begins
 * inside IsEnd, which therefore has to be polled.
 */
#include "game/enemies/ai/AIActionGroup.h"

#include <optional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkillMgr.h"

namespace {
// The skill index of the unit's current skill, or none.
std::optional<int32_t> CurrentSkillIndex(MonsterBase* monster) {
    MonsterSkill* skill = monster ? monster->SkillMgr()->CurrSkill() : nullptr;
    if (!skill || !skill->deploy) return std::nullopt;
    return skill->deploy->skillIndex;
}
}  // namespace

AIActionGroup::AIActionGroup(MonsterBase* monster, int32_t id, float timeout, int32_t movingCast, int32_t coverCast,
                             float endIdleTime, std::vector<int32_t> skillIndex, int32_t nextAction)
    : Timeout(timeout),
      _monster(monster),
      _id(id),
      _skillIndex(std::move(skillIndex)),
      _nextAction(nextAction),
      _movingCast(movingCast),
      _coverCast(coverCast) {
    // A null monster counts as no boss. The hero's bonus is read at construction, and no method
    // here recomputes the pause later.
    const bool boss = monster && monster->IsIntensity(MonsterIntensity::Boss, true);
    EndIdleTime = CalcIdleTime(endIdleTime, boss);
}

float AIActionGroup::CalcIdleTime(float idleTime, bool boss) {
    HOTFIX_STATIC(AIActionGroup, CalcIdleTime, idleTime, boss);
    if (boss) return idleTime;
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return idleTime;
    // A bonus of 0.5 turns a pause of 2 into 3.
    return idleTime * (1 + hero->Trigger()->OnCalcAddMonsterIdleTime());
}

void AIActionGroup::Start() {
    HOTFIX(AIActionGroup, Start);
    _curIndex = -1;
    LastCastTime = engine::Time::GameTime();
    bStart = true;
    LastEndTime = -1;
}

void AIActionGroup::Next() {
    HOTFIX(AIActionGroup, Next);
    // Stops one past the last index: with three skills the cursor ends at 3 and stays there.
    if (_curIndex < static_cast<int32_t>(_skillIndex.size())) ++_curIndex;
}

void AIActionGroup::Prev() {
    HOTFIX(AIActionGroup, Prev);
    --_curIndex;
}

void AIActionGroup::End() {
    HOTFIX(AIActionGroup, End);
    _curIndex = static_cast<int32_t>(_skillIndex.size());
    bStart = false;
    LastEndTime = -1;
}

bool AIActionGroup::IsEnd() {
    HOTFIX(AIActionGroup, IsEnd);
    if (!bStart) return true;
    const float now = engine::Time::GameTime();
    // The first call that finds the cursor past the end stamps the time; later calls measure from
    // that stamp. With EndIdleTime 2 and a stamp at 10 the result turns true at 12, with 0 already
    // in the stamping call.
    if (LastEndTime < 0) {
        if (_curIndex < static_cast<int32_t>(_skillIndex.size())) return false;
        LastEndTime = now;
    }
    return now - LastEndTime >= EndIdleTime;
}

bool AIActionGroup::IsTimeOut() const {
    HOTFIX(AIActionGroup, IsTimeOut);
    // Counted from the last Start or Cast, so each cast renews the full allowance.
    return engine::Time::GameTime() - LastCastTime > Timeout;
}

void AIActionGroup::Cast() {
    HOTFIX(AIActionGroup, Cast);
    LastCastTime = engine::Time::GameTime();
}

std::string AIActionGroup::GetDebugString() const {
    HOTFIX(AIActionGroup, GetDebugString);
    const std::optional<int32_t> casting = CurrentSkillIndex(_monster.Get());
    std::string text;
    for (size_t i = 0; i < _skillIndex.size(); ++i) {
        const std::string n = std::to_string(_skillIndex[i]);
        // An empty casting equals no index, so without a current skill the cursor's entry gets
        // brackets.
        if (static_cast<int32_t>(i) == _curIndex && bStart && _skillIndex[i] == casting) text += " *" + n + "*";
        else if (static_cast<int32_t>(i) == _curIndex) text += " [" + n + "]";
        else text += "  " + n + " ";
    }
    return text;
}
