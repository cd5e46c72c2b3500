#include "game/enemies/MonsterBox.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionThrowBoxEvent.h"
#include "game/modes/BoxShootModeMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterBox) {}

int32_t MonsterBox::RowId() const {
    HOTFIX(MonsterBox, RowId);
    const MonsterDeploy* row = Deploy();
    return row ? row->id : 0;
}

void MonsterBox::OnEnable() {
    HOTFIX(MonsterBox, OnEnable);
    Monster::OnEnable();
    _spawnTime = engine::Time::GameTime();
}

void MonsterBox::OnUpdate() {
    HOTFIX(MonsterBox, OnUpdate);
    Monster::OnUpdate();
    // The base step may have handed the box to the factory.
    if (InCache || IsDestroyed() || InDie()) return;
    // Without an active hero there is no height to fall below.
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    if (GetTransform()->Position().y >= hero->GetTransform()->Position().y) return;
    if (engine::Time::GameTime() - _spawnTime <= LandGuardSeconds) return;
    Dbg::Log("箱子 " + std::to_string(RowId()) + "过低销毁");
    OnBoxLand();
}

void MonsterBox::OnContactEnter(const engine::ContactInfo& contact) {
    HOTFIX(MonsterBox, OnContactEnter, contact);
    if (InCache || InDie()) return;
    // A box come to rest on a cover or a wall has landed as much as one on the ground: left
    // there it would stay for good, in the way of every shot.
    if (!contact.gameObject) return;
    const int32_t layer = contact.gameObject->Layer();
    if (layer != Layers::Ground && layer != Layers::Obstacle && layer != Layers::CoverChr &&
        layer != Layers::CoverMonster)
        return;
    if (engine::Time::GameTime() - _spawnTime <= LandGuardSeconds) return;
    Dbg::Log("箱子 " + std::to_string(RowId()) + "落地了");
    OnBoxLand();
}

void MonsterBox::OnBoxLand() {
    HOTFIX(MonsterBox, OnBoxLand);
    if (!BoxShootModeMgr::IsTestMode) {
        BoxShootModeMgr::OnBoxMissed(RowId());
        if (MissionThrowBoxEvent* e = throwBoxEvent()) e->OnBoxDestroyed();
    }
    MonsterFactory::DestroyMonster(this);
}

void MonsterBox::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterBox, OnEnterDie, type);
    // The base death tells the throw-box event of the unit's death first.
    MissionThrowBoxEvent* e = throwBoxEvent();
    const int32_t rowId = RowId();
    Monster::OnEnterDie(type);
    if (e) e->OnBoxDestroyed();
    BoxShootModeMgr::OnBoxHit(rowId);
    // Parked or destroyed at once, from inside its own death: the creature keeps what the
    // hit pipeline still runs on until the frame ends.
    MonsterFactory::DestroyMonster(this);
}
