// The item source view: the shop window for the three currencies, the five searches in
// order with one row per caption, the yield test through random fragments and versus
// boxes (a box that reaches itself ends), records that are missing, and the rows' jumps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/progress/ShopDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiItemDrop.h"
#include "game/ui/shop/UiItemDropIconBind.h"
#include "game/ui/shop/UiItemIconBind.h"
#include "game/ui/shop/tests/ItemDropFixture.h"

namespace {

using GotoData = UiItemDrop::GotoData;

class ItemDropTest : public ItemSourceAndBoxTest {
protected:
    // A view object for the searches (captions localised at its making).
    UiItemDrop* Searcher() {
        if (!searcher) {
            searcher = engine::GameObject::Create("searcher")->AddComponent<UiItemDrop>();
            searcher->CanvasGroup();  // as a shown view has it, for its closing tween
        }
        return searcher;
    }
    std::vector<GotoData> Places(int32_t itemId) { return Searcher()->GetItemDropInfo(itemId); }
    static void Offer(int32_t shopId, int32_t giveId) {
        auto offer = std::make_shared<ShopItemData>();
        offer->GiveId = giveId;
        ShopDataMgr::Data()->Items[shopId].push_back(offer);
    }
    static ItemDeploy* Item(int32_t id, EItemType type, int32_t rarity, int32_t tableId = 0) {
        return AddRow<ItemDeploy>(id, [&](ItemDeploy& r) {
            r.name = "item " + std::to_string(id);
            r.type = type;
            r.rarity = rarity;
            r.tableId = tableId;
        });
    }
    static void Box(int32_t id, std::vector<std::vector<int32_t>> pool, std::vector<std::vector<int32_t>> street1 = {},
                    std::vector<std::vector<int32_t>> street2 = {}) {
        AddRow<PVPBoxDeploy>(id, [&](PVPBoxDeploy& r) {
            r.ItemPool = pool;
            r.ItemCFG1 = street1;
            r.ItemCFG2 = street2;
        });
    }
    static std::string Str(const std::vector<GotoData>& list) {
        std::string out;
        for (const GotoData& p : list)
            out += p.Str + "|" + std::to_string(static_cast<int>(p.Goto)) + "|" + std::to_string(p.GotoParam) + ";";
        return out;
    }
    UiItemDrop* searcher = nullptr;
};

TEST_F(ItemDropTest, CurrenciesOpenTheirShopWindowAndNeverTheView) {
    const struct {
        int32_t item;
        UiShopWindow::EShopId pane;
    } cases[] = {
        {1, UiShopWindow::EShopId::Gold}, {2, UiShopWindow::EShopId::Diamond}, {6, UiShopWindow::EShopId::TalnetPoint}};
    int closes = 0;
    for (const auto& c : cases) UiItemDrop::Show(c.item, [&closes] { ++closes; });
    Step(10);
    ASSERT_EQ(shopWindows.shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shopWindows.shown[i], cases[i].pane) << cases[i].item;
    EXPECT_EQ(static_cast<int>(shopWindows.shown[1]), 6);
    EXPECT_EQ(XUI_Manager::GetInstance<UiItemDrop>(), nullptr);
    EXPECT_EQ(closes, 0);
}

TEST_F(ItemDropTest, TheFiveSearchesRunInOrderOnTheBundledTables) {
    // Gold: the common shop, the gold shop, the open season's score box, two endless floors, the idle box.
    SeasonDataMgr::SeasonInited = true;
    auto season = std::make_shared<SeasonInfo>();
    season->Id = 1;
    season->Reward.PoolId = 1;
    SeasonDataMgr::SeasonList().push_back(season);
    EXPECT_EQ(Str(Places(1)),
              "商店货架 商店|5|1;商店货架 金币商店|5|8;赛季 第一赛季|9|1;Endless 1层之后|2|0;Endless "
              "10层之后|2|0;挂机宝箱|10|0;");
    // Without initialised seasons the season search adds nothing.
    SeasonDataMgr::SeasonInited = false;
    EXPECT_EQ(Str(Places(1)),
              "商店货架 商店|5|1;商店货架 金币商店|5|8;Endless 1层之后|2|0;Endless 10层之后|2|0;挂机宝箱|10|0;");
    // A main-line drop passes its mission id; the idle box's random pool holds the rarity-3
    // fragment only from street 2 on (rarity - 1 above the current street 1).
    EXPECT_EQ(Str(Places(20003)), "主线 第3关|8|3;");
    EXPECT_EQ(Str(Places(20002)), "主线 第2关|8|2;挂机宝箱|10|0;");
}

TEST_F(ItemDropTest, ARandomFragmentOfTheRarityAndTwoShopsWithOneTitle) {
    Item(70051, EItemType::RandomDebrisGun, 3);
    Item(70052, EItemType::RandomDebrisGun, 2);
    Offer(2, 70052);  // another rarity: not this fragment
    Offer(2, 70051);
    Offer(2, 70051);  // one place per shop
    EXPECT_EQ(Str(Places(20003)), "商店货架 碎片商店|5|2;主线 第3关|8|3;");
    // A random fragment is not the fragment of another kind: only Debris sources match.
    EXPECT_FALSE(UiItemDrop::Check(70051, *TableMgr::GetDeploy<ItemDeploy>(10003)));

    // A second shop titled like the common shop, selling the same goods: one row, the first.
    AddRow<ShopListDeploy>(70080, [](ShopListDeploy& r) {
        r.Title = "商店";
        r.TabUrl = "shop_common";
        r.ShopType = EShopType::Normal;
    });
    EXPECT_EQ(Str(Places(30001)), "商店货架 商店|5|1;");
}

TEST_F(ItemDropTest, AVersusBoxYieldsItsPoolAndTheSetOfTheCurrentStreet) {
    Item(70053, EItemType::PVPBox, 2, 70060);
    Box(70060, {{60001, 10}}, {{60002, 1}}, {{60003, 1}});
    Offer(2, 70053);
    const std::string shop = "商店货架 碎片商店|5|2;";
    EXPECT_EQ(Str(Places(60001)), shop) << "from the pool";
    EXPECT_EQ(Str(Places(60002)), shop) << "street 1's set";
    EXPECT_EQ(Str(Places(60003)), "") << "street 2's set, not shown on street 1";
    ShopPatch street("StreetDataMgr.GetCurrentStreetId", [](hp::Call& call) { call.SetResult(int32_t{2}); });
    EXPECT_EQ(Str(Places(60003)), shop);
    EXPECT_EQ(Str(Places(60002)), "");
}

TEST_F(ItemDropTest, ABoxThatReachesItselfAnswersWithoutEndlessRecursion) {
    // 70070 holds itself; 70071 and 70072 hold each other; 70073 holds itself and then the item.
    Item(70054, EItemType::PVPBox, 2, 70070);
    Item(70055, EItemType::PVPDelayBox, 2, 70071);
    Item(70056, EItemType::PVPBox, 2, 70072);
    Item(70057, EItemType::PVPBox, 2, 70073);
    Box(70070, {{70054, 1}}, {{70054, 1}});
    Box(70071, {{70056, 1}});
    Box(70072, {{70055, 1}}, {{70055, 1}});
    Box(70073, {{70057, 1}, {60001, 1}});
    const ItemDeploy& source = *TableMgr::GetDeploy<ItemDeploy>(60001);
    EXPECT_FALSE(UiItemDrop::Check(70054, source));
    EXPECT_FALSE(UiItemDrop::Check(70055, source));
    EXPECT_TRUE(UiItemDrop::Check(70057, source));
    // A box with its row answers by its contents only, itself included.
    EXPECT_FALSE(UiItemDrop::Check(70054, *TableMgr::GetDeploy<ItemDeploy>(70054)));
    Offer(2, 70054);
    Offer(2, 70055);
    EXPECT_EQ(Str(Places(60001)), "");
}

TEST_F(ItemDropTest, MissingRecordsAreSkippedWithALog) {
    Offer(70099, 20001);  // a saved shop without its row
    Offer(2, 99999);      // an offer of an item without its row
    SeasonDataMgr::SeasonInited = true;
    auto season = std::make_shared<SeasonInfo>();
    season->Id = 70098;  // no season row
    season->Reward.PoolId = 1;
    SeasonDataMgr::SeasonList().push_back(season);
    EXPECT_EQ(Str(Places(1)),
              "商店货架 商店|5|1;商店货架 金币商店|5|8;Endless 1层之后|2|0;Endless 10层之后|2|0;挂机宝箱|10|0;");
    EXPECT_EQ(Str(Places(20001)), "主线 第1关|8|1;挂机宝箱|10|0;");
    EXPECT_TRUE(Places(99999).empty()) << "an item without its row is found nowhere";
}

TEST_F(ItemDropTest, TheViewListsThePlacesAndARowClosesThePopUpsThenJumps) {
    Item(70051, EItemType::RandomDebrisGun, 3);
    Offer(2, 70051);
    int closes = 0;
    UiItemDrop::Show(20003, [&closes] { ++closes; });
    UiItemDrop* view = Instance<UiItemDrop>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->Bind());
    UiItemIconBind* icon = view->Bind()->RewardIcon.Get();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->ItemId(), 20003);
    EXPECT_TRUE(icon->IsClickBanned());
    EXPECT_EQ(icon->Name->GetText(), "狙击枪碎片");
    ASSERT_EQ(view->Items().size(), 2u);
    std::vector<std::string> captions;
    for (const auto& row : view->Items()) {
        ASSERT_TRUE(row);
        EXPECT_EQ(row->GetTransform()->Parent(), view->Bind()->Grid.Get());
        EXPECT_TRUE(row->GetGameObject()->ActiveSelf());
        captions.push_back(row->Name->GetText());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"商店货架 碎片商店", "主线 第3关"}));

    // A second opening rebuilds the list: the rows of the first go.
    std::vector<engine::Ref<UiItemDropIconBind>> first = view->Items();
    UiItemDrop::Show(20001, nullptr);
    Step(3);
    EXPECT_EQ(closes, 0) << "a new filling replaces the close action";
    ASSERT_EQ(view->Items().size(), 2u);
    EXPECT_EQ(view->Items()[0]->Name->GetText(), "主线 第1关");
    for (const auto& row : first) EXPECT_FALSE(row.Get());

    view->Items()[0]->Btn->onClick.Invoke();
    EXPECT_EQ(jumps, (std::vector<Jump>{{EGoto::Street, 1}}));
    EXPECT_FALSE(view->InOpen) << "closing started before the jump";
    StepUntil([view] { return !view->GetGameObject()->ActiveSelf(); });
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(view->Items().empty());
}

TEST_F(ItemDropTest, RowsPassTheShopSeasonOrMissionIdAndZeroOtherwise) {
    // The rarity-2 fragment in every kind of place.
    Offer(2, 20002);
    SeasonDataMgr::SeasonInited = true;
    auto season = std::make_shared<SeasonInfo>();
    season->Id = 1;
    season->Reward.PoolId = 1;
    SeasonDataMgr::SeasonList().push_back(season);
    auto box = std::make_unique<SeasonRewardPoolDeploy>();
    box->id = 70095;
    box->Rewards = {{20002, 1}};
    SeasonRewardPoolDeploy::GetPoolTable(1).SetSection(70095, std::move(box));
    AddRow<EndlessRewardDeploy>(70096, [](EndlessRewardDeploy& r) { r.reward = {{20002, 1}}; });

    UiItemDrop::Show(20002, nullptr);
    UiItemDrop* view = Instance<UiItemDrop>();
    ASSERT_TRUE(view);
    std::vector<engine::Ref<UiItemDropIconBind>> rows = view->Items();
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) row->Btn->onClick.Invoke();
    EXPECT_EQ(jumps,
              (std::vector<Jump>{
                  {EGoto::Shop, 2}, {EGoto::Season, 1}, {EGoto::Endless, 0}, {EGoto::Street, 2}, {EGoto::MainBox, 0}}));
}

TEST_F(ItemDropTest, AnItemFoundNowhereShowsItsIconAndNoRowsAndCloseRunsOnCloseOnce) {
    int closes = 0;
    UiItemDrop::Show(50001, [&closes] { ++closes; });
    UiItemDrop* view = Instance<UiItemDrop>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->Items().empty());
    EXPECT_EQ(view->Bind()->RewardIcon->ItemId(), 50001);
    view->Bind()->CloseBG->onClick.Invoke();
    view->Bind()->BtnClose->onClick.Invoke();
    StepUntil([view] { return !view->GetGameObject()->ActiveSelf(); });
    Step(5);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(jumps.empty());
}

}  // namespace
