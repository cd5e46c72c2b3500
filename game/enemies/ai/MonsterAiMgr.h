#pragma once
// The AI owner of one enemy unit: its AI parameters, the blackboard its AI and skills
// share, and the action-group machine that walks it through the mission's region groups
// and casts its skills. The unit makes a fresh owner at every spawn and runs Init; the
// spawner then gives it its region groups and its row, and starts one phase:
//
//   ai->SetMovePoints(born, random, out, false);
//   ai->SetAIParam(unit->Deploy());
//   ai->StartBorn();                  // enabled, and one step at once
//
// The class and its subclasses are the AI family that a row's aicontrollerClass names.

#include <memory>

#include "engine/core/Ref.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/MonsterAiParam.h"
#include "game/kernel/Conditionable.h"

class Creature;
class MonsterBase;
class MonsterDeploy;

class MonsterAiMgr : public Conditionable {
    ENGINE_TYPE(MonsterAiMgr, Conditionable)
public:
    ~MonsterAiMgr() override;

    void Init(MonsterBase* monster);
    // Each list may be null; with destroyPathOnDie the groups' objects go 10 s after death.
    void SetMovePoints(RegionGroupListPtr born, RegionGroupListPtr random, RegionGroupListPtr out,
                       bool destroyPathOnDie);
    void SetAIParam(const MonsterDeploy* deploy);
    void SetEnable(bool b);
    bool Enabled() const { return _bEnable; }
    virtual void OnUpdate();
    void StartBorn();
    void StartOut();
    void StartFlySurround();
    void StartCloseAttack();
    void OnEnterDie();
    virtual void PlayAnimator() {}
    virtual void OnDestroy();

    const std::shared_ptr<MonsterAiParam>& Params() const { return _params; }

    std::unique_ptr<AIActionGroupMgr> _aiActionGroupMgr;
    AIBlackBoard BlackBorad;
    // The unit driven.
    engine::Ref<MonsterBase> Master;

protected:
    virtual void SetParam();
    void SetParams(std::shared_ptr<MonsterAiParam> params) { _params = std::move(params); }
    float HpPercent();
    // To the enemy of greatest hatred; -1 without one.
    float Distance();

private:
    // Enabled, then one step at once.
    void AfterStart();

    std::shared_ptr<MonsterAiParam> _params;
    bool _bInit = false;
    bool _bEnable = false;
    bool _destoryPath = false;
};
