#include "game/enemies/MonsterZombie.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MonsterZombie) {}

void ZombieActionMgr::PlayDead(const engine::Vector3& force) {
    HOTFIX(ZombieActionMgr, PlayDead, force);
    if (_isDead) return;
    _isDead = true;
    _dieForce = force;
    _calls.push_back({"PlayDead", force});
}

void ZombieActionMgr::Dead() {
    HOTFIX(ZombieActionMgr, Dead);
    _isDead = true;
    _dieForce = engine::Vector3::Zero;
    _calls.push_back({"Dead", engine::Vector3::Zero});
}
