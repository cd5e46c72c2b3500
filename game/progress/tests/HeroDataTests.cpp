// The hero record in the profile, unlocking and choosing heroes, and the cached
// attributes and combat power.

#include "engine/core/Log.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/tests/InventoryTestSupport.h"

namespace {

// A main-city passive with fixed bonuses, standing in for the passive kinds of combat.
class HeroTestPassive : public PassivitySkill {
    ENGINE_TYPE(HeroTestPassive, PassivitySkill)
public:
    class Param : public PassivitySkill::Param {
        ENGINE_TYPE(Param, PassivitySkill::Param)
    public:
        int64_t AddAtk = 0;
        float AtkPercent = 0;
        std::string GetDesc(PassivitySkillDeploy*, float) override { return {}; }
        PassivityAttrData GetExtraAttr(PassivitySkillDeploy*, int32_t, float) override {
            PassivityAttrData a;
            a.AddAtk = AddAtk;
            a.AtkPercent = AtkPercent;
            return a;
        }
    };
};

}  // namespace

ENGINE_REGISTER(HeroTestPassive) { r.Nested<HeroTestPassive::Param>(); }
ENGINE_REGISTER(HeroTestPassive::Param) {
    r.Field("AddAtk", &HeroTestPassive::Param::AddAtk);
    r.Field("AtkPercent", &HeroTestPassive::Param::AtkPercent);
}

namespace {

using inventorytest::InventoryFixture;

// Bundled heroes: 1001 (street 1, default), 1002 (street 1, a skin bought with money),
// 2001 (street 2, default, unlocked by a sign-in item).
class HeroTest : public InventoryFixture {
protected:
    // Lets the profile's save interval pass so its dirty flag clears.
    void SaveNow() { StepSeconds(1.1); }
};

TEST_F(HeroTest, TheRecordIsMadeOnFirstUseWithStreetOne) {
    SaveNow();
    ASSERT_FALSE(PlayerDataMgr::NeedSave());
    ASSERT_FALSE(PlayerDataMgr::Data()->HeroData.has_value());
    HeroData* d = HeroDataMgr::Data();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->streetsOfUnlockedHeroes, std::vector<int32_t>{1});
    EXPECT_TRUE(d->UnlockHeros.empty());
    EXPECT_FALSE(d->skinsNeedToCheck.has_value());
    EXPECT_TRUE(PlayerDataMgr::NeedSave());

    // Street 1's heroes count as unlocked, skins too; owning a skin needs UnlockHero.
    EXPECT_TRUE(HeroDataMgr::CheckHeroUnlocked(1001));
    EXPECT_TRUE(HeroDataMgr::CheckHeroUnlocked(1002));
    EXPECT_FALSE(HeroDataMgr::CheckHeroUnlocked(2001));
    EXPECT_EQ(HeroDataMgr::GetHeroDataById(1002), nullptr);
    LogMgr::Events.clear();
    HeroDataMgr::UnlockHero(1002);
    EXPECT_NE(HeroDataMgr::GetHeroDataById(1002), nullptr);
    ASSERT_EQ(LogMgr::Events.size(), 1u);
    EXPECT_EQ(LogMgr::Events[0].pairs, (std::vector<std::string>{"hero_id", "1002", "type", "1", "level", "1"}));
    engine::LogCapture log;
    HeroDataMgr::UnlockHero(1002);
    HeroDataMgr::UnlockHero(4242);
    EXPECT_TRUE(log.Contains("UnlockHero Error， 英雄已经解锁过，不能重复解锁。1002"));
    EXPECT_TRUE(log.Contains("UnLockHero Error, 英雄ID不存在:4242"));
    EXPECT_EQ(HeroDataMgr::UnlockHeros()->size(), 1u);

    // The record is written with the profile and reads back.
    PlayerDataMgr::DoSaveData();
    PlayerDataMgr::ResetForTesting();
    PlayerDataMgr::LoadPlayerData();
    ASSERT_NE(HeroDataMgr::GetHeroDataById(1002), nullptr);
}

TEST_F(HeroTest, StreetsUnlockOnceAndByProgressOnlyForStreetHeroes) {
    HeroDataMgr::RecordStreetOfUnlockedHero(2001);
    engine::LogCapture log;
    HeroDataMgr::RecordStreetOfUnlockedHero(2001);
    EXPECT_TRUE(log.Contains("已经解锁了第 2 街区的英雄，不能重复解锁"));
    EXPECT_EQ(*HeroDataMgr::StreetsOfUnlockedHeroes(), (std::vector<int32_t>{1, 2}));

    // Street 2's hero unlocks by sign-in, then by money: progress changes nothing.
    HeroData* d = HeroDataMgr::Data();
    d->streetsOfUnlockedHeroes = {1};
    HeroDataMgr::TryUnlockHeroByStreetProgress(2);
    RoleDeploy* lina = TableMgr::GetDeploy<RoleDeploy>(2001);
    lina->wayToUnlock = EWayToUnlock::Money;
    HeroDataMgr::TryUnlockHeroByStreetProgress(2);
    EXPECT_EQ(d->streetsOfUnlockedHeroes, std::vector<int32_t>{1});
    // By progress: added, the profile not marked.
    lina->wayToUnlock = EWayToUnlock::Street;
    SaveNow();
    HeroDataMgr::TryUnlockHeroByStreetProgress(2);
    EXPECT_EQ(d->streetsOfUnlockedHeroes, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(PlayerDataMgr::NeedSave());
}

TEST_F(HeroTest, UnlockChecksFollowTheirOrder) {
    RoleDeploy* skin = TableMgr::GetDeploy<RoleDeploy>(1002);
    skin->UnLockItemId = {60001, 2};
    EXPECT_FALSE(HeroDataMgr::CheckCanUnlock(1002));
    ItemMgr::AddItem(60001, 2, "x");
    EXPECT_TRUE(HeroDataMgr::CheckCanUnlock(1002));  // the count equals the need
    EXPECT_EQ(ItemMgr::GetItemCount(60001), 2);      // nothing spent
    skin->UnLockMissionId = 3;
    engine::LogCapture log;
    EXPECT_FALSE(HeroDataMgr::CheckCanUnlock(1002));
    EXPECT_FALSE(log.Contains("UnLockHero Error"));
    skin->UnLockMissionId = 0;
    skin->UnLockItemId = {60001, 2, 3};
    EXPECT_FALSE(HeroDataMgr::CheckCanUnlock(1002));
    EXPECT_TRUE(log.Contains("UnLockHero Error, UnLockItemId的配置不符合格式:1002"));
}

TEST_F(HeroTest, SelectingAndChangingHeroes) {
    int switches = 0;
    static int* counter = nullptr;
    counter = &switches;
    GameEventCenter::AddListener(
        "OnSwitchHero", +[](const EventArg&) { ++*counter; });
    engine::LogCapture log;
    EXPECT_FALSE(HeroDataMgr::SelectCurEquipHero(1002));
    EXPECT_TRUE(log.Contains("SelectCurEquipHero Error, 英雄尚未解锁:1002"));
    HeroDataMgr::UnlockHero(1002);
    EXPECT_TRUE(HeroDataMgr::SelectCurEquipHero(1002));
    EXPECT_EQ(HeroDataMgr::GetCurEquipHero(), 1002);
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(HeroDataMgr::SelectCurEquipHero(1002));
    EXPECT_EQ(switches, 1);

    HeroDataMgr::ChangeHero(1, 2001);
    EXPECT_TRUE(log.Contains("不能切换到其他街区的hero"));
    EXPECT_EQ(switches, 1);
    HeroDataMgr::ChangeHero(1, 1002);
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(1)->HeroId, 1002);
    EXPECT_EQ(switches, 2);
    GameEventCenter::RemoveListener("OnSwitchHero");

    // New skins: marked once, viewing clears the mark for good.
    EXPECT_FALSE(HeroDataMgr::IsUncheckedSkin(1002));
    HeroDataMgr::CheckNewSkinAdded();
    EXPECT_TRUE(HeroDataMgr::IsUncheckedSkin(1002));
    EXPECT_FALSE(HeroDataMgr::IsUncheckedSkin(1001));
    EXPECT_TRUE(HeroDataMgr::HaveUncheckedSkin(1));
    HeroDataMgr::SetSkinNeedCheckFalse(1002);
    HeroDataMgr::CheckNewSkinAdded();
    EXPECT_FALSE(HeroDataMgr::IsUncheckedSkin(1002));
    EXPECT_FALSE(HeroDataMgr::HaveUncheckedSkin(1));
    (*HeroDataMgr::Data()->skinsNeedToCheck)[1001] = true;  // default heroes never count
    EXPECT_FALSE(HeroDataMgr::HaveUncheckedSkin(1));
}

TEST_F(HeroTest, AttributesAddThenMultiplyInFloatAndTruncate) {
    PassivitySkillDeploy* passive = TableMgr::GetDeploy<PassivitySkillDeploy>(2);  // hero 1001, main city
    ASSERT_NE(passive, nullptr);
    passive->Class = "HeroTestPassive";
    passive->Params = R"({"AddAtk":20,"AtkPercent":0.5})";
    PassivitySkillDeploy* battle = TableMgr::GetDeploy<PassivitySkillDeploy>(1);  // battle passives do not count
    battle->Class = "HeroTestPassive";
    battle->Params = R"({"AddAtk":1000})";
    FightNumberDeploy* scores = FightNumberDeploy::Deploy();
    scores->AtkScore = 0.5f;
    scores->HpScore = 0;
    scores->ReduceScore = 0;
    PlayerDataMgr::Data()->RoleId = 1001;
    TableMgr::GetDeploy<RoleDeploy>(2001)->id = 2999;  // its property table chr_prop_2999 is missing

    const AttrData a = HeroDataMgr::GetAttrData();  // builds the cache
    EXPECT_EQ(a.Atk, 180);                          // (100 + 20) x 1.5
    EXPECT_EQ(a.Hp, 1100);                          // street 1's talent 1, learnt from the start: +10 %
    HeroDataMgr::HeroInfo* info = HeroDataMgr::GetHeroInfoById(1001);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->FightNumber, 90);
    size_t own = 0;  // the hero's own rows, plus street 1's learnt talent
    for (PassivitySkillDeploy* row : TableMgr::GetTable<PassivitySkillDeploy>())
        if (row && row->HeroId == 1001) ++own;
    EXPECT_EQ(info->PassivityList.size(), own + 1);
    EXPECT_EQ(info->PassivityAttrData.AddAtk, 20);
    EXPECT_FLOAT_EQ(HeroDataMgr::GetAttrPercentData().AtkPercent, 0.0f);

    // A hero without its property table has zero attributes.
    ASSERT_NE(HeroDataMgr::GetHeroInfoById(2999), nullptr);
    EXPECT_EQ(HeroDataMgr::GetHeroInfoById(2999)->Atk, 0);
    // A battle hero without a row: zeros, with the look-up's error.
    PlayerDataMgr::Data()->RoleId = 4242;
    engine::LogCapture log;
    EXPECT_EQ(HeroDataMgr::GetAttrData().Atk, 0);
    EXPECT_TRUE(log.Contains("GetHeroInfoById Error, no heroid:4242"));
}

}  // namespace
