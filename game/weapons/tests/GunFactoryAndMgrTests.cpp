// The gun factory over the bundled gun models (pools, their cap, the creation key, the
// class a row may name) and the guns of a humanoid (equipping, switching, the dropped
// copy), with the cartridge cases and the bullets' gun steps.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/boot/GameScene.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/bullets/CartridgeCaseFactroy.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/BulletTestKit.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

// Runs the factory on real bundled models: the constructor starts the resource database and spawns
// a hero, and Get turns the factory's callback into a plain return value. The gun pools, the
// cartridge cases and Mission::InitFinish are static and outlive a test, so the destructor resets
// them; otherwise the next test would find guns already waiting under keys such as "1_0".
class GunFactoryTest : public CombatTest {
protected:
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // resource load is recorded here and the tests still run.
    GunFactoryTest() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        // The mission is set up: the hero runs its guns every frame.
        Mission::InitFinish = true;
        hero = kit.SpawnCharacter({.name = "Hero"});
        kit.Step();
    }
    // This body runs before the base fixture is torn down, so the pools are normally emptied while
    // the world still exists. The shutdown test below is the exception: it has already reset the
    // kit by then.
    ~GunFactoryTest() override {
        Mission::InitFinish = false;
        GunFactory::ClearAll();
        CartridgeCaseFactroy::ClearAll();
    }

    // Steps the world until the callback arrives, for at most 20 frames. Null means that the
    // factory reported no gun or that none came in time, so callers assert on the result before
    // using it.
    Gun* Get(int32_t id, int32_t skin) {
        bool arrived = false;
        // Held through a Ref, which reads as null once its object is destroyed, and not as a bare
        // pointer.
        engine::Ref<Gun> got;
        GunFactory::CreateGun(id, skin, [&](Gun* g) {
            arrived = true;
            got = g;
        });
        for (int i = 0; i < 20 && !arrived; ++i) kit.Step();
        return got.Get();
    }

    BundledResources resources;
    Character* hero = nullptr;
};

// Six guns of one key are alive at once and are then all returned, one more than a pool keeps.
TEST_F(GunFactoryTest, PlainGunsFromTheirModelsPooledFivePerKey) {
    Gun* first = Get(1, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetType().Name(), "Gun") << "an empty PropsClass gives a plain gun";
    // The name is the row's name followed by the creation key, id then skin: id 1 with skin 0
    // gives the suffix "_1_0".
    EXPECT_EQ(first->GetGameObject()->Name(), first->Deploy->Name + "_1_0");
    EXPECT_TRUE(first->SlotBind) << "the model carries its attachment points";
    // Refs are needed here: one of these guns gets destroyed below, and a bare pointer to it could
    // not be tested afterwards.
    std::vector<engine::Ref<Gun>> guns{first};
    for (int i = 0; i < 5; ++i) guns.emplace_back(Get(1, 0));
    EXPECT_EQ(GunFactory::CachePool().size(), 1u) << "one model load per key";
    // Returned in order 0 to 5, so guns 0 to 4 fill the queue and gun 5 finds it full.
    for (engine::Ref<Gun>& g : guns) GunFactory::DestroyGun(g.Get());
    kit.Step();
    EXPECT_EQ(GunFactory::CachePool().at("1_0")->CacheQueue.size(), 5u);
    EXPECT_FALSE(guns[5]) << "the sixth returned gun is destroyed";
    EXPECT_TRUE(guns[0]->InCache);
    EXPECT_FALSE(guns[0]->GetGameObject()->ActiveInHierarchy());
    engine::LogCapture log;
    // Returning a gun that already waits in the pool is refused with a log line; queued twice, it
    // could later be handed to two owners.
    GunFactory::DestroyGun(guns[0].Get());
    EXPECT_TRUE(log.Contains("invalidate to destroy gun in cache, "));
    Gun* again = Get(1, 0);
    EXPECT_EQ(again, guns[0].Get()) << "the oldest waiting gun is handed out again";
    EXPECT_FALSE(again->InCache);
}

TEST_F(GunFactoryTest, AGunReturnsToTheKeyItWasMadeFor) {
    // Skin rows are not bundled: skin 3 loads the gun's own model under its own key.
    Gun* skinned = Get(1, 3);
    // Both guns come from the same row and differ in the skin asked for, which is enough to give
    // them separate pools.
    Gun* plain = Get(1, 0);
    ASSERT_TRUE(skinned && plain);
    // Only the data changes, not the key recorded at creation. A return that read the skin from
    // the data would put both guns under "1_0" and leave "1_3" empty.
    skinned->InitGunProperty(DataOf(skinned->Deploy, 0));  // its data now says skin 0
    GunFactory::DestroyGun(skinned);
    GunFactory::DestroyGun(plain);
    EXPECT_EQ(GunFactory::CachePool().at("1_3")->CacheQueue.size(), 1u);
    EXPECT_EQ(GunFactory::CachePool().at("1_0")->CacheQueue.size(), 1u);
    // The skinned gun was returned first, so if the two had shared a queue it would come out here
    // instead of the plain one.
    EXPECT_EQ(Get(1, 0), plain);
}

// A class name in a row is data, so it is accepted only if it names a gun. An unknown name and the
// names of two classes that are not guns all fall back to plain Gun with the same error.
TEST_F(GunFactoryTest, OnlyGunClassesAreResolvedFromTheRow) {
    GunRows rows;
    engine::LogCapture log;
    for (const char* name : {"NoSuchGun", "MonsterBase", "Character"}) {
        // The row is built afresh in each pass. The log capture spans all passes, so the class
        // name inside the message tells them apart.
        GunDeploy* row = rows.Row(980);
        row->PropsClass = name;
        row->Model = "gun/ak/ak.prefab";
        EXPECT_EQ(GunFactory::GunClassOf(row), &Gun::StaticType()) << name;
        EXPECT_TRUE(log.Contains(std::string("gun class : ") + name + " not exist")) << name;
    }
    engine::LogCapture missing;
    // An id without a row gives no gun and logs the id; a fresh capture keeps this message apart
    // from the class errors above.
    EXPECT_FALSE(Get(12345, 0));
    EXPECT_TRUE(missing.Contains("gun id : 12345 not exist"));
}

// The engine shutting down destroys the hero, who hands his guns back to their pools: with
// no object to park them under any more, they go with the world instead of crashing it.
TEST_F(GunFactoryTest, AHeroDestroyedWithTheEngineHandsBackHisGunsSafely) {
    auto rifle = DataOf(TableMgr::GetDeploy<GunDeploy>(1));
    hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, rifle}});
    // Guns arrive through a callback, so a few frames must pass before the slot is filled.
    kit.Step(5);
    // Without a gun in the slot and a pool for its key, the shutdown below would have nothing to
    // hand back and the test would pass without proving anything.
    ASSERT_TRUE(hero->GunMgr()->GetGunByIndex(EEquipSlot::Weapon1));
    ASSERT_EQ(GunFactory::CachePool().count("1_0"), 1u) << "the rifle's key has a pool";
    // Ends the world in the middle of the test. The fixture's destructor then clears pools whose
    // objects are already gone, which has to work as well.
    kitPtr.reset();
    // The hero went with the world, so the pointer must not be used again.
    hero = nullptr;
}

// Follows one loadout through its life: both guns arrive, a switch to an empty slot is refused, a
// switch without draw time completes, and the slot not in hand is refilled.
TEST_F(GunFactoryTest, EquipSwitchAndRefusedEmptySlot) {
    auto rifle = DataOf(TableMgr::GetDeploy<GunDeploy>(1));
    auto pistol = DataOf(TableMgr::GetDeploy<GunDeploy>(3));
    GunMgr* mgr = hero->GunMgr();
    mgr->InitGun({{EEquipSlot::Weapon1, rifle}, {EEquipSlot::Weapon2, pistol}});
    kit.Step(5);
    Gun* w1 = mgr->GetGunByIndex(EEquipSlot::Weapon1);
    Gun* w2 = mgr->GetGunByIndex(EEquipSlot::Weapon2);
    ASSERT_TRUE(w1 && w2);
    EXPECT_EQ(mgr->GetMasterGun(), w1) << "the first to arrive is held at once";
    EXPECT_TRUE(w1->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(w2->GetGameObject()->ActiveSelf());
    // The reserve starts at the row's full sumClipCount, even for the gun that is not in hand.
    EXPECT_EQ(w2->ClipMgr()->GetRemainBullet(), w2->Deploy->sumClipCount);
    // An empty slot is refused as a missing key: nothing changes.
    engine::LogCapture log;
    mgr->LogicSwitchGun(EEquipSlot::WeaponTemporary, nullptr, false);
    EXPECT_TRUE(log.Contains("LogicSwitchGun ERROR, index = null:WeaponTemporary"));
    EXPECT_EQ(mgr->GetMasterGun(), w1);
    EXPECT_FALSE(mgr->InChangingGun());
    // A switch without draw time completes at the next step, with no draw animation.
    engine::Animator* animator = hero->ActionController()->animator();
    // A draw would write its own positive speed to this parameter, so a -1 still there after the
    // switch shows that no draw was started.
    animator->SetFloat("EquipItemSpeed", -1);
    mgr->LogicSwitchGun(EEquipSlot::Weapon2, nullptr, true);
    // Even a switch without draw time is pending until the world steps, so callers cannot count on
    // the new master gun right after the call.
    EXPECT_TRUE(mgr->InChangingGun());
    kit.Step(2);
    EXPECT_FALSE(mgr->InChangingGun());
    EXPECT_EQ(mgr->GetMasterGun(), w2);
    EXPECT_TRUE(w2->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(animator->GetFloat("EquipItemSpeed"), -1) << "no draw animation";
    // Equipping into the occupied slot returns the old gun to the factory first.
    engine::Ref<Gun> old = w1;
    mgr->EquipGun(1, EEquipSlot::Weapon1, rifle, false, nullptr);
    kit.Step(3);
    // The Ref must still be alive: the old gun is pooled, not destroyed. InCache also shows that
    // it was not handed straight back to the slot, because a gun taken out again reads false.
    EXPECT_TRUE(old && old->InCache);
    EXPECT_NE(mgr->GetGunByIndex(EEquipSlot::Weapon1), nullptr);
    EXPECT_EQ(mgr->GetMasterGun(), w2) << "a loadout gun does not take the hand";
}

// A pick-up into the slot in hand draws the new gun over its take-out time, as a pick-up
// beside a held gun does; a loadout equip into that slot shows the new gun at once.
TEST_F(GunFactoryTest, APickUpIntoTheHeldSlotDrawsTheNewGun) {
    // Both rows take the same path and differ in isPickUp alone, so a difference in the result
    // comes from that flag.
    struct Case {
        const char* name;
        bool isPickUp;
        bool changing;  // the new gun is being drawn, still hidden
    };
    for (const Case& c : {Case{"pick-up", true, true}, Case{"loadout equip", false, false}}) {
        SCOPED_TRACE(c.name);
        GunMgr* mgr = hero->GunMgr();
        auto rifle = DataOf(TableMgr::GetDeploy<GunDeploy>(1));
        auto pistol = DataOf(TableMgr::GetDeploy<GunDeploy>(3));
        // Puts the rifle back for the second pass, where slot 1 still holds the pistol of the
        // first.
        mgr->InitGun({{EEquipSlot::Weapon1, rifle}});
        kit.Step(5);
        engine::Ref<Gun> old = mgr->GetMasterGun();
        // The slot to be filled must also be the slot in hand, otherwise this would repeat the
        // refill of a holstered slot tested above.
        ASSERT_TRUE(old && old.Get() == mgr->GetGunByIndex(EEquipSlot::Weapon1));
        // With a take-out time of zero the draw would end at once and the two cases would look
        // alike.
        ASSERT_GT(pistol->TakeOutTime, 0);
        mgr->EquipGun(3, EEquipSlot::Weapon1, pistol, c.isPickUp, nullptr);
        // Three frames of 0.02 s are 0.06 s: long enough for the new gun to arrive, yet still
        // within its draw.
        kit.Step(3);
        Gun* now = mgr->GetGunByIndex(EEquipSlot::Weapon1);
        ASSERT_TRUE(now && now != old.Get());
        EXPECT_TRUE(old && old->InCache) << "the old gun went back to the factory";
        EXPECT_EQ(mgr->GetMasterGun(), now);
        // For the pick-up the gun is already the master gun but hidden while it is drawn; for the
        // loadout equip it is visible and no change is running.
        EXPECT_EQ(mgr->InChangingGun(), c.changing);
        EXPECT_EQ(now->GetGameObject()->ActiveSelf(), !c.changing);
        // Waits out the whole draw with 0.1 s to spare. The pick-up must now match the loadout
        // equip, which stays as it was.
        kit.StepSeconds(pistol->TakeOutTime + 0.1f);
        EXPECT_FALSE(mgr->InChangingGun());
        EXPECT_TRUE(now->GetGameObject()->ActiveSelf());
    }
}

TEST_F(GunFactoryTest, AnEmptyClipReloadsAfterTheDraw) {
    GunMgr* mgr = hero->GunMgr();
    mgr->InitGun({{EEquipSlot::Weapon1, DataOf(TableMgr::GetDeploy<GunDeploy>(1))},
                  {EEquipSlot::Weapon2, DataOf(TableMgr::GetDeploy<GunDeploy>(4))}});
    kit.Step(5);
    Gun* rocket = mgr->GetGunByIndex(EEquipSlot::Weapon2);
    ASSERT_TRUE(rocket);
    // Emptied while holstered, so the reload seen below can come only from the switch and not from
    // a shot.
    rocket->ClipMgr()->SetClipCount(0);
    mgr->LogicSwitchGun(EEquipSlot::Weapon2, nullptr, false);
    engine::Animator* animator = hero->ActionController()->animator();
    EXPECT_FLOAT_EQ(animator->GetFloat("EquipItemSpeed"), 0.5f / 0.6f);
    EXPECT_EQ(animator->GetInteger("EquipItemId"), static_cast<int>(rocket->Deploy->GunAnimatorType));
    kit.StepSeconds(0.5f);
    // The two checks, at 0.5 s and 0.7 s, bracket the end of the draw: no reload while the gun
    // comes up, then one that starts without the trigger being pressed.
    EXPECT_FALSE(rocket->ClipMgr()->InReloadState);
    kit.StepSeconds(0.2f);
    EXPECT_TRUE(rocket->ClipMgr()->InReloadState);
}

TEST_F(GunFactoryTest, ADeadEnemyDropsACopyGoneFiveUnscaledSecondsLater) {
    MonsterHuman* enemy = kit.SpawnMonsterHuman({.name = "Enemy", .position = {0, 0, 10}});
    ASSERT_TRUE(enemy);
    enemy->PickUpGun(10002);  // the rifle item (gun row 1)
    kit.Step(5);
    Gun* held = enemy->GunMgr()->GetMasterGun();
    ASSERT_TRUE(held);
    // Half speed pulls the two clocks apart, so the copy's lifetime shows which of them it
    // follows.
    engine::Time::SetTimeScale(0.5f);
    engine::Routines::Start(*enemy, enemy->GunMgr()->DieDropGun({0, 0, -1}));
    kit.Step();
    engine::GameObject* copy = nullptr;
    // The copy carries the held gun's name and its attachment points, so it is found as the other
    // object with both.
    for (GunSlotBind* bind : engine::GameObject::FindObjectsOfType<GunSlotBind>())
        if (bind->GetGameObject() != held->GetGameObject() &&
            bind->GetGameObject()->Name() == held->GetGameObject()->Name())
            copy = bind->GetGameObject();
    ASSERT_TRUE(copy);
    engine::Ref<engine::GameObject> ref = copy;
    // The copy is the model without its Gun, so nothing on it can fire, and the held original is
    // hidden in its place.
    EXPECT_FALSE(copy->GetComponent<Gun>());
    EXPECT_EQ(copy->Layer(), Layers::Entity);
    EXPECT_FALSE(held->GetGameObject()->ActiveSelf());
    kit.Step(230);  // 4.6 s of unscaled time, 2.3 s of game time
    EXPECT_TRUE(ref);
    // Now 260 frames of 0.02 s, or 5.2 s unscaled, have passed but only 2.6 s of game time; a
    // five-second timer on game time would still show the copy.
    kit.Step(30);
    EXPECT_FALSE(ref);
    // The time scale is global and would slow down the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(GunFactoryTest, TheThrownCopyNeverFliesDownAndExplodesAtItsFirstContact) {
    // The target stands 3 ahead in the line of the throw, with enough hit points to outlive the
    // explosion, so that the recorder can trace the hit.
    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 3}, .hp = 100000});
    kit.recorder.Track(enemy);
    engine::GameObject* near = engine::GameObject::Create("Near");
    near->GetTransform()->SetPositionAndRotation({0, 1.5f, 0}, engine::Quaternion::Euler(60, 0, 0));  // looking down
    // The throw takes its direction from this transform. Pitched down by 60 degrees, its forward
    // is (0, -sin 60, cos 60), about (0, -0.87, 0.5).
    CameraMain::SetNear(near->GetTransform());
    GunMgr* mgr = hero->GunMgr();
    mgr->InitGun({{EEquipSlot::Weapon1, DataOf(TableMgr::GetDeploy<GunDeploy>(1))}});
    kit.Step(5);
    Gun* held = mgr->GetMasterGun();
    ASSERT_TRUE(held);
    bool finished = false;
    mgr->ThrowGun(false, 0.5f, 5, [&] { finished = true; });
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::ThrowGun));
    EXPECT_EQ(hero->ActionController()->animator()->GetInteger("ThrowState"), 1);
    EXPECT_FALSE(held->GetGameObject()->ActiveSelf());
    Physics_Mgr* body = nullptr;
    // The copy leaves the hand some frames after the call, so it is awaited for up to 40 frames,
    // 0.8 s. A physics body that also has gun attachment points is the thrown copy.
    for (int i = 0; i < 40 && !body; ++i) {
        kit.Step();
        for (Physics_Mgr* m : engine::GameObject::FindObjectsOfType<Physics_Mgr>())
            if (m->GetGameObject()->GetComponent<GunSlotBind>()) body = m;
    }
    ASSERT_TRUE(body);
    // The throwing state ends once the copy is in the air; it does not wait for the explosion.
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::ThrowGun));
    const engine::Vector3 v = body->PhysicsRigidBody()->Velocity();
    EXPECT_GT(v.y, 0) << "a camera looking down still throws upward";
    // Forward (0, -0.87, 0.5): the vertical part raised to 0, then 0.2 added.
    EXPECT_NEAR(v.y / std::sqrt(v.x * v.x + v.z * v.z), 0.2f / 0.5f, 0.1f);
    engine::Ref<engine::GameObject> copy = body->GetGameObject();
    kit.StepSeconds(3);
    EXPECT_FALSE(copy) << "destroyed at its first contact";
    bool exploded = false;
    for (const std::string& l : kit.recorder.Trace()) exploded |= l.find("type=21") != std::string::npos;
    EXPECT_TRUE(exploded);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(held->GetGameObject()->ActiveSelf()) << "the held gun is taken out again";
    // The near transform is static state and points into this test's world, so it is cleared
    // before that world goes away.
    CameraMain::SetNear(nullptr);
}

TEST_F(GunFactoryTest, CasesAreMadeOnceAndThrownInTurn) {
    XGameSetting::SetQuality(XGameSetting::EQuality::Mid);
    CartridgeCaseFactroy::CacheOnce();
    ASSERT_TRUE(CartridgeCaseFactroy::Cached);
    // A reference into the static cache, so the checks below see the very cases that OnShoot
    // throws.
    const auto& cases = CartridgeCaseFactroy::CacheDic.at("cartridge/rifle_case.prefab");
    ASSERT_EQ(cases.size(), 10u);
    const size_t models = CartridgeCaseFactroy::CacheDic.size();
    // A second call must add no further models to the cache.
    CartridgeCaseFactroy::CacheOnce();
    EXPECT_EQ(CartridgeCaseFactroy::CacheDic.size(), models);
    Gun* gun = Get(1, 0);
    ASSERT_TRUE(gun);
    gun->BindGun(hero);
    // Eleven shots over ten cases: shots 1 to 10 take cases 0 to 9, and shot 11 comes round to
    // case 0.
    for (int i = 0; i < 11; ++i) {
        CartridgeCaseFactroy::OnShoot(gun, gun->SlotBind->CartridgeCase.Get());
        kit.Step();
        // A ShootTime above zero marks a case in flight; it returns to zero when the case comes to
        // rest.
        if (i == 0) EXPECT_GT(cases[0]->ShootTime(), 0);
    }
    EXPECT_GT(cases[9]->ShootTime(), 0);
    // Longer than the second a case stays in flight, so all ten are at rest and the next pick
    // depends on the turn alone.
    kit.StepSeconds(1.2f);
    EXPECT_EQ(cases[5]->ShootTime(), 0) << "at rest a second after the ejection";
    CartridgeCaseFactroy::OnShoot(gun, gun->SlotBind->CartridgeCase.Get());
    EXPECT_GT(cases[1]->ShootTime(), 0) << "the twelfth shot takes the second case";
    // Case 0 was at rest too but was not taken: the turn goes on from the last case thrown and
    // does not restart at the first free one.
    EXPECT_EQ(cases[0]->ShootTime(), 0);
}

}  // namespace
