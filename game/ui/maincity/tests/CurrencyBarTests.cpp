// The currency bar: its groups per page, its numbers, the freezes reward views set, the
// "+n" rise that ends a gain and the looping coin sound.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Sound.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

namespace {

class CurrencyBarTest : public MainCityTest {
protected:
    void SetUp() override {
        MainCityTest::SetUp();
        NewProfile(7, "bar");
        PlayerDataMgr::SetGold(1500);
        PlayerDataMgr::SetMoney(20);
        bar = ShowView<UiGoldPower>();
        ASSERT_TRUE(bar && bar->Bind());
    }
    UiGoldPowerBind* B() { return bar->Bind(); }
    static bool On(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveSelf(); }
    static const ItemDeploy* Item(int32_t id) { return TableMgr::GetDeploy<ItemDeploy>(id); }
};

TEST_F(CurrencyBarTest, EachPageShowsItsGroupsAndOtherValuesChangeNothing) {
    struct Case {
        int32_t tab;
        bool power, money, gold;
    };
    for (Case c : {Case{0, false, true, true}, Case{1, true, true, false}, Case{2, true, true, true},
                   Case{3, false, false, true}, Case{4, false, true, true}}) {
        bar->OnSwitch(c.tab);
        EXPECT_EQ(On(B()->PowerObj), c.power) << c.tab;
        EXPECT_EQ(On(B()->MoneyObj), c.money) << c.tab;
        EXPECT_EQ(On(B()->GoldObj), c.gold) << c.tab;
    }
    bar->OnSwitch(7);
    EXPECT_TRUE(On(B()->MoneyObj) && !On(B()->PowerObj) && On(B()->GoldObj)) << "Shop's groups stay";
    bar->OnlyShowTalent();
    EXPECT_TRUE(On(B()->PowerObj) && !On(B()->MoneyObj) && !On(B()->GoldObj));
}

// The cheat panel's opener is a developer button: hidden outside a debug build.
TEST_F(CurrencyBarTest, TheCheatPanelButtonIsADeveloperButton) {
    ASSERT_TRUE(B()->DebugBtn);
    EXPECT_TRUE(B()->DebugBtn->isDebug);
    EXPECT_FALSE(Dbg::isDebugBuild);
    EXPECT_FALSE(B()->DebugBtn->GetActive());
}

TEST_F(CurrencyBarTest, NumbersUseTheSuffixFormatExceptTalentPoints) {
    EXPECT_EQ(TextOf(B()->GoldTxt), "1.50K");
    EXPECT_EQ(TextOf(B()->MoneyTxt), "20");
    ItemMgr::AddItem(6, 12345, "test");
    Step(1);
    EXPECT_EQ(TextOf(B()->PowerTxt), "12345") << "written at once, without suffix";
}

// A gold gain while money is frozen: the money number stays, the gold number waits for
// its "+n", which rises, pulses and disappears; showing the bar writes all three anyway.
TEST_F(CurrencyBarTest, AGoldGainEndsWithItsRiseWhileMoneyStaysFrozen) {
    UiGoldPower::CheckAndPause(Item(2));
    UiGoldPower::CheckAndPause(Item(1));
    UiGoldPower::CheckAndPause(Item(6));
    EXPECT_TRUE(UiGoldPower::PauseChangeGold());
    EXPECT_TRUE(UiGoldPower::PauseChangeMoney());
    PlayerDataMgr::AddGold(250, "test");
    PlayerDataMgr::AddMoney(5, "test");
    StepReal(0.3f);
    EXPECT_EQ(TextOf(B()->GoldTxt), "1.50K") << "frozen: the change event writes nothing";
    EXPECT_EQ(TextOf(B()->MoneyTxt), "20");

    UiGoldPower::Playing = true;
    UiGoldPower::DoGoldTipsUpAnimation(250);
    EXPECT_FALSE(UiGoldPower::PauseChangeGold());
    EXPECT_EQ(TextOf(B()->GoldTxt), "1.75K") << "the release writes the present gold";
    XUI_Text* plus = B()->GoldAddText.Get();
    ASSERT_TRUE(plus);
    EXPECT_TRUE(plus->GetGameObject()->ActiveSelf());
    EXPECT_EQ(plus->GetText(), "+250");
    EXPECT_FLOAT_EQ(plus->GetColor().a, 0.0f);
    const float startY = plus->GetGameObject()->GetTransform()->LocalPosition().y;
    StepReal(1.05f);
    EXPECT_NEAR(plus->GetGameObject()->GetTransform()->LocalPosition().y, startY + 28.0f, 0.5f);
    EXPECT_TRUE(UiGoldPower::Playing);
    StepReal(1.0f);
    EXPECT_FALSE(UiGoldPower::Playing);
    EXPECT_FALSE(plus->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(plus->GetGameObject()->GetTransform()->LocalPosition().y, startY + 58.0f, 0.5f);
    EXPECT_EQ(TextOf(B()->MoneyTxt), "20") << "money still frozen";

    bar->OnShow();
    EXPECT_EQ(TextOf(B()->MoneyTxt), "25") << "showing writes every number";
    UiGoldPower::PauseChangeMoney(false);
    EXPECT_EQ(TextOf(B()->MoneyTxt), "25");
}

// The coin loop: made on first use, silent below volume 0.01; a clip that arrives after the
// gain has stopped does not start a loop nobody stops.
TEST_F(CurrencyBarTest, TheCoinLoopPlaysDuringAGainOnly) {
    Sound::GlobalAudioVolume(0.0f);
    UiGoldPower::Playing = true;
    UiGoldPower::PlayMoneyAudio();
    StepReal(0.3f);
    engine::AudioSource* source = B()->ExistingMoneyAudio();
    ASSERT_TRUE(source) << "the source is made even when silent";
    EXPECT_EQ(source->GetGameObject()->Name(), "UI Audio Source");
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->clip);

    Sound::GlobalAudioVolume(1.0f);
    UiGoldPower::PlayMoneyAudio();
    EXPECT_TRUE(StepUntil([&] { return source->IsPlaying(); }));
    EXPECT_TRUE(source->loop);
    UiGoldPower::StopMoneyAudio();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->clip) << "the next gain loads it again";

    UiGoldPower::PlayMoneyAudio();  // loading...
    UiGoldPower::StopMoneyAudio();
    UiGoldPower::Playing = false;  // ...and the gain ends before the clip comes
    StepReal(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(B()->LoadingAudio);
}

// Without the bar: fixed icon places, nothing animates, and "+n" still releases its freeze.
TEST_F(CurrencyBarTest, WithoutTheBarTheFreezeIsReleasedAndThePlacesAreFixed) {
    EXPECT_NE(UiGoldPower::Gold(), engine::Vector3(335.5f, 585.8f, 0.0f)) << "the loaded bar's icon";
    XUI_Manager::InstDic.clear();
    engine::GameObject::Destroy(bar->GetGameObject());
    Step(1);
    EXPECT_EQ(UiGoldPower::Gold(), engine::Vector3(335.5f, 585.8f, 0.0f));
    EXPECT_EQ(UiGoldPower::Money(), engine::Vector3(335.5f, 540.8f, 0.0f));
    UiGoldPower::PauseChangeGold(true);
    UiGoldPower::PauseChangeMoney(true);
    UiGoldPower::DoGoldTipsUpAnimation(5);
    UiGoldPower::DoMoneyTipsUpAnimation(5);
    EXPECT_FALSE(UiGoldPower::PauseChangeGold());
    EXPECT_FALSE(UiGoldPower::PauseChangeMoney());
    UiGoldPower::PlayMoneyAudio();
    UiGoldPower::StopMoneyAudio();
    UiGoldPower::DoGoldScaleAnimation();
}

}  // namespace
