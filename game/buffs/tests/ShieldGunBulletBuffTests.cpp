// The shield and cover effects: the layered shield on and off, its refill after a break,
// the hero's cover shield, repair and rebuilds, and the burning covers.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/testing/MonsterFactoryCalls.h"
#include "game/hero/Character.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/units/Doodad.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

constexpr int32_t Shield = 60;
constexpr int32_t ShieldRefill = 61;
constexpr int32_t CoverShield = 62;
constexpr int32_t CureCover = 63;
constexpr int32_t Rebuild = 64;
constexpr int32_t Burn = 65;
constexpr int32_t FirePatch = 3001;
constexpr int32_t FireByHp = 66;
constexpr int32_t AttackSpeed = 67;
constexpr int32_t Reload = 68;
constexpr int32_t SniperFire = 69;
constexpr int32_t AnyFire = 70;
constexpr int32_t Clip = 71;
constexpr int32_t BreakForce = 72;
constexpr int32_t AimRange = 73;
constexpr int32_t Infinite = 74;
constexpr int32_t DoubleGun = 75;
constexpr int32_t FireSwap = 76;
constexpr int32_t IceSwap = 77;
constexpr int32_t Extra = 78;
constexpr int32_t NoBulletSwap = 79;

const std::vector<std::string> Rows = {
    BuffRow(Shield, "Overlap", "Buff", 0, 0, "AddShieldMax", "{\"HpFactor\":0.3}", 3, "shield {0}", "tip {0}"),
    BuffRow(ShieldRefill, "Overlap", "Buff", 0, 0, "AddShieldMaxInterval", "{\"HpFactor\":0.2,\"Interval\":10}", 3, "d",
            "{0} every {1} s"),
    BuffRow(CoverShield, "Overlap", "Buff", 0, 0, "AddCoverShieldMax", "{\"HpFactor\":0.25}", 3, "cover {0}"),
    BuffRow(CureCover, "Overlap", "Buff", 0, 0, "CureCover", "{\"CureFactor\":0.05,\"Interval\":2}", 3, "{0} s {1}"),
    BuffRow(Rebuild, "Overlap", "Buff", 0, 0, "RebuildCover", "{\"WaveUseCount\":1}", 3, "{0} rebuilds"),
    BuffRow(FireByHp, "Overlap", "Buff", 0, 0, "AddFireRateByHp", "{\"Factor\":0.05,\"HpPercent\":0.1}", 3, "{0}"),
    BuffRow(AttackSpeed, "Overlap", "Buff", 0, 0, "AddAttackSpeed", "{\"Factor\":0.2}", 3, "{0}"),
    BuffRow(Reload, "Overlap", "Buff", 0, 0, "ChangeReloadSpeed", "{\"ChangeFactor\":0.25}", 3, "{0}"),
    BuffRow(SniperFire, "Overlap", "Buff", 0, 0, "ChangeFireSpeed", "{\"ChangeFactor\":0.1,\"GunType\":2}", 3, "{0}"),
    BuffRow(AnyFire, "Overlap", "Buff", 0, 0, "ChangeFireSpeed", "{\"ChangeFactor\":0.1}", 3),
    BuffRow(Clip, "Overlap", "Buff", 0, 0, "ChangeClipCount", "{\"ChangeFactor\":0.3}", 3, "{0}"),
    BuffRow(BreakForce, "Overlap", "Buff", 0, 0, "ChangeBulletBreakForce", "{\"Factor\":0.5,\"MuzzleId\":7}", 3, "{0}"),
    BuffRow(AimRange, "Overlap", "Buff", 0, 0, "ChangeAimRange", "{\"AimRadius\":2}", 3, "aim"),
    BuffRow(Infinite, "Cover", "Buff", 0, 0, "InfiniteClip", "{}", 1),
    BuffRow(DoubleGun, "Overlap", "Buff", 0, 0, "FpsDoubleGun", "{}", 3),
    BuffRow(FireSwap, "Cover", "Buff", 0, 0, "ChangeFireBullet", "{\"BulletId\":5,\"Prob\":1}", 1),
    BuffRow(IceSwap, "Cover", "Buff", 0, 0, "ChangeIceBullet", "{\"BulletId\":6,\"Prob\":0}", 1, "ice"),
    BuffRow(Extra, "Overlap", "Buff", 0, 0, "ShootExtraBullet", "{\"Prob\":0.5,\"BulletId\":1,\"DamageFactor\":0.5}", 3,
            "{0}"),
    BuffRow(NoBulletSwap, "Cover", "Buff", 0, 0, "ChangeFireBullet", "{\"BulletId\":0,\"Prob\":1}", 1),
    BuffRow(Burn, "Cover", "Buff", 0, 0, "BurnCover", "{\"Dooda\":3001,\"Factor\":0.5}", 1, "burns"),
};

// A burning patch that lasts 5 s.
const char* const MonsterTable =
    "id\tsz_name\tmodel\tentityClass\tDoodadContTime\r\n3001\tFirePatch\tmonster/armoredcar/"
    "turret.prefab\tDoodad\t5\r\n";

// Reads the hero's cover shield sum whenever the covers are asked to refresh.
struct RefreshProbe {
    Creature* hero = nullptr;
    int refreshes = 0;
    float seen = -1;
    void OnRefresh(const EventArg&) {
        ++refreshes;
        seen = hero->Trigger()->OnCalcCoverShield();
    }
};

class ShieldCoverBuffTest : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        hero = kit->SpawnHero({.name = "Hero", .hp = 1000});
        foe = kit->SpawnCreature({.name = "Foe", .position = {0, 0, -20}});
        hurtCalls.tips.clear();
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    void StepTo(float start, float at) {
        while (engine::Time::GameTime() < start + at - 1e-4f) kit->Step(1);
    }
    // A bullet hit of `attack` from the foe.
    void Hit(Creature* victim, int64_t attack) {
        victim->Hit(foe, 1, {}, DamageParamPool::Create(1, attack, foe), EDamageType::Bullet);
    }
    SceneCover* MakeCover() {
        auto* cover = engine::GameObject::Create("Cover")->AddComponent<SceneCover>();
        cover->CreatureType = ::CreatureType::Character;
        return cover;
    }
    static std::string Desc(int32_t id, int32_t layers) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, nullptr, layers, 3, true);
    }

    std::unique_ptr<CombatTestKit> kit;
    TestCreature* hero = nullptr;
    TestCreature* foe = nullptr;
};

// 0.3 of 1000: 300 at the start in an orange bar; worn down to 100, a second layer takes
// 300 off (stopping at 0) and adds 600; the removal takes 600 off both.
TEST_F(ShieldCoverBuffTest, ShieldFollowsTheLayersAndEndsWithTheBuff) {
    CreatureAttrMgr* attr = hero->AttrMgr();
    hero->BuffMgr()->Add(Shield, foe, 0, nullptr);
    EXPECT_EQ(attr->GetMaxShield(), 300);
    EXPECT_EQ(attr->GetCurShield(), 300);
    const engine::Color orange = attr->GetShieldBarColor();
    EXPECT_FLOAT_EQ(orange.r, 1);
    EXPECT_FLOAT_EQ(orange.g, 0.5f);
    EXPECT_FLOAT_EQ(orange.b, 0);
    attr->SetShield(100);
    hero->BuffMgr()->Add(Shield, foe, 0, nullptr);
    EXPECT_EQ(attr->GetMaxShield(), 600);
    EXPECT_EQ(attr->GetCurShield(), 600);
    attr->SetShield(250);
    hero->BuffMgr()->RemoveBuffById(Shield);
    EXPECT_EQ(attr->GetMaxShield(), 0);
    EXPECT_EQ(attr->GetCurShield(), 0);

    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(Shield);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 2, 3, true), "shield 600");
    EXPECT_EQ(row->GetAttrParams()->GetBuffTips(row, hero, 1, 3), "tip 300");
    // 0.3 x 1005 = 301.5 rounds to the even 302; nothing without a carrier.
    hero->AttrMgr()->ResetMaxHp(1005);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 1, 3, true), "shield 302");
    EXPECT_EQ(Desc(Shield, 1), "shield 0");
}

// 0.2 of 1000 in a yellow bar; a break at 5 s refills at the first frame after 15 s, a
// new break restarts the wait.
TEST_F(ShieldCoverBuffTest, RefilledShieldComesBackIntervalAfterTheLastBreak) {
    CreatureAttrMgr* attr = hero->AttrMgr();
    const float t0 = engine::Time::GameTime();
    hero->BuffMgr()->Add(ShieldRefill, foe, 0, nullptr);
    EXPECT_EQ(attr->GetCurShield(), 200);
    const engine::Color yellow = attr->GetShieldBarColor();
    EXPECT_FLOAT_EQ(yellow.g, 0.92f);
    EXPECT_FLOAT_EQ(yellow.b, 0.016f);
    StepTo(t0, 5);
    attr->SetShield(0);
    hero->Trigger()->OnShieldBreak();
    StepTo(t0, 14.9f);
    EXPECT_EQ(attr->GetCurShield(), 0);
    StepTo(t0, 15.1f);
    EXPECT_EQ(attr->GetCurShield(), 200);
    // A hurt that uses up the shield breaks it through the hooks.
    const float t1 = engine::Time::GameTime();
    attr->SetShield(1);
    Hit(hero, 100);
    EXPECT_EQ(attr->GetCurShield(), 0);
    StepTo(t1, 9.8f);
    EXPECT_EQ(attr->GetCurShield(), 0);
    StepTo(t1, 10.2f);
    EXPECT_EQ(attr->GetCurShield(), 200);

    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(ShieldRefill);
    EXPECT_EQ(row->GetAttrParams()->GetBuffTips(row, hero, 2, 3), "400 every 10 s");
    hero->BuffMgr()->RemoveBuffById(ShieldRefill);
    EXPECT_EQ(attr->GetMaxShield(), 0);
}

// The cover shield answers its layered share, refreshes the covers at the start, at each
// layer and at the end, and is meant for the local hero only.
TEST_F(ShieldCoverBuffTest, CoverShieldAnswersItsShareAndAsksForARefresh) {
    RefreshProbe probe{hero};
    GameEventCenter::EventListener listener(&probe, &RefreshProbe::OnRefresh);
    GameEventCenter::AddListener("RefreshCoverShield", listener);
    int& refreshes = probe.refreshes;
    float& seen = probe.seen;
    hero->BuffMgr()->Add(CoverShield, foe, 0, nullptr);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FLOAT_EQ(seen, 0.25f);
    hero->BuffMgr()->Add(CoverShield, foe, 0, nullptr);
    EXPECT_EQ(refreshes, 3) << "a layer ends and starts again";
    EXPECT_FLOAT_EQ(seen, 0.5f);
    hero->BuffMgr()->RemoveBuffById(CoverShield);
    EXPECT_EQ(refreshes, 4);
    EXPECT_FLOAT_EQ(seen, 0) << "the ended buff no longer counts";
    GameEventCenter::RemoveListener("RefreshCoverShield", listener);
    EXPECT_EQ(Desc(CoverShield, 2), "cover 50%");
}

// Repairs every 2 s only while the hero stands in a cover; without one the pulse passes.
TEST_F(ShieldCoverBuffTest, CureCoverRepairsTheCurrentCoverEachInterval) {
    Character* character = kit->SpawnCharacter({.name = "Real", .position = {5, 0, 0}});
    ASSERT_TRUE(character);
    SceneCover* cover = MakeCover();
    // The linked object shows the repairs: 5 % of 10000 a pulse.
    FracturedObject* obj = cover->GetGameObject()->AddComponent<FracturedObject>();
    obj->MaxHp = 10000;
    cover->FracturedObject = obj;
    const float t0 = engine::Time::GameTime();
    character->BuffMgr()->Add(CureCover, foe, 0, nullptr);
    kit->Step(1);
    EXPECT_EQ(obj->CurrHp, 0) << "no cover yet";
    character->SetCurrCover(cover);
    StepTo(t0, 1.9f);
    EXPECT_EQ(obj->CurrHp, 0) << "the coverless pulse restarted the wait";
    StepTo(t0, 2.2f);
    EXPECT_EQ(obj->CurrHp, 500);
    StepTo(t0, 4.4f);
    EXPECT_EQ(obj->CurrHp, 1000);
    cover->SetDisable(true);
    StepTo(t0, 6.6f);
    EXPECT_EQ(obj->CurrHp, 1000) << "a broken cover is not repaired";
    EXPECT_EQ(Desc(CureCover, 2), "2 s 10%");
}

// One rebuild per layer over the buff's whole life, with the name tip at the cover; the
// icon shows disabled once they are used up, and a wave's end gives none back.
TEST_F(ShieldCoverBuffTest, RebuildCoverCountsForTheBuffsWholeLife) {
    hero->BuffMgr()->Add(Rebuild, foe, 0, nullptr);
    hero->BuffMgr()->Add(Rebuild, foe, 0, nullptr);
    Buff* buff = hero->BuffMgr()->GetBuffById(Rebuild);
    ASSERT_TRUE(buff);
    SceneCover* cover = MakeCover();
    EXPECT_TRUE(hero->Trigger()->OnCheckCanRebuildCover(cover));
    hero->Trigger()->OnWaveEnd();
    EXPECT_FALSE(buff->BuffAttr->GetDisabled());
    EXPECT_TRUE(hero->Trigger()->OnCheckCanRebuildCover(cover));
    EXPECT_FALSE(hero->Trigger()->OnCheckCanRebuildCover(cover)) << "the third breaks for good";
    EXPECT_TRUE(buff->BuffAttr->GetDisabled());
    EXPECT_EQ(buff->ValidCount, 2);
    ASSERT_EQ(hurtCalls.tips.size(), 2u);
    EXPECT_EQ(hurtCalls.tips[0].anchor.Get(), cover->GetTransform());
    EXPECT_EQ(hurtCalls.tips[0].fontSize, 32);
    EXPECT_EQ(hurtCalls.tips[0].color.g, UiHurtNumberX::CureColor.g);
    EXPECT_EQ(Desc(Rebuild, 2), "2 rebuilds");
}

// The gun answers by layers and gun type, with their texts.
TEST_F(ShieldCoverBuffTest, GunAnswersFollowLayersAndGunType) {
    FightTriggerMgr* t = hero->Trigger();
    hero->BuffMgr()->Add(SniperFire, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(t->OnCalcFireSpeedFactor(GunType::Sniper), 0.1f);
    EXPECT_FLOAT_EQ(t->OnCalcFireSpeedFactor(GunType::AssaultRifle), 0) << "another gun type";
    hero->BuffMgr()->Add(AnyFire, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(t->OnCalcFireSpeedFactor(GunType::AssaultRifle), 0.1f);
    EXPECT_FLOAT_EQ(t->OnCalcFireSpeedFactor(GunType::Sniper), 0.2f);
    hero->BuffMgr()->Add(AttackSpeed, foe, 0, nullptr);
    hero->BuffMgr()->Add(AttackSpeed, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(t->OnCalcFireSpeedFactor(GunType::Pistol), 0.3f) << "attack speed ignores its layers";
    hero->BuffMgr()->RemoveBuffById(AnyFire);
    hero->BuffMgr()->RemoveBuffById(AttackSpeed);
    hero->BuffMgr()->RemoveBuffById(SniperFire);

    hero->BuffMgr()->Add(Reload, foe, 0, nullptr);
    hero->BuffMgr()->Add(Reload, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(t->OnCalcReloadSpeedFactor(GunType::Shotgun, true), 0.5f);

    // 35 % lost is three steps of 10 %; 9 % none; the answer waits for a change of hit points.
    hero->AttrMgr()->SetHp(650);
    hero->BuffMgr()->Add(FireByHp, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(t->OnCalcFireSpeedFactor(GunType::Sniper), 0) << "started on a wounded carrier";
    hero->AttrMgr()->SetHp(650);
    EXPECT_NEAR(t->OnCalcFireSpeedFactor(GunType::Sniper), 0.15f, 1e-6f);
    hero->AttrMgr()->SetHp(910);
    EXPECT_FLOAT_EQ(t->OnCalcFireSpeedFactor(GunType::Sniper), 0);

    hero->BuffMgr()->Add(BreakForce, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(t->OnCalcBulletBreakForceFac(), 0.5f);
    EXPECT_EQ(t->OnCheckChangeGunBallistic(true), 7);
    EXPECT_EQ(t->OnCheckChangeGunBallistic(false), 0);

    struct Text {
        int32_t id;
        int32_t layers;
        const char* want;
    };
    for (const Text& c :
         {Text{FireByHp, 2, "100%"}, Text{AttackSpeed, 3, "20%"}, Text{Reload, 2, "50%"}, Text{SniperFire, 2, ""},
          Text{Clip, 1, "30%"}, Text{BreakForce, 1, "50%"}, Text{AimRange, 2, "aim"}})
        EXPECT_EQ(Desc(c.id, c.layers), c.want) << c.id;
}

// Infinite ammunition for every gun but 1553; the clip grows by 0.3 x 30 = 9 at each add,
// capped at the clip's capacity, and never for the temporary weapon.
TEST_F(ShieldCoverBuffTest, ClipTopUpAndInfiniteAmmunition) {
    Character* character = kit->SpawnCharacter({.name = "Real", .position = {5, 0, 0}});
    ASSERT_TRUE(character);
    GunRows rows;
    Gun* rifle = MakeGun(rows.Row(990), character);
    Gun* special = MakeGun(rows.Row(1553), character);
    character->BuffMgr()->Add(Infinite, foe, 0, nullptr);
    EXPECT_TRUE(character->Trigger()->CheckIsInfinityClip(rifle));
    EXPECT_FALSE(character->Trigger()->CheckIsInfinityClip(special));

    GunMgr* guns = character->GunMgr();
    ASSERT_TRUE(guns);
    guns->MasterGun = rifle;
    rifle->ClipMgr()->SetClipCount(10);
    character->BuffMgr()->Add(Clip, foe, 0, nullptr);
    EXPECT_EQ(rifle->ClipMgr()->ClipCount(), 19);
    character->BuffMgr()->Add(Clip, foe, 0, nullptr);
    EXPECT_EQ(rifle->ClipMgr()->ClipCount(), std::min(19 + 18, rifle->ClipMgr()->MaxClipCount()));
    EXPECT_LE(rifle->ClipMgr()->ClipCount(), rifle->ClipMgr()->MaxClipCount());

    guns->GunList[EEquipSlot::WeaponTemporary] = special;
    guns->MasterGun = special;
    special->ClipMgr()->SetClipCount(5);
    character->BuffMgr()->Add(Clip, foe, 0, nullptr);
    EXPECT_EQ(special->ClipMgr()->ClipCount(), 5) << "the temporary weapon";
}

// The aim radius widens once whatever the layers and narrows back at the end; the two-gun
// view is on exactly while the buff runs, on the local hero only.
TEST_F(ShieldCoverBuffTest, AimRadiusAndTwoGunViewAreRestoredAtTheEnd) {
    Character* character = kit->SpawnCharacter({.name = "Real", .position = {5, 0, 0}});
    ASSERT_TRUE(character);
    const float before = AimTarget::AimRadius();
    for (int i = 0; i < 3; ++i) character->BuffMgr()->Add(AimRange, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(AimTarget::AimRadius(), before + 2);
    character->BuffMgr()->RemoveBuffById(AimRange);
    EXPECT_FLOAT_EQ(AimTarget::AimRadius(), before);
    foe->BuffMgr()->Add(AimRange, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(AimTarget::AimRadius(), before) << "not the hero";

    ASSERT_TRUE(character->FpsArmsMgr());
    character->BuffMgr()->Add(DoubleGun, foe, 0, nullptr);
    character->BuffMgr()->Add(DoubleGun, foe, 0, nullptr);
    EXPECT_TRUE(character->FpsArmsMgr()->InDoubleGun);
    character->BuffMgr()->RemoveBuffById(DoubleGun);
    EXPECT_FALSE(character->FpsArmsMgr()->InDoubleGun);
}

// The bullets the swaps offered (none when nobody answered).
std::vector<int32_t> Swapped(const std::optional<std::vector<int32_t>>& answers) {
    return answers ? *answers : std::vector<int32_t>{};
}

// The swaps answer their bullet by chance (none without a bullet row) and their muzzle
// flash on shotguns whatever the roll; the extra shot comes half a shot interval later,
// paid from the clip, at most one per shot.
TEST_F(ShieldCoverBuffTest, BulletSwapsAndTheExtraShot) {
    Character* character = kit->SpawnCharacter({.name = "Real", .position = {5, 0, 0}});
    ASSERT_TRUE(character);
    GunRows rows;
    Gun* rifle = MakeGun(rows.Row(990), character);
    Gun* shotgun = MakeGun(rows.Row(991, GunType::Shotgun), character);
    FightTriggerMgr* t = character->Trigger();
    character->BuffMgr()->Add(NoBulletSwap, foe, 0, nullptr);
    EXPECT_EQ(Swapped(t->OnCheckChangeBullet(rifle, 1)), std::vector<int32_t>{}) << "no bullet row";
    character->BuffMgr()->RemoveBuffById(NoBulletSwap);
    character->BuffMgr()->Add(IceSwap, foe, 0, nullptr);
    EXPECT_EQ(Swapped(t->OnCheckChangeBullet(rifle, 1)), std::vector<int32_t>{}) << "the roll failed";
    EXPECT_EQ(t->OnCheckChangeMuzzle(shotgun), "effect/Muzzle/dandaoyan_sandan_bing.prefab");
    EXPECT_EQ(t->OnCheckChangeMuzzle(rifle), "");
    character->BuffMgr()->RemoveBuffById(IceSwap);
    character->BuffMgr()->Add(FireSwap, foe, 0, nullptr);
    EXPECT_EQ(Swapped(t->OnCheckChangeBullet(rifle, 1)), std::vector<int32_t>{5});
    EXPECT_EQ(t->OnCheckChangeMuzzle(shotgun), "effect/Muzzle/dandaoyan_sandan_huo.prefab");
    EXPECT_EQ(Desc(IceSwap, 1), "ice");

    // Two layers of 0.5: a sure extra shot, 0.05 s after a shot of a gun firing every 0.1 s.
    character->BuffMgr()->Add(Extra, foe, 0, nullptr);
    character->BuffMgr()->Add(Extra, foe, 0, nullptr);
    EXPECT_EQ(Desc(Extra, 2), "100%");
    rifle->ClipMgr()->SetClipCount(10);
    ASSERT_NEAR(rifle->FireRate(), 0.1f, 1e-4f);
    EXPECT_TRUE(t->OnCheckShootExtraBullet(rifle));
    EXPECT_EQ(rifle->ClipMgr()->ClipCount(), 10) << "not yet";
    const float t0 = engine::Time::GameTime();
    StepTo(t0, 0.1f);
    EXPECT_EQ(rifle->ClipMgr()->ClipCount(), 9);
    rifle->ClipMgr()->SetClipCount(0);
    EXPECT_TRUE(t->OnCheckShootExtraBullet(rifle));
    StepTo(t0, 0.3f);
    EXPECT_EQ(rifle->ClipMgr()->ClipCount(), 0) << "an empty clip fires nothing";

    // The shot that empties a clip may throw the gun, which hides it before the extra shot
    // is asked for: the call still comes, and finds what the clip holds by then.
    rifle->ClipMgr()->SetClipCount(10);
    rifle->GetGameObject()->SetActive(false);
    engine::LogCapture log;
    EXPECT_TRUE(t->OnCheckShootExtraBullet(rifle));
    StepTo(t0, 0.5f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(rifle->ClipMgr()->ClipCount(), 9);
}

// Each of these kinds is made by its class name.
TEST(ShieldGunBulletKinds, ResolveToTheirClasses) {
    for (EBuffAttrType kind :
         {EBuffAttrType::AddShieldMax, EBuffAttrType::AddShieldMaxInterval, EBuffAttrType::AddCoverShieldMax,
          EBuffAttrType::CureCover, EBuffAttrType::RebuildCover, EBuffAttrType::BurnCover,
          EBuffAttrType::AddFireRateByHp, EBuffAttrType::AddAttackSpeed, EBuffAttrType::ChangeReloadSpeed,
          EBuffAttrType::ChangeFireSpeed, EBuffAttrType::ChangeClipCount, EBuffAttrType::ChangeBulletBreakForce,
          EBuffAttrType::ChangeAimRange, EBuffAttrType::InfiniteClip, EBuffAttrType::FpsDoubleGun,
          EBuffAttrType::ChangeFireBullet, EBuffAttrType::ChangeIceBullet, EBuffAttrType::ShootExtraBullet,
          EBuffAttrType::BounceBullet})
        EXPECT_TRUE(BuffAttr::GetType(kind)) << static_cast<int32_t>(kind);
}

class BurnCoverBuffTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)},
                                                                           {"battle/monster/monster", MonsterTable}});
        hero = kit->SpawnHero({.name = "Hero", .attack = 300});
        hero->BuffMgr()->Add(Burn, hero, 0, nullptr);
        kit->EnsureResources();
        spawns.requests.clear();
    }
    void TearDown() override { MonsterFactory::ClearAll(); }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    FracturedChunk* Chunk(const engine::Vector3& at) {
        auto* chunk = engine::GameObject::Create("Chunk")->AddComponent<FracturedChunk>();
        chunk->GetTransform()->SetPosition(at);
        return chunk;
    }
    std::vector<Doodad*> Arrived(size_t want) {
        std::vector<Doodad*> made;
        for (int i = 0; i < 60 && made.size() < want; ++i) {
            kit->Step();
            made = engine::GameObject::FindObjectsOfType<Doodad>();
        }
        return made;
    }
    void StepTo(float start, float at) {
        while (engine::Time::GameTime() < start + at - 1e-4f) kit->Step(1);
    }

    MonsterFactoryCalls spawns;  // the units asked of the factory
    std::unique_ptr<CombatTestKit> kit;
    TestCreature* hero = nullptr;
};

// The patch lands 0.7 beside the hit, turned 90 degrees, with half the shooter's attack;
// the same spot while it burns, or a spot whose nearest unit is that patch, gets none;
// after its lifetime the same spot burns again.
TEST_F(BurnCoverBuffTest, OnePatchPerSpotWhileItBurns) {
    FracturedChunk* chunk = Chunk({0, 0, 10});
    hero->Trigger()->OnHitCover(chunk, hero);
    ASSERT_EQ(spawns.requests.size(), 1u);
    const MonsterFactoryCalls::Request& r = spawns.requests[0];
    EXPECT_EQ(r.monsterId, FirePatch);
    EXPECT_EQ(r.team, hero->TeamType);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.creator.Get(), hero);
    EXPECT_NEAR(r.position.x, 0.7f, 1e-4f);
    EXPECT_NEAR(r.position.z, 10, 1e-4f);
    hero->Trigger()->OnHitCover(chunk, hero);
    EXPECT_EQ(spawns.requests.size(), 1u) << "the same spot before the patch arrived";

    std::vector<Doodad*> made = Arrived(1);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->_atk, hero->GetAtkSource() / 2);
    EXPECT_NEAR(made[0]->GetTransform()->EulerAngles().y, 90, 1e-2f);
    hero->Trigger()->OnHitCover(Chunk({0.7f, 0, 11}), hero);
    EXPECT_EQ(spawns.requests.size(), 1u) << "1 unit from the burning patch";
    FracturedChunk* other = Chunk({0, 0, 20});
    const float t1 = engine::Time::GameTime();
    hero->Trigger()->OnHitCover(other, hero);
    EXPECT_EQ(spawns.requests.size(), 2u) << "another spot";

    Arrived(2);
    for (Doodad* d : engine::GameObject::FindObjectsOfType<Doodad>()) MonsterFactory::DestroyMonster(d);
    hero->Trigger()->OnHitCover(other, hero);
    EXPECT_EQ(spawns.requests.size(), 2u) << "the effect remembers its last spot for the patch's lifetime";
    StepTo(t1, 5.2f);
    hero->Trigger()->OnHitCover(other, hero);
    EXPECT_EQ(spawns.requests.size(), 3u);
}

}  // namespace
