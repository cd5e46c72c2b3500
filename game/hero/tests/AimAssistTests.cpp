#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/hero/input/MobileAimAssist.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Layers.h"
#include "game/storage/XGameSetting.h"

using engine::Vector3;
using EAimAssist = XGameSetting::EAimAssist;

namespace {

// A hero, the rig's near anchor at eye height looking north (+z), two enemies ahead
// (Left nearer the line of sight than Right) and the aim assist on a mission root.
class AimAssist : public CombatTest {
protected:
    AimAssist() {
        hero = kit.SpawnCharacter({.name = "Hero", .position = {}, .attack = 100});
        GamePlayer::SetActiveCharacter(hero);
        near = engine::GameObject::Create("Near")->GetTransform();
        near->SetPosition({0, 1.5f, 0});
        CameraMain::SetNear(near);
        left = kit.SpawnMonster({.name = "Left", .position = {1, 0, 12}, .hp = 50});
        right = kit.SpawnMonster({.name = "Right", .position = {5, 0, 12}, .hp = 50});
        CameraMain::SetAutoLockMonster(nullptr);
        autoLocks.calls = 0;
        EXPECT_TRUE(hp::InstallPatch("MobileOperator.InTouchScreen", Answer, &fingerResting));
        EXPECT_TRUE(hp::InstallPatch("MobileOperator.TouchHasMoved", Answer, &viewHasMoved));
    }
    ~AimAssist() override {
        hp::RemoveAllPatches();
        CameraMain::SetNear(nullptr);
        GamePlayer::SetActiveCharacter(nullptr);
    }

    MobileAimAssist* Install() {
        root = engine::GameObject::Create("MissionRoot");
        return root->AddComponent<MobileAimAssist>();
    }

    // The touch source's state the aim assist reads, answered through its patch hooks.
    void Finger(bool resting, bool viewMoved) {
        fingerResting = resting;
        viewHasMoved = viewMoved;
    }
    static void Answer(hp::Call& call) { call.SetResult(*static_cast<bool*>(call.slot->patchData)); }

    void Kill(MonsterBase* m) {
        m->Hit(hero, 1, m->Center(), DamageParamPool::Create(1, hero->GetAtk(), hero), EDamageType::Bullet);
        ASSERT_TRUE(m->InDie());
    }

    engine::GameObject* Wall(int32_t layer, const Vector3& pos) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(layer);
        wall->GetTransform()->SetPosition(pos);
        wall->AddComponent<engine::BoxCollider>()->SetSize({2, 4, 0.5f});
        return wall;
    }

    int BuffTwoCount() {
        int n = 0;
        for (const BuffAddRecorder::AddedBuff& b : adds.Of(hero))
            if (b.BuffId == MobileAimAssist::AimLargeBuffId) ++n;
        return n;
    }

    BuffAddRecorder adds;
    // The locks the camera is told.
    hp::ScopedPatch autoLocks{"CameraMain.SetAutoLockMonster", [](hp::Call& call) { call.Body(); }};
    Character* hero = nullptr;
    engine::Transform* near = nullptr;
    MonsterBase* left = nullptr;
    MonsterBase* right = nullptr;
    engine::GameObject* root = nullptr;
    bool fingerResting = false;
    bool viewHasMoved = false;
};

}  // namespace

TEST_F(AimAssist, ARestingFingerKeepsItsEnemyUntilItGoesThenTakesTheNextInTheSameFrame) {
    MonsterBase* far = kit.SpawnMonster({.name = "Far", .position = {9, 0, 12}, .hp = 50});
    MobileAimAssist* assist = Install();
    Finger(true, false);
    kit.Step();
    EXPECT_EQ(assist->AimingMonster(), left);
    EXPECT_EQ(CameraMain::AutoLockMonster(), left);

    // The view swings onto Right: the lock holds while Left lives, told every frame.
    near->LookAt(right->Center());
    const int calls = autoLocks.calls;
    kit.Step(3);
    EXPECT_EQ(assist->AimingMonster(), left);
    EXPECT_EQ(autoLocks.calls, calls + 3);

    Kill(left);
    kit.Step();
    EXPECT_EQ(assist->AimingMonster(), right);
    EXPECT_EQ(CameraMain::AutoLockMonster(), right);

    // Back in its pool counts as gone too.
    right->InCache = true;
    kit.Step();
    EXPECT_EQ(assist->AimingMonster(), far);
    EXPECT_EQ(CameraMain::AutoLockMonster(), far);
    right->InCache = false;
}

TEST_F(AimAssist, NoLockWithoutARestingFingerNorOnceTheViewMoved) {
    MobileAimAssist* assist = Install();
    kit.Step(2);
    EXPECT_EQ(assist->AimingMonster(), nullptr);
    EXPECT_EQ(autoLocks.calls, 0);

    Finger(true, false);
    kit.Step();
    EXPECT_EQ(assist->AimingMonster(), left);
    const int calls = autoLocks.calls;

    // Moved stays set for the rest of the touch, even while the finger rests again.
    Finger(true, true);
    kit.Step(3);
    EXPECT_EQ(assist->AimingMonster(), nullptr);
    EXPECT_EQ(autoLocks.calls, calls);

    // A new touch locks afresh.
    Finger(false, false);
    kit.Step();
    Finger(true, false);
    kit.Step();
    EXPECT_EQ(assist->AimingMonster(), left);
}

TEST_F(AimAssist, AnEnemyBehindAnObstacleOrTheGroundIsNeverChosen) {
    for (int32_t layer : {Layers::Obstacle, Layers::Ground}) {
        SCOPED_TRACE(layer);
        engine::GameObject* wall = Wall(layer, {1, 1.5f, 6});
        MobileAimAssist* assist = Install();
        Finger(true, false);
        kit.Step();
        EXPECT_EQ(assist->AimingMonster(), right);

        // With Right behind a wall too, nothing is locked and the camera is told nothing.
        engine::GameObject* wall2 = Wall(layer, {2.5f, 1.5f, 6});
        Finger(false, false);
        kit.Step();
        Finger(true, false);
        const int calls = autoLocks.calls;
        kit.Step();
        EXPECT_EQ(assist->AimingMonster(), nullptr);
        EXPECT_EQ(autoLocks.calls, calls);

        Finger(false, false);
        engine::Object::Destroy(wall);
        engine::Object::Destroy(wall2);
        engine::Object::Destroy(root);
        kit.Step();
    }
}

TEST_F(AimAssist, TheLargeAimSettingAddsAndRemovesBuffTwo) {
    // Creation applies the setting, which always answers AutoAim: an old buff 2 goes.
    hero->BuffMgr()->Add(MobileAimAssist::AimLargeBuffId, hero, 0, nullptr);
    Install();
    EXPECT_EQ(BuffTwoCount(), 0);

    GameEventCenter::Send("AimAssistChange", EAimAssist::AimLarge);
    ASSERT_EQ(BuffTwoCount(), 1);
    const BuffAddRecorder::AddedBuff& added = adds.Of(hero).back();
    EXPECT_EQ(added.Caster.Get(), hero);
    EXPECT_EQ(added.AtkValue, 0);
    EXPECT_EQ(added.DynamicParam, nullptr);

    for (EAimAssist other : {EAimAssist::None, EAimAssist::AutoAim}) {
        GameEventCenter::Send("AimAssistChange", EAimAssist::AimLarge);
        GameEventCenter::Send("AimAssistChange", other);
        EXPECT_EQ(BuffTwoCount(), 0);
    }

    // A wrong argument is logged and dropped.
    {
        engine::LogCapture log;
        GameEventCenter::Send("AimAssistChange", std::string("AimLarge"));
        EXPECT_EQ(BuffTwoCount(), 0);
        EXPECT_TRUE(log.Contains("AimAssistChange"));
    }

    // Destroyed, it no longer listens.
    engine::Object::Destroy(root);
    kit.Step();
    GameEventCenter::Send("AimAssistChange", EAimAssist::AimLarge);
    EXPECT_EQ(BuffTwoCount(), 0);
}
