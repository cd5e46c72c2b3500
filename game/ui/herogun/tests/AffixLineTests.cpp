// The affix line's colours and the ornament-buff line's values.

#include <gtest/gtest.h>

#include <string>

#include "game/ui/herogun/UiEquipWord.h"
#include "game/ui/herogun/UiEquipWordBuff.h"
#include "game/ui/herogun/tests/GunFixture.h"

namespace {

class AffixLine : public GunTest {};

// Rarities 0, 3 and 6: the first and last rows are both expected in the rarity1 colour, the middle
// one in rarity3.
const char* kWords =
    "id\tRarity\tDesc\tRandomValue\tWordClass\tjs_Params\tBodyEffect\r\n"
    "1\t0\tzero\t0\tWord_CirtDamage\t{}\t\r\n"
    "2\t3\tthree\t0\tWord_CirtDamage\t{}\t\r\n"
    "3\t6\tsix\t0\tWord_CirtDamage\t{}\t\r\n";

TEST_F(AffixLine, RarityColoursAndAMissingId) {
    SetTable("battle/battle_words/battle_words", kWords);
    UiEquipWord* line = UiEquipWord::Create(nullptr);
    ASSERT_TRUE(line);
    UiEquipWordBind* b = line->Bind();
    // If the two colours were equal, the colour checks below could not tell a wrong choice from a
    // right one.
    ASSERT_NE(b->rarity1, b->rarity3);
    struct Case {
        int32_t id;
        const char* text;
        engine::Color color;
    };
    for (const Case& c : {Case{1, "zero", b->rarity1}, Case{2, "three", b->rarity3}, Case{3, "six", b->rarity1}}) {
        SCOPED_TRACE(c.id);
        line->RefreshById(c.id);
        EXPECT_EQ(TextOf(b->Txt), c.text);
        EXPECT_EQ(b->Txt->GetColor(), c.color);
    }
    // The line still shows "six" from the loop, so an empty text proves that it was cleared.
    line->RefreshById(77);
    EXPECT_EQ(TextOf(b->Txt), "") << "a missing affix leaves the line empty";

    // Filled again first, so that the blank text after recycling comes from DoRecycle.
    line->RefreshById(2);
    line->DoRecycle();
    EXPECT_EQ(TextOf(b->Txt), "") << "a pooled line is blank";
}

TEST_F(AffixLine, OrnamentBuffValueAndGain) {
    // The value steps up by 0.05 at levels 3, 5, ...
    SetTable("battle/item/ornament_buff",
             "id\tMid\tHigh\tBuffName\tBaseMin\tBaseMax\tNeedLevel\tLevelUpValue\tStr\r\n"
             "72001\t0\t0\tguard\t0.1\t0.1\t2\t0.05\tcuts {0}\r\n");
    UiEquipWordBuff* line = UiEquipWordBuff::Create(nullptr);
    ASSERT_TRUE(line);
    UiEquipWordBuffBind* b = line->Bind();
    line->Refresh(72001, 0.125f, 1, true);  // level 2 adds nothing
    EXPECT_EQ(TextOf(b->Name), "guard");
    EXPECT_EQ(TextOf(b->Desc), "cuts 13%") << "half up, no arrow";
    line->Refresh(72001, 0.125f, 2, true);  // level 3 steps up
    EXPECT_EQ(TextOf(b->Desc), "cuts 13%(<color=#3FDA3F>↑5%</color>)");
    // At level 3 the step is part of the value: 0.125 + 0.05 = 0.175, or 17.5%, which rounds half
    // up to 18%. With the last argument false no gain is appended.
    line->Refresh(72001, 0.125f, 3, false);
    EXPECT_EQ(TextOf(b->Desc), "cuts 18%");
    // Id 99 has no row, and the text of the previous call has to stay, unlike the affix line
    // above, which goes blank.
    line->Refresh(99, 0.1f, 2, true);
    EXPECT_EQ(TextOf(b->Desc), "cuts 18%") << "a missing buff changes nothing";
    line->DoRecycle();
    EXPECT_EQ(TextOf(b->Desc), "");
    EXPECT_EQ(TextOf(b->Name), "");
}

}  // namespace
