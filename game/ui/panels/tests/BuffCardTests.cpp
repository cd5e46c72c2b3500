// The buff card on the rogue-like choice's template: the layer the description counts, the
// recommendation by the hero's buff families (a tie met on the way marks nothing), the
// rarity looks, the family line of the first mission and the tap.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"
#include "game/ui/panels/tests/PanelsFixture.h"

namespace {

class BuffCardTest : public PanelsTest {
protected:
    // Borrows the first card of the real choice panel, so the tests run on the template's own
    // widgets. They then call Refresh on it directly; null means that the panel did not open.
    UIBuffBigIconBind* Card() {
        XUI_Manager::Show<UIRougeLikeBuffPanel>([](UIRougeLikeBuffPanel*) {});
        StepUntil([this] { return Open<UIRougeLikeBuffPanel>() != nullptr; });
        UIRougeLikeBuffPanel* panel = Open<UIRougeLikeBuffPanel>();
        return panel ? panel->Bind()->Items[0].Get() : nullptr;
    }
    // Edits the loaded table row itself, so a family set for one case stays in force until it is
    // written again.
    static void Family(int32_t buffId, int32_t master) { TableMgr::GetDeploy<BuffDeploy>(buffId)->MasterId = master; }
    bool Marked(UIBuffBigIconBind* card, int32_t buffId) {
        card->Refresh(buffId, nullptr, false, 2, false, nullptr);
        return card->RecommendIcon->GetGameObject()->ActiveSelf();
    }
};

TEST_F(BuffCardTest, TheDescriptionCountsTheLayerThePickWouldReach) {
    StartMission(2);
    UIBuffBigIconBind* card = Card();
    ASSERT_TRUE(card);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(8);
    card->Refresh(8, nullptr, false, 2, false, nullptr);
    EXPECT_EQ(card->Desc->GetText(), row->GetDesc(1, true));
    hero->BuffMgr()->Add(8, hero, 0, nullptr);
    hero->BuffMgr()->Add(8, hero, 0, nullptr);
    ASSERT_EQ(Layers(8), 2);
    card->Refresh(8, nullptr, false, 2, false, nullptr);
    EXPECT_EQ(card->Desc->GetText(), row->GetDesc(3, true));
    // If the text did not depend on the layer, the checks above would pass for any count.
    EXPECT_NE(row->GetDesc(3, true), row->GetDesc(1, true)) << "the layers show in the text";
    // The flag makes the pick worth two layers: 2 held plus 2 gives 4, against 3 for the plain
    // card.
    card->Refresh(8, nullptr, false, 2, true, nullptr);
    EXPECT_EQ(card->Desc->GetText(), row->GetDesc(4, true)) << "the doubled card";

    // No hero: the main-city text, no ornament box, no mark.
    GamePlayer::SetActiveCharacter(nullptr);
    card->Refresh(8, nullptr, false, 2, false, nullptr);
    EXPECT_EQ(card->Desc->GetText(), G::R(row->descMainCity));
    EXPECT_FALSE(card->Container2->ActiveSelf());
    EXPECT_FALSE(card->RecommendIcon->GetGameObject()->ActiveSelf());
}

TEST_F(BuffCardTest, TheFamilyTheHeroCollectedMostIsMarkedUnlessATieComesFirst) {
    StartMission(2);
    UIBuffBigIconBind* card = Card();
    ASSERT_TRUE(card);
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> held;  // buff, family, in the order added
        std::vector<std::pair<int32_t, bool>> cards;    // buff offered, marked
    };
    // The first case adds families 1, 3 and 2 with counts 2, 2 and 3: the tie at 2 comes before
    // the 3, so not even family 2 is marked. Walked by family number, the counts would be 2, 3, 2
    // with no tie ahead of the maximum. The order of the cases matters as well: in the second,
    // buff 40 still has family 2 from the first.
    const Case cases[] = {
        {"{A:2, B:2, C:3}",
         {{8, 1}, {12, 1}, {7, 3}, {26, 3}, {10, 2}, {40, 2}, {30, 2}},
         {{8, false}, {7, false}, {10, false}}},
        {"{A:3, B:1}", {{8, 1}, {12, 1}, {26, 1}, {10, 2}}, {{7, true}, {40, false}}},
        {"no family", {{8, 0}}, {{7, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->BuffMgr()->ClearAll();
        for (const auto& [buff, family] : c.held) {
            Family(buff, family);
            hero->BuffMgr()->Add(buff, hero, 0, nullptr);
        }
        // A buff that was refused or pushed out by a later one would change the counts unnoticed,
        // so each is confirmed after all have been added.
        for (const auto& [buff, family] : c.held) ASSERT_NE(hero->BuffMgr()->GetBuffById(buff), nullptr) << buff;
        // Applies to the last two cases, where buff 7 is offered but not held. In the first it is
        // held and keeps family 3.
        if (c.cards[0].first == 7) Family(7, 1);
        for (const auto& [buff, marked] : c.cards) EXPECT_EQ(Marked(card, buff), marked) << "buff " << buff;
    }
    // The hero now holds only buff 8, also of family 0, so merely comparing families would find a
    // match here.
    Family(7, 0);
    EXPECT_FALSE(Marked(card, 7)) << "a buff of no family is never marked";
}

TEST_F(BuffCardTest, RarityLooksFamilyLineAndTap) {
    StartMission(2);
    UIBuffBigIconBind* card = Card();
    ASSERT_TRUE(card);
    RougeLikePoolDeploy row;
    row.buffId = 8;
    row.masterId = 2;
    struct Case {
        int32_t rarity;
        engine::Color name;
        int32_t stars;
        bool glow;
    };
    // Rarity 7 lies outside the usual range: it shows 3 stars but neither the gold name nor the
    // glow, so those two belong to rarity 3 exactly and not to everything from 3 up.
    for (const Case& c : {Case{3, UIBuffBigIconBind::Gold, 3, true}, Case{2, engine::Color::White, 2, false},
                          Case{1, engine::Color::White, 1, false}, Case{7, engine::Color::White, 3, false}}) {
        SCOPED_TRACE(c.rarity);
        row.rarity = c.rarity;
        card->Refresh(8, nullptr, false, 2, false, &row);
        EXPECT_EQ(card->Name->GetColor(), c.name);
        int32_t shown = 0;
        for (const auto& star : card->Stars->StarObj) shown += star->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.stars);
        EXPECT_EQ(card->GoldenGlowEffect->ActiveSelf(), c.glow);
    }
    EXPECT_EQ(card->MasterName->GetText(), TableMgr::GetDeploy<BuffMasterDeploy>(2)->name);
    EXPECT_TRUE(card->MasterName->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
    // The same row with mission 1 as the fourth argument: the parent of the family name is hidden,
    // not just the text.
    card->Refresh(8, nullptr, false, 1, false, &row);
    EXPECT_FALSE(card->MasterName->GetTransform()->Parent()->GetGameObject()->ActiveSelf()) << "mission 1";

    std::vector<std::pair<int32_t, int32_t>> taps;
    card->Refresh(
        10,
        [&](int32_t index, int32_t buffId) {
            taps.push_back({index, buffId});
        },
        true, 2, false, nullptr);
    card->BtnClick();
    // This Refresh passes no callback, so the tap after it must neither crash nor reach the
    // earlier one; the list keeps its single entry for buff 10.
    card->Refresh(8, nullptr, false, 2, false, nullptr);
    card->BtnClick();
    EXPECT_EQ(taps, (std::vector<std::pair<int32_t, int32_t>>{{0, 10}}));
}

}  // namespace
