// The equipment-affix manager: which affixes are live for the loadout and the gun calls,
// bad rows, fresh state on re-creation, late body effects and the two-gun start.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/progress/ItemSourceData.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/GunTestKit.h"

// An affix that counts what happens to it; its own counter starts at 0 on every creation.
class AffixProbe : public BattleWord {
    ENGINE_TYPE(AffixProbe, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        // This default is what remains for a row without parameters, such as row 7.
        float Gold = 0;
    };
    // Answering with the row's own number lets a test tell from the sum which affixes are live.
    float OnCalcMissionGoldDrop() override { return ParamsAs<Param>().Gold; }
    void OnUpdate() override { ++updates; }
    void OnEquip() override {
        BattleWord::OnEquip();
        ++equips;
    }
    void OnUnEquip() override {
        BattleWord::OnUnEquip();
        ++unequips;
    }
    int updates = 0;
    int equips = 0;
    int unequips = 0;
};
// WordTable names the kind by its class text, so the probe has to be registered under that name.
// Param is registered with it, and its field key must match the Gold key in the JSON.
ENGINE_REGISTER(AffixProbe) { r.Nested<AffixProbe::Param>(); }
ENGINE_REGISTER(AffixProbe::Param) { r.Field("Gold", &AffixProbe::Param::Gold); }

namespace {

// The amounts 0.1, 0.2 and 0.4 give every set of rows 1 to 3 its own sum: 0.5 can only be rows 1
// and 3, and 0.6 only rows 2 and 3. Row 4 has no class, row 5 names a class that is no affix, row
// 6 names an unknown one, and row 7 has no parameters.
const char* WordTable =
    "id\tRarity\tDesc\tRandomValue\tWordClass\tjs_Params\tBodyEffect\r\n"
    "1\t1\ta\t0\tAffixProbe\t{\"Gold\":0.1}\t\r\n"
    "2\t1\tb\t0\tAffixProbe\t{\"Gold\":0.2}\t\r\n"
    "3\t1\tc\t0\tAffixProbe\t{\"Gold\":0.4}\tfx/body\r\n"
    "4\t1\td\t0\t\t\t\r\n"
    "5\t1\te\t0\tBattleWordMgr\t\t\r\n"
    "6\t1\tf\t0\tNoSuchWord\t\t\r\n"
    "7\t1\tg\t0\tAffixProbe\t\t\r\n";

// The manager is handed the bare pointer and its affixes keep it in EquipData, so a test holds on
// to the shared pointer while it works with the affixes.
std::shared_ptr<EquipedDataBase> Item(int32_t itemId, std::vector<int32_t> words) {
    auto item = std::make_shared<EquipedDataBase>();
    item->ItemId = itemId;
    item->WordList = std::move(words);
    return item;
}

class BattleWordMgrTest : public ::testing::Test {
protected:
    BattleWordMgrTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/battle_words/battle_words", WordTable}}) {
        // The mission is set up: the local hero ticks its affixes every frame.
        Mission::InitFinish = true;
        hero = kit.SpawnCharacter({.name = "Hero"});
        // The loadout refuses to equip anything while no character is active, so tests that call
        // Equip depend on this.
        GamePlayer::SetActiveCharacter(hero);
        words = hero->BattleWordMgr();
    }
    ~BattleWordMgrTest() override {
        // Both settings are static and outlive the fixture, so they are put back for the next
        // test.
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // The live affix of the item (null when none).
    AffixProbe* WordOf(EquipedDataBase* item) {
        // An item with several affixes yields its first one. The cast holds because AffixProbe is
        // the only kind that the rows of WordTable can make.
        for (BattleWord* w : words->GetAllWordList())
            if (w->EquipData == item) return static_cast<AffixProbe*>(w);
        return nullptr;
    }

    // Sums over the live triggers the way a dispatcher would ask them, which makes the result a
    // fingerprint of the live rows.
    float Gold() {
        float sum = 0;
        for (IFightTrigger* t : words->GetFightTriggers()) sum += t->OnCalcMissionGoldDrop();
        return sum;
    }

    CombatTestKit kit;
    Character* hero = nullptr;
    BattleWordMgr* words = nullptr;
};

TEST_F(BattleWordMgrTest, AddStopsAtTheFirstMissingRowAndSkipsRowsThatMakeNoAffix) {
    // Row 3 stands behind the missing row 99 on purpose: if Add went on after it, the sum would be
    // 0.7 instead of 0.1 + 0.2 = 0.3.
    auto item = Item(900, {1, 4, 5, 6, 2, 99, 3});
    engine::LogCapture log;
    words->Add(item.get());
    // The empty class is skipped silently; a class that is no affix and an unknown one are
    // logged and never made; the missing row ends the item.
    EXPECT_TRUE(log.Contains("Load BattleWord Error, Class is null, class:BattleWordMgr"));
    EXPECT_TRUE(log.Contains("Load BattleWord Error, Class is null, class:NoSuchWord"));
    EXPECT_TRUE(log.Contains("Add Battle Word Error Deploy Is Null, id:99"));
    // One error each for rows 5, 6 and 99. A message for the empty class of row 4 would make it
    // four.
    EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
    ASSERT_EQ(words->GetAllWordList().size(), 2u);
    EXPECT_FLOAT_EQ(Gold(), 0.3f);
    for (BattleWord* w : words->GetAllWordList()) {
        EXPECT_EQ(w->Master, hero);
        EXPECT_EQ(w->EquipData, item.get());
        EXPECT_EQ(w->ItemIcon(), 900);
        EXPECT_FALSE(w->InCache);
    }
    // One shared parameter object per row.
    words->Remove(item.get());
    EXPECT_TRUE(words->GetFightTriggers().Empty());
    words->Add(item.get());
    // Compares addresses, not contents: the affix made by the second Add points at the row's own
    // parameter object.
    EXPECT_EQ(words->GetAllWordList()[0]->Params, TableMgr::GetDeploy<BattleWordDeploy>(1)->GetExtraParam());
}

TEST_F(BattleWordMgrTest, AnItemWhoseAffixesAreLiveIsNotAddedAgain) {
    auto item = Item(1, {1, 2});
    words->Add(item.get());
    // The second call is dropped as a whole. Otherwise there would be four triggers and a sum of
    // 0.6.
    words->Add(item.get());
    EXPECT_EQ(words->GetFightTriggers().Count(), 2u);
    EXPECT_FLOAT_EQ(Gold(), 0.3f);
}

TEST_F(BattleWordMgrTest, ARowWithoutParametersUsesTheKindsDefaultsWithOneError) {
    auto a = Item(1, {7});
    auto b = Item(2, {7});
    engine::LogCapture log;
    words->Add(a.get());
    words->Add(b.get());
    // Two affixes come from the same row but the error appears once, so the missing parameters are
    // not reported again for the second item.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    ASSERT_EQ(words->GetAllWordList().size(), 2u);
    EXPECT_EQ(Gold(), 0.0f);
    // The cast succeeds only if the default object is the probe's own Param; a plain base Param
    // would break ParamsAs in the hook.
    EXPECT_TRUE(dynamic_cast<AffixProbe::Param*>(words->GetAllWordList()[0]->Params));
}

TEST_F(BattleWordMgrTest, InitAddsTheLocalHerosItemsOutsideTheGunSlots) {
    // The three gun slots hold row 1, as does the helmet, so a gun slot added by mistake would
    // raise both the count and the sum. Expected are the helmet's 0.1 and the ornament's 0.2. The
    // null in Clothes must be passed over.
    hero->EquipsData->LoadedEquips = {{EEquipSlot::Weapon1, Item(1, {1})},         {EEquipSlot::Weapon2, Item(2, {1})},
                                      {EEquipSlot::WeaponTemporary, Item(3, {1})}, {EEquipSlot::Helmet, Item(4, {1})},
                                      {EEquipSlot::Ornaments1, Item(5, {2})},      {EEquipSlot::Clothes, nullptr}};
    Character* remote = kit.SpawnCharacter({.name = "Remote"});
    remote->SetUniqueId(7);
    remote->IsLocalCharacter = false;
    // The remote hero wears the same loadout, so its empty list comes from not being the local
    // one.
    remote->EquipsData->LoadedEquips = hero->EquipsData->LoadedEquips;
    remote->BattleWordMgr()->Init();
    EXPECT_TRUE(remote->BattleWordMgr()->GetAllWordList().empty());

    words->Init();
    const std::vector<BattleWord*>& list = words->GetAllWordList();
    ASSERT_EQ(list.size(), 2u);
    // Each call hands out the same vector, so a reference kept by a caller shows whatever a later
    // call puts there.
    EXPECT_EQ(&list, &words->GetAllWordList()) << "one reusable list";
    EXPECT_FLOAT_EQ(Gold(), 0.3f);
    // The local hero ticks its affixes each frame; a remote hero never does.
    kit.Step(3);
    EXPECT_EQ(static_cast<AffixProbe*>(list[0])->updates, 3);
    // Init made nothing for the remote hero, but the gun call does. That gives it a live affix
    // whose update count can be seen to stay at 0.
    remote->BattleWordMgr()->AddGunWords(EEquipSlot::Weapon1);
    kit.Step(2);
    EXPECT_EQ(static_cast<AffixProbe*>(remote->BattleWordMgr()->GetAllWordList()[0])->updates, 0);
}

TEST_F(BattleWordMgrTest, GunCallsFollowTheCurrentSlotAndRecreateAffixesFresh) {
    hero->EquipsData->LoadedEquips = {
        {EEquipSlot::Weapon1, Item(1, {1})}, {EEquipSlot::Weapon2, Item(2, {2})}, {EEquipSlot::Helmet, Item(4, {3})}};
    // Only the helmet's 0.4 is live after this. It stays through the whole switching sequence, so
    // every sum below is 0.4 plus the current gun's part.
    words->Init();
    words->AddGunWords(EEquipSlot::Weapon1);
    EXPECT_EQ(words->CurGunSlot(), EEquipSlot::Weapon1);
    EXPECT_FLOAT_EQ(Gold(), 0.5f);
    // Two frames give the counter a value other than 0, without which a recreated affix could not
    // be told from a kept one.
    kit.Step(2);
    EquipedDataBase* gun = hero->EquipsData->LoadedEquips[EEquipSlot::Weapon1].get();
    ASSERT_TRUE(WordOf(gun));
    EXPECT_EQ(WordOf(gun)->updates, 2);
    // Switching to the current slot removes and recreates its affixes.
    words->OnSwitchGun(EEquipSlot::Weapon1);
    ASSERT_TRUE(WordOf(gun));
    EXPECT_EQ(WordOf(gun)->updates, 0);
    EXPECT_FLOAT_EQ(Gold(), 0.5f);
    words->OnSwitchGun(EEquipSlot::Weapon2);
    EXPECT_FLOAT_EQ(Gold(), 0.6f);
    // RemoveGunWords takes the current slot's item whatever it is told.
    words->RemoveGunWords(EEquipSlot::Weapon1);
    // Weapon2's 0.2 is gone although Weapon1 was named: 0.6 - 0.2 = 0.4. The current slot does not
    // change with it.
    EXPECT_FLOAT_EQ(Gold(), 0.4f);
    EXPECT_EQ(words->CurGunSlot(), EEquipSlot::Weapon2);
    // An empty slot adds nothing but becomes current.
    words->OnSwitchGun(EEquipSlot::WeaponTemporary);
    EXPECT_EQ(words->CurGunSlot(), EEquipSlot::WeaponTemporary);
    EXPECT_FLOAT_EQ(Gold(), 0.4f);

    // Unlike the gun calls, Reset also drops the helmet's affixes and forgets the current slot.
    words->Reset();
    EXPECT_TRUE(words->GetFightTriggers().Empty());
    EXPECT_TRUE(words->GetAllWordList().empty());
    EXPECT_EQ(words->CurGunSlot(), EEquipSlot::None);
}

TEST_F(BattleWordMgrTest, TheLoadoutMovesAffixesOfNonGunSlotsOnlyAndNeedsTheActiveHero) {
    hero->EquipsData->LoadedEquips = {{EEquipSlot::Weapon1, Item(1, {1})}, {EEquipSlot::Helmet, Item(4, {2})}};
    words->Init();
    words->AddGunWords(EEquipSlot::Weapon1);
    EXPECT_FLOAT_EQ(Gold(), 0.3f);
    // A new gun loses its predecessor's affixes and gets none until the gun calls.
    hero->EquipsData->Equip(EEquipSlot::Weapon1, Item(11, {3}));
    // The old gun's 0.1 leaves the sum of 0.3, and the new gun's 0.4 is not in it yet.
    EXPECT_FLOAT_EQ(Gold(), 0.2f);
    // A helmet is swapped at once in both directions: 0.2 goes out, 0.1 + 0.4 comes in.
    hero->EquipsData->Equip(EEquipSlot::Helmet, Item(14, {1, 3}));
    EXPECT_FLOAT_EQ(Gold(), 0.5f);
    words->OnSwitchGun(EEquipSlot::Weapon1);
    EXPECT_FLOAT_EQ(Gold(), 0.9f);

    GamePlayer::SetActiveCharacter(nullptr);
    engine::LogCapture log;
    // Without an active hero the call changes nothing: the helmet stays in its slot and its
    // affixes stay live.
    hero->EquipsData->Equip(EEquipSlot::Helmet, nullptr);
    EXPECT_TRUE(log.Contains("还未初始化完成角色，不能拾取装备"));
    EXPECT_FLOAT_EQ(Gold(), 0.9f);
    EXPECT_TRUE(hero->EquipsData->LoadedEquips[EEquipSlot::Helmet]);
}

TEST_F(BattleWordMgrTest, BodyEffectFollowsTheHeroAndALateOneIsDestroyed) {
    // Effects arrive by callback. Keeping the callbacks here lets the test choose whether one
    // arrives before or after the affix is unequipped.
    std::vector<EffectFactory::CreatedNotify> pending;
    EffectFactory::SetCreator(
        [&](const std::string&, EffectFactory::CreatedNotify notify) { pending.push_back(std::move(notify)); });
    // Answers the request with index i. The returned reference does not keep the effect alive; it
    // turns false once the effect is destroyed.
    auto Make = [&](size_t i) {
        engine::GameObject* go = engine::GameObject::Create("fx");
        Effect* effect = go->AddComponent<Effect>();
        pending[i](effect);
        return engine::Ref<Effect>(effect);
    };
    auto item = Item(1, {3});
    words->Add(item.get());
    ASSERT_EQ(pending.size(), 1u);
    engine::Ref<Effect> shown = Make(0);
    EXPECT_EQ(shown->GetGameObject()->GetTransform()->Parent(), hero->GetCommonSlot(CommonSlot::Center));
    // Unequipped before its effect arrives (an early gun switch): the effect is not kept.
    words->Remove(item.get());
    kit.Step();
    EXPECT_FALSE(shown);
    // Loaded outside the manager so that the test owns the affix: it still exists, merely
    // unequipped, when its effect arrives.
    std::unique_ptr<BattleWord> kept = BattleWord::Load(TableMgr::GetDeploy<BattleWordDeploy>(3));
    kept->Equip(hero, item.get());
    kept->UnEquip();
    EXPECT_TRUE(kept->InCache);
    engine::Ref<Effect> late = Make(1);
    kit.Step();
    EXPECT_FALSE(late) << "a body effect arriving after unequip is destroyed";
    // Even once the affix object itself is gone.
    words->Add(item.get());
    // Here the manager has let go of the affix, so the third callback runs without the object that
    // asked for the effect and still has to destroy it.
    words->Reset();
    engine::Ref<Effect> orphan = Make(2);
    kit.Step();
    EXPECT_FALSE(orphan);
}

// Two guns at the start: the second arrives while the first is held and adds nothing, so a
// switch back does not double the first gun's bonuses.
class TwoGunStartTest : public CombatTest {
protected:
    TwoGunStartTest() {
        // The table lookups in the test depend on the bundled database, so it has to be started
        // before the test body runs.
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
    }
    ~TwoGunStartTest() override {
        GunFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
    }
    BundledResources resources;
};

TEST_F(TwoGunStartTest, OnlyTheHeldGunsAffixesAreLive) {
    BattleWordDeploy* row = TableMgr::GetDeploy<BattleWordDeploy>(1);
    ASSERT_TRUE(row && BattleWord::Load(row)) << "the bundled table's first row is an affix";
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    kit.Step();
    auto rifle = DataOf(TableMgr::GetDeploy<GunDeploy>(1));
    auto pistol = DataOf(TableMgr::GetDeploy<GunDeploy>(3));
    // The guns differ in how many affixes they carry, one against two, so the size of the list
    // tells which is live; both together would give three.
    rifle->WordList = {row->id};
    pistol->WordList = {row->id, row->id};
    // Both are needed: the affix manager reads the items from LoadedEquips, while InitGun makes
    // the guns themselves.
    hero->EquipsData->LoadedEquips = {{EEquipSlot::Weapon1, rifle}, {EEquipSlot::Weapon2, pistol}};
    GunMgr* mgr = hero->GunMgr();
    mgr->InitGun({{EEquipSlot::Weapon1, rifle}, {EEquipSlot::Weapon2, pistol}});
    // The frames let the second gun arrive, which the next line insists on; otherwise the count of
    // one would prove nothing.
    kit.Step(5);
    ASSERT_TRUE(mgr->GetGunByIndex(EEquipSlot::Weapon2));
    BattleWordMgr* words = hero->BattleWordMgr();
    EXPECT_EQ(words->CurGunSlot(), EEquipSlot::Weapon1);
    EXPECT_EQ(words->GetAllWordList().size(), 1u);
    mgr->LogicSwitchGun(EEquipSlot::Weapon2, nullptr, true);
    kit.Step(2);
    EXPECT_EQ(words->CurGunSlot(), EEquipSlot::Weapon2);
    EXPECT_EQ(words->GetAllWordList().size(), 2u);
    mgr->LogicSwitchGun(EEquipSlot::Weapon1, nullptr, true);
    kit.Step(2);
    // If the switch had added the rifle's affixes without first removing the old ones, the list
    // would be longer than one.
    EXPECT_EQ(words->GetAllWordList().size(), 1u);
    for (BattleWord* w : words->GetAllWordList()) EXPECT_EQ(w->EquipData, rifle.get());

    // A picked-up gun: kept unheld, the held gun keeps its affixes; switched to, it takes over.
    GamePlayer::SetActiveCharacter(hero);
    auto gunItem = [](uint64_t id, std::vector<int32_t> affixes) {
        auto item = std::make_shared<ItemSourceData>();
        item->Id = id;
        item->Tid = 3;
        item->ItemId = 3;
        item->Level = 1;
        item->RandomWords = std::move(affixes);
        return item;
    };
    // Three affixes match neither the rifle's one nor the two of the next pickup, so a mix-up
    // shows in the count.
    auto spare = gunItem(901, {row->id, row->id, row->id});
    // With false the gun goes into its slot without being switched to, so the rifle's single affix
    // stays the only one.
    hero->PickUpGun(spare, EEquipSlot::Weapon2, 10, false, nullptr);
    kit.Step(5);
    EXPECT_EQ(words->GetAllWordList().size(), 1u);
    ASSERT_TRUE(hero->EquipsData->LoadedEquips[EEquipSlot::Weapon2]);
    EXPECT_EQ(hero->EquipsData->LoadedEquips[EEquipSlot::Weapon2]->SourceData, spare);
    auto temporary = gunItem(902, {row->id, row->id});
    hero->PickUpGun(temporary, EEquipSlot::WeaponTemporary, 10, true, nullptr);
    kit.Step(5);
    EXPECT_EQ(words->CurGunSlot(), EEquipSlot::WeaponTemporary);
    ASSERT_EQ(words->GetAllWordList().size(), 2u);
    EquipedDataBase* held = hero->EquipsData->LoadedEquips[EEquipSlot::WeaponTemporary].get();
    // The count alone would not show the owner, so each affix is also checked against the item in
    // the temporary slot.
    for (BattleWord* w : words->GetAllWordList()) EXPECT_EQ(w->EquipData, held);
}

}  // namespace
