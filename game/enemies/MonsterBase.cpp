#include "game/enemies/MonsterBase.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/MonsterDeploy.h"

ENGINE_REGISTER_COMPONENT(MonsterBase) { r.Nested<MonsterBase::Param>(); }
ENGINE_REGISTER(MonsterBase::Param) { r.Field("bAnimationMove", &MonsterBase::Param::bAnimationMove); }

MonsterBase::MonsterBase() { CreatureType = ::CreatureType::Monster; }

MonsterDeploy* MonsterBase::Deploy() const {
    HOTFIX(MonsterBase, Deploy);
    EntityDeploy* row = GameEntity::Deploy();
    return dynamic_cast<MonsterDeploy*>(row);
}

void MonsterBase::SetDeploy(MonsterDeploy* deploy) {
    HOTFIX(MonsterBase, SetDeploy, deploy);
    GameEntity::SetDeploy(deploy);
}

bool MonsterBase::ImmediateDestroy() const {
    HOTFIX(MonsterBase, ImmediateDestroy);
    MonsterDeploy* row = Deploy();
    return row && row->ImmediateDestroy;
}

void MonsterBase::ClearStatic() {
    HOTFIX_STATIC(MonsterBase, ClearStatic);
    EntitySet.Clear();
}

void MonsterBase::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterBase, InitAlways, enableRigibody);
    Creature::InitAlways(enableRigibody);
    AttrMgr()->InitMonsterAttr(Level(), Intensity, Deploy());
}

void MonsterBase::OnEnter() {
    HOTFIX(MonsterBase, OnEnter);
    Creature::OnEnter();
    EntitySet.Add(this);
}

void MonsterBase::OnLeave() {
    HOTFIX(MonsterBase, OnLeave);
    Creature::OnLeave();
    EntitySet.Remove(this);
}
