// The gun slot: the background by rarity and the empty slot, the clip text (9998 against
// the "∞" of 9999, rewritten on change only), the heat gauge (and the gauge of no
// capacity), the endless mode's unlimited bullets, the yellow clip 1.5 s of unscaled time
// after a high-damage clip (also while paused), the taps, the bonus's target, and the
// charge bar's fill.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/battle/UiGunList.h"
#include "game/ui/battle/UiGunListItemBind.h"
#include "game/ui/battle/UiGunStorage.h"
#include "game/ui/battle/tests/ReloadBtnFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"

// A gun whose clip is a heat gauge.
class SlotHeatGun : public Gun {
    ENGINE_COMPONENT(SlotHeatGun, Gun)
public:
    // This override is what sends the slot to its heat gauge: with it true, HotClipObj is active
    // and ClipObj is not. The rest of the gun's behavior comes from Gun.
    bool IsHotClip() override { return true; }
};
ENGINE_REGISTER_COMPONENT(SlotHeatGun) {}

namespace {

// Judges by the effective canvas-group alpha and not by the active flag, so a widget hidden
// through a group reads as hidden while its object stays active. A null widget reads as hidden
// too.
bool Shown(const engine::Component* widget) {
    return widget && engine::CanvasGroup::EffectiveAlpha(widget->GetGameObject()) > 0;
}

// Arms the hero with the rifle, opens the gun list and keeps its main slot. Both list and slot
// point into the open view, which the tests do not own.
class GunListTest : public ReloadControlsTest {
protected:
    // The hero is armed before the list opens, so the view has a gun to show from the start. A
    // failed ASSERT here makes gtest skip the test body, which follows these pointers unchecked.
    void SetUp() override {
        ArmHero();
        ASSERT_TRUE(rifle);
        list = Open<UiGunList>();
        ASSERT_TRUE(list && list->Bind() && list->Bind()->Main);
        slot = list->Bind()->Main.Get();
    }
    // Gives a fallback name when the image or its sprite is missing, so the polling lambdas can
    // call this before a sprite is set.
    std::string BgSprite() const {
        XUI_Image* bg = slot->Bg.Get();
        return bg && bg->Sprite() ? bg->Sprite()->Name() : "";
    }
    // The first digit stands for the whole count. With no digits the result is Clear, which equals
    // neither White nor Yellow, so a color check fails instead of reading past an empty list.
    engine::Color ClipColor() const {
        const auto& digits = slot->CurrClip->Images();
        return digits.empty() || !digits[0] ? engine::Color::Clear : digits[0]->GetColor();
    }
    // An item row of the gun kind with that rarity, given to the rifle.
    void GiveRarity(int32_t rarity) {
        // Separate ids keep the rows apart: rarity 3 makes item 90103, rarity 4 makes 90104.
        const int32_t id = 90100 + rarity;
        auto item = std::make_unique<ItemDeploy>();
        item->id = id;
        item->type = EItemType::Gun;
        item->rarity = rarity;
        item->tableId = RifleRow;
        // The table takes ownership of the row, so item is empty after this line; the rifle is
        // therefore linked through id.
        TableMgr::GetTable<ItemDeploy>().SetSection(id, std::move(item));
        rifle->GunData->ItemId = id;
    }

    UiGunList* list = nullptr;
    UiGunListItemBind* slot = nullptr;
};

TEST_F(GunListTest, TheSlotShowsTheMainGunOnItsRarityAndAnEmptySlotClears) {
    EXPECT_EQ(slot->GetGun(), rifle);
    EXPECT_EQ(slot->Slot(), EEquipSlot::Weapon1);
    // Rarities 1 to 5 take the sprite of the same number. 0 and 6 lie just outside that range and
    // both fall back to gun_bg_1.
    for (const auto& [rarity, sprite] : std::vector<std::pair<int32_t, std::string>>{{0, "gun_bg_1"},
                                                                                     {1, "gun_bg_1"},
                                                                                     {2, "gun_bg_2"},
                                                                                     {3, "gun_bg_3"},
                                                                                     {4, "gun_bg_4"},
                                                                                     {5, "gun_bg_5"},
                                                                                     {6, "gun_bg_1"}}) {
        GiveRarity(rarity);
        // The event makes the slot look at the gun's new item. The sprite may arrive some frames
        // later, which is why the next line polls for it.
        GameEventCenter::Send("LocalCharacterEquipGun");
        // sprite is a structured binding, which a lambda could not capture directly before C++20;
        // the init-capture gives it a plain reference.
        EXPECT_TRUE(StepUntil([&, &want = sprite] { return BgSprite() == want; })) << rarity << " " << BgSprite();
    }
    EXPECT_TRUE(Shown(slot->Btn.Get()));

    // The gun leaves the map but remains the gun in hand. No event is sent here, so RefreshData
    // has to be called for the list to look again.
    Guns()->GunList.erase(EEquipSlot::Weapon1);
    list->RefreshData();
    // The empty slot has its own background, gun_bg without a number, distinct from the rarity
    // sprites above.
    EXPECT_TRUE(StepUntil([&] { return BgSprite() == "gun_bg"; }));
    EXPECT_FALSE(Shown(slot->Btn.Get()));
    EXPECT_FALSE(slot->ClipObj->ActiveSelf());
    EXPECT_EQ(slot->GetGun(), rifle) << "the gun stays stored";

    // A gun equipped again shows its clip again.
    Guns()->GunList[EEquipSlot::Weapon1] = rifle;
    GameEventCenter::Send("LocalCharacterEquipGun");
    // Checked without a step in between: the clip display is restored inside Send, unlike the
    // sprite, which was polled for.
    EXPECT_TRUE(slot->ClipObj->ActiveSelf());
    EXPECT_TRUE(Shown(slot->Btn.Get()));
}

TEST_F(GunListTest, TheClipTextIsRewrittenOnChangeWithInfinityFromAReserveOf9999) {
    // Counts of 0 and 0 are no change for a newly opened slot, so it writes nothing. Filling the
    // rifle first would hide this case.
    rifle->ClipMgr()->SetClipCount(0);
    rifle->ClipMgr()->SetBulletCount(0);
    kit.Step(2);
    EXPECT_EQ(slot->CurrClip->text(), "") << "an empty first count keeps the template's text";
    struct Case {
        int32_t clip, reserve;
        const char* text;
    };
    // 9998 is the last reserve shown in digits and 9999 the first shown as ∞. The 100000 case
    // proves a threshold and not a match on that one value.
    for (const Case& c :
         {Case{12, 60, "12/60"}, Case{30, 9998, "30/9998"}, Case{30, 9999, "30/∞"}, Case{5, 100000, "5/∞"}}) {
        rifle->ClipMgr()->SetClipCount(c.clip);
        rifle->ClipMgr()->SetBulletCount(c.reserve);
        kit.Step(1);
        EXPECT_EQ(slot->CurrClip->text(), c.text);
    }
    // Plants a text the slot would not produce. The slot compares counts, not the shown text, so a
    // write that was not needed would replace it.
    slot->CurrClip->SetText("kept");
    kit.Step(2);
    EXPECT_EQ(slot->CurrClip->text(), "kept") << "unchanged counts are not written again";
    // The counts stay at 5 and 100000, so the flag is the one thing that differs from the last
    // frame, and it must be part of the comparison.
    rifle->ClipMgr()->IsInfinityClip = true;
    kit.Step(1);
    EXPECT_EQ(slot->CurrClip->text(), "5/∞") << "the infinite-clip flag counts as a change";
}

TEST_F(GunListTest, AHeatGunFillsTheGaugeAndAGaugeOfNoCapacityKeepsItsFill) {
    // Uses the row after the rifle's, so that the heat gun does not share the rifle's settings.
    Gun* heat = MakeGunOf<SlotHeatGun>(rows.Row(RifleRow + 1), hero);
    Guns()->GunList[EEquipSlot::Weapon1] = heat;
    // The refresh hands the heat gun to the slot. The counts set afterwards are picked up by the
    // next step, without another refresh.
    list->RefreshData();
    heat->ClipMgr()->SetMaxClipCount(4);
    heat->ClipMgr()->SetClipCount(1);
    kit.Step(1);
    EXPECT_FALSE(slot->ClipObj->ActiveSelf());
    EXPECT_TRUE(slot->HotClipObj->ActiveSelf());
    // The gauge runs against the clip: 1 of 4 left gives 1 - 1/4 = 0.75.
    EXPECT_FLOAT_EQ(slot->HotClipBar->FillAmount(), 0.75f);
    // With a maximum of 0 there is no quotient to show. The fill must remain at 0.75 rather than
    // jump to 0 or 1.
    heat->ClipMgr()->SetMaxClipCount(0);
    kit.Step(1);
    EXPECT_FLOAT_EQ(slot->HotClipBar->FillAmount(), 0.75f);
    // An ordinary gun brings the clip display back.
    Guns()->GunList[EEquipSlot::Weapon1] = rifle;
    list->RefreshData();
    kit.Step(1);
    EXPECT_TRUE(slot->ClipObj->ActiveSelf());
    EXPECT_FALSE(slot->HotClipObj->ActiveSelf());
}

TEST_F(GunListTest, TheEndlessModesUnlimitedBulletsReplaceTheCount) {
    kit.StartMission({.id = 1, .type = ESceneType::Endless});
    kit.Step(1);
    // The mode alone does not replace the count; the hero also needs the buff added below.
    EXPECT_TRUE(Shown(slot->CurrClip.Get()));
    hero->BuffMgr()->Add(UiGunListItemBind::LimitlessBulletsBuffId, hero, 0, nullptr);
    // Makes sure the buff was accepted, so that a failure further down points at the slot and not
    // at the buff manager.
    ASSERT_TRUE(hero->BuffMgr()->HasBuffId(UiGunListItemBind::LimitlessBulletsBuffId));
    kit.Step(1);
    EXPECT_FALSE(Shown(slot->CurrClip.Get()));
    EXPECT_TRUE(Shown(slot->limitlessBulletsText.Get()));
}

TEST_F(GunListTest, AHighDamageClipTurnsTheCountYellowAfterOneAndAHalfUnscaledSeconds) {
    rifle->ClipMgr()->SetClipCount(30);
    kit.Step(1);
    // The digit images exist once a count has been written, which the step above does. Without
    // them ClipColor could report Clear only.
    ASSERT_FALSE(slot->CurrClip->Images().empty());
    EXPECT_EQ(ClipColor(), engine::Color::White);
    // The same timing is run at time scale 1 and at 0. A delay counted in scaled time would never
    // end in the second round.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        rifle->ClipMgr()->IsHighDamageClip = true;
        // Lets the slot see the flag and start its delay before the time scale changes and the
        // start time is read.
        kit.Step(1);
        engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
        const float start = engine::Time::UnscaledTime();
        // Polls the unscaled clock because the scaled one stands still when paused. The two
        // checks, at 1.4 s and 1.52 s, close in on the 1.5 s delay from both sides.
        StepUntil([&] { return engine::Time::UnscaledTime() - start >= 1.4f; }, 200);
        EXPECT_EQ(ClipColor(), engine::Color::White);
        StepUntil([&] { return engine::Time::UnscaledTime() - start >= 1.52f; }, 200);
        EXPECT_EQ(ClipColor(), engine::Color::Yellow);
        // The time scale is global, so it goes back to 1 before the next round and the scaled
        // steps after the loop.
        engine::Time::SetTimeScale(1);
        rifle->ClipMgr()->IsHighDamageClip = false;
        kit.Step(1);
        EXPECT_EQ(ClipColor(), engine::Color::White) << "white at once";
    }
    // A flag cleared before the delay ends cancels the yellow.
    rifle->ClipMgr()->IsHighDamageClip = true;
    // The flag falls at 0.5 s, and 1.5 s more makes 2.0 s since it was set. A delay left running
    // would have turned the count yellow at 1.5 s.
    kit.StepSeconds(0.5f);
    rifle->ClipMgr()->IsHighDamageClip = false;
    kit.StepSeconds(1.5f);
    EXPECT_EQ(ClipColor(), engine::Color::White);
}

TEST_F(GunListTest, ATapReloadsTheGunInHandThrowsATemporaryWeaponOrSwitches) {
    GunClipMgr* clip = rifle->ClipMgr();
    // A part-used clip with a reserve of 60 is one that can be reloaded, as the accepted tap below
    // shows. Each refusal therefore comes from the one condition set just before it.
    clip->SetClipCount(3);
    clip->SetBulletCount(60);

    // Refused: the clip's refill wait, the first-person arms, no touch.
    clip->InRecoveryClipCd = true;
    // Calls the handler directly, without the button, and reads the reload state at once.
    slot->OnClick();
    EXPECT_FALSE(clip->InReloadState);
    clip->InRecoveryClipCd = false;
    hero->FpsArmsMgr()->InFps = true;
    slot->OnClick();
    EXPECT_FALSE(clip->InReloadState);
    // Taken back before the next condition is set, or the following refusal could come from either
    // one.
    hero->FpsArmsMgr()->InFps = false;
    // This character state blocks touch input, so the tap is ignored although the clip could be
    // reloaded.
    hero->StateMgr()->Set(EChrState::SkillQuickdraw, true);
    slot->OnClick();
    EXPECT_FALSE(clip->InReloadState);
    hero->StateMgr()->Set(EChrState::SkillQuickdraw, false);

    // The gun in hand reloads, but not with an empty reserve.
    clip->SetBulletCount(0);
    slot->OnClick();
    EXPECT_FALSE(clip->InReloadState);
    clip->SetBulletCount(60);
    slot->OnClick();
    EXPECT_TRUE(clip->InReloadState);
    // Ends the reload without waiting for it, so the switching cases do not begin in the middle of
    // one.
    clip->CompleteReload();

    // Another gun in hand: the slot switches to its gun.
    Gun* pistol = MakeGun(rows.Row(RifleRow + 3, GunType::Pistol), hero);
    Guns()->GunList[EEquipSlot::Weapon2] = pistol;
    // Set directly, so the pistol is in hand at once, without a switch to wait for. The slot still
    // holds the rifle, and that mismatch turns the tap into a switch.
    Guns()->MasterGun = pistol;
    slot->OnClick();
    // The switch takes several frames, so the gun in hand is polled, for 200 frames at most.
    EXPECT_TRUE(StepUntil([&] { return Guns()->GetMasterGun() == rifle; }, 200));

    // A temporary weapon in hand is thrown away, and the slot's gun taken out.
    Gun* temporary = MakeGun(rows.Row(RifleRow + 2), hero);
    Guns()->GunList[EEquipSlot::WeaponTemporary] = temporary;
    Guns()->MasterGun = temporary;
    slot->OnClick();
    // Both halves must hold in the same frame: the temporary weapon's place is empty and the rifle
    // is in hand. The throw comes on top of the switch, hence the longer limit.
    EXPECT_TRUE(StepUntil(
        [&] { return !Guns()->GunList[EEquipSlot::WeaponTemporary] && Guns()->GetMasterGun() == rifle; }, 300));
}

TEST_F(GunListTest, TheBonusFliesToTheSlotOfTheGunInHandElseToTheView) {
    // Moves the slot away from the view's own position. If the two coincided, the test could not
    // tell the slot's answer from the fallback.
    slot->GetTransform()->SetLocalPosition({-300, 120, 0});
    EXPECT_EQ(list->GetMasterGunPos(), slot->GetTransform()->Position());
    // This pistol is put in hand but not into GunList, so no slot holds it and the list answers
    // with its own position.
    Guns()->MasterGun = MakeGun(rows.Row(RifleRow + 3, GunType::Pistol), hero);
    EXPECT_EQ(list->GetMasterGunPos(), list->GetTransform()->Position());
}

TEST_F(GunListTest, TheChargeBarTakesTheGunsFill) {
    // ImmediatelyShow returns the view within the call, so no frame is stepped before it is used.
    UiGunStorage* bar = XUI_Manager::ImmediatelyShow<UiGunStorage>();
    ASSERT_TRUE(bar && bar->Bind() && bar->Bind()->Bar);
    bar->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(bar->Bind()->Bar->FillAmount(), 0.4f);
    // The group is hidden on the view's widget, not on the bar. Shown still gives false because
    // the effective alpha takes the parent groups into account.
    bar->Widget()->SetActiveByCanvasGroup(false);
    EXPECT_FALSE(Shown(bar->Bind()->Bar.Get()));
}

}  // namespace
