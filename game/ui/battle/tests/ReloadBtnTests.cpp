// The reload button: its heat display (and the gauge of no capacity, which keeps its
// fill), the drop button with the temporary weapon's ammunition, the press that starts a
// reload and opens the bar (and, during a reload, presses the bar first), the refused
// presses, the drop press, and the cancel that closes the bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/battle/UIReloadAni.h"
#include "game/ui/battle/UiReloadBtn.h"
#include "game/ui/battle/tests/ReloadBtnFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/weapons/guns/GunClipMgr.h"

// A gun whose clip is a heat gauge.
class HeatGaugeGun : public Gun {
    ENGINE_COMPONENT(HeatGaugeGun, Gun)
public:
    bool IsHotClip() override { return true; }
};
ENGINE_REGISTER_COMPONENT(HeatGaugeGun) {}

namespace {

int barPresses = 0;
void CountBarPress(const EventArg&) { ++barPresses; }

class ReloadBtnTest : public ReloadControlsTest {
protected:
    void SetUp() override {
        ArmHero();
        ASSERT_TRUE(rifle);
        btn = Open<UiReloadBtn>();
        ASSERT_TRUE(btn && btn->Bind());
        barPresses = 0;
        GameEventCenter::AddListener("OnClickReloadBtn", &CountBarPress);
    }
    void TearDown() override { GameEventCenter::RemoveListener("OnClickReloadBtn", &CountBarPress); }
    UIReloadAni* OpenBar() {
        UIReloadAni* bar = nullptr;
        StepUntil([&bar] {
            bar = XUI_Manager::GetInstance<UIReloadAni>();
            return bar && bar->InOpen();
        });
        return bar && bar->InOpen() ? bar : nullptr;
    }

    UiReloadBtn* btn = nullptr;
};

TEST_F(ReloadBtnTest, TheHeatDisplayStandsInForTheClipOfHeatGuns) {
    UiReloadBtnBind* b = btn->Bind();
    kit.Step(1);
    EXPECT_TRUE(b->ClipObj->ActiveSelf());
    EXPECT_FALSE(b->HotClipObj->ActiveSelf());

    Gun* heat = MakeGunOf<HeatGaugeGun>(rows.Row(RifleRow + 1), hero);
    Guns()->MasterGun = heat;
    heat->ClipMgr()->SetMaxClipCount(4);
    heat->ClipMgr()->SetClipCount(3);
    kit.Step(1);
    EXPECT_FALSE(b->ClipObj->ActiveSelf());
    EXPECT_TRUE(b->HotClipObj->ActiveSelf());
    EXPECT_FLOAT_EQ(b->HotClipBar->FillAmount(), 0.25f);

    // No capacity: the gauge keeps what it showed instead of a quotient of zero.
    heat->ClipMgr()->SetMaxClipCount(0);
    heat->ClipMgr()->SetClipCount(0);
    ASSERT_EQ(Guns()->GetGunMaxClip(), 0);
    kit.Step(2);
    EXPECT_FLOAT_EQ(b->HotClipBar->FillAmount(), 0.25f);

    // Back to an ordinary gun, and with no gun at all the display stays as it was.
    Guns()->MasterGun = rifle;
    kit.Step(1);
    EXPECT_TRUE(b->ClipObj->ActiveSelf());
    Guns()->MasterGun = nullptr;
    kit.Step(1);
    EXPECT_TRUE(b->ClipObj->ActiveSelf());
    EXPECT_FALSE(b->HotClipObj->ActiveSelf());
}

TEST_F(ReloadBtnTest, TheDropButtonShowsTheTemporaryWeaponsAmmunitionAndThrowsIt) {
    UiReloadBtnBind* b = btn->Bind();
    kit.Step(1);
    EXPECT_FALSE(btn->DropGunShown());

    Gun* temporary = MakeGun(rows.Row(RifleRow + 2), hero);
    temporary->ClipMgr()->SetClipCount(12);
    temporary->ClipMgr()->SetBulletCount(60);
    Guns()->GunList[EEquipSlot::WeaponTemporary] = temporary;
    kit.Step(1);
    EXPECT_TRUE(btn->DropGunShown());
    EXPECT_EQ(b->TextGunClip->text(), "12/60");

    hero->StateMgr()->Set(EChrState::ChangingGun, true);
    kit.Step(1);
    EXPECT_FALSE(btn->DropGunShown()) << "hidden while a gun is taken out";
    btn->OnClickDropGun();
    EXPECT_TRUE(Guns()->GunList[EEquipSlot::WeaponTemporary]) << "no throw while a gun is taken out";
    hero->StateMgr()->Set(EChrState::ChangingGun, false);
    kit.Step(1);
    ASSERT_TRUE(btn->DropGunShown());

    btn->OnClickDropGun();
    EXPECT_FALSE(btn->DropGunShown());
    StepUntil([&] { return !Guns()->GunList[EEquipSlot::WeaponTemporary]; }, 200);
    EXPECT_FALSE(Guns()->GunList[EEquipSlot::WeaponTemporary]);
    kit.Step(1);
    EXPECT_FALSE(btn->DropGunShown());
}

TEST_F(ReloadBtnTest, APressReloadsAndDuringTheReloadPressesTheBarFirst) {
    rifle->ClipMgr()->SetClipCount(3);
    btn->OnClickReload();
    EXPECT_EQ(barPresses, 0);
    EXPECT_TRUE(rifle->ClipMgr()->InReloadState);
    UIReloadAni* bar = OpenBar();
    ASSERT_TRUE(bar) << "the start event opens the bar";
    EXPECT_FALSE(bar->IsHotClip());
    EXPECT_TRUE(bar->BtnShown());
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.ReloadCountTotal, 1);

    uiSounds.ids.clear();
    btn->OnClickReload();
    EXPECT_EQ(barPresses, 1);
    EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{43}) << "an early press of the bar fails";
    EXPECT_TRUE(rifle->ClipMgr()->InReloadState) << "and the reload runs on";

    // The cancel closes the bar.
    GameEventCenter::Send("LocalCharacterCancelReload");
    EXPECT_FALSE(bar->InOpen());

    // A heat-clip gun's reload opens the count-down.
    auto heat = std::make_shared<ReloadEventData>();
    heat->Time = 1.5f;
    heat->IsHotClip = true;
    GameEventCenter::Send("LocalCharacterStartReload", heat);
    ASSERT_TRUE(OpenBar());
    EXPECT_TRUE(bar->IsHotClip());
    EXPECT_NEAR(bar->EndTime() - engine::Time::GameTime(), 1.5f, 0.05f);
}

TEST_F(ReloadBtnTest, PressesAreRefusedWhileTheHeroCannotTouchTheControls) {
    rifle->ClipMgr()->SetClipCount(3);
    hero->StateMgr()->Set(EChrState::SkillSlash, true);
    btn->OnClickReload();
    EXPECT_FALSE(rifle->ClipMgr()->InReloadState);
    Gun* temporary = MakeGun(rows.Row(RifleRow + 2), hero);
    Guns()->GunList[EEquipSlot::WeaponTemporary] = temporary;
    kit.Step(1);
    ASSERT_TRUE(btn->DropGunShown());
    btn->OnClickDropGun();
    EXPECT_TRUE(btn->DropGunShown());
    hero->StateMgr()->Set(EChrState::SkillSlash, false);
    GamePlayer::SetActiveCharacter(nullptr);
    btn->OnClickReload();
    EXPECT_FALSE(rifle->ClipMgr()->InReloadState);
    kit.Step(1);
    EXPECT_FALSE(btn->DropGunShown()) << "no hero, no drop button";
}

}  // namespace
