// The self-talk tip: a line drawn from 1 to the row count at every show, a draw on a
// missing key leaving the text, and the close 3 s of game time after the last show.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/battle/UISelfTalkTips.h"
#include "game/ui/battle/tests/BuffIconFixture.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// Two rows, keys 1 and 3: a draw of 2 falls on no row.
class SelfTalkTest : public BuffWidgetsTest {
protected:
    SelfTalkTest() : BuffWidgetsTest({{"battle/battle_ui/selfTalk", "id\ttalk\r\n1\t小心脚下\r\n3\t不该出现\r\n"}}) {}

    UISelfTalkTips* ShowTip() {
        UISelfTalkTips::Show();
        EXPECT_TRUE(StepUntil([] {
            UISelfTalkTips* v = XUI_Manager::GetInstance<UISelfTalkTips>();
            return v && v->GetGameObject()->ActiveSelf();
        }));
        return XUI_Manager::GetInstance<UISelfTalkTips>();
    }
};

TEST_F(SelfTalkTest, ADrawOnAMissingKeyLeavesTheTextAndNoKeyPastTheRowCountIsDrawn) {
    UISelfTalkTips* tip = ShowTip();
    ASSERT_TRUE(tip && tip->Bind());
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        tip->Bind()->Text->SetText("old");
        UISelfTalkTips::Show();  // the cached view shows again at once
        seen.insert(tip->Bind()->Text->GetText());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"old", "小心脚下"}));
}

TEST_F(SelfTalkTest, TheTipClosesThreeSecondsOfGameTimeAfterTheLastShow) {
    UISelfTalkTips* tip = ShowTip();
    ASSERT_TRUE(tip);
    kit.StepSeconds(2.0f);
    UISelfTalkTips::Show();
    kit.StepSeconds(2.9f);
    EXPECT_TRUE(tip->GetGameObject()->ActiveSelf()) << "the second show restarted the 3 s";
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
}

}  // namespace
