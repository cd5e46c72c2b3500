// The HUD's reload controls driving the hero in the bundled mission 1, on the controlled
// clock: taps are injected through the input timeline at the buttons' screen positions
// (their world positions through the UI root's 3D camera), so each press goes through the
// event system and the UI raycaster. A tap on the reload button starts a reload and opens
// the active-reload bar; a tap on the bar while its pointer is in the perfect zone ends the
// reload with a high-damage clip and its two sounds, the bar closes, and the gun slot's
// clip count turns yellow 1.5 s after the clip was loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/config/GunDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/EquipDataMgr.h"
#include "game/ui/battle/UIReloadAni.h"
#include "game/ui/battle/UiGunList.h"
#include "game/ui/battle/UiGunListItemBind.h"
#include "game/ui/battle/UiReloadBtn.h"
#include "game/ui/battle/tests/acceptance/HudControlsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// Whether the ids were played in this order (others may come between).
bool PlayedInOrder(const std::vector<int32_t>& played, const std::vector<int32_t>& ids) {
    auto from = played.begin();
    for (int32_t id : ids) {
        from = std::find(from, played.end(), id);
        if (from == played.end()) return false;
        ++from;
    }
    return true;
}

TEST_F(HudControlsDriveTheHero, ATapOnTheReloadButtonAndAPerfectTapOnTheBarLoadAHighDamageClip) {
    EquipStartingGun();
    ASSERT_TRUE(EnterMissionOne());
    ASSERT_TRUE(StepUntil([] { return !GamePause::InPause(); }, 300)) << "the game stays paused";
    Character* hero = Hero();
    ASSERT_TRUE(hero && hero->GunMgr() && hero->GunMgr()->GetMasterGun());
    GunMgr* guns = hero->GunMgr();
    Gun* gun = guns->GetMasterGun();
    ASSERT_TRUE(gun->Deploy);
    ASSERT_EQ(gun->Deploy->HighReloadPercent.size(), 4u) << "the starting gun has active-reload zones";
    UiReloadBtn* reload = XUI_Manager::GetInstance<UiReloadBtn>();
    ASSERT_TRUE(reload && reload->InOpen() && reload->Bind() && reload->Bind()->ReloadBtn);
    UiGunList* list = XUI_Manager::GetInstance<UiGunList>();
    ASSERT_TRUE(list && list->Bind() && list->Bind()->Main);
    UiGunListItemBind* slot = list->Bind()->Main.Get();
    ASSERT_EQ(slot->GetGun(), gun);

    // 1. A tap on the reload button starts a reload and opens the bar.
    gun->ClipMgr()->SetClipCount(std::max(gun->ClipMgr()->MaxClipCount() - 5, 0));
    ASSERT_FALSE(gun->ClipMgr()->InReloadState);
    Tap(reload->Bind()->ReloadBtn.Get(), 0);
    UIReloadAni* bar = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            bar = XUI_Manager::GetInstance<UIReloadAni>();
            return gun->ClipMgr()->InReloadState && bar && bar->InOpen() && bar->EndTime() > 0;
        },
        30))
        << "no reload, or no bar";
    EXPECT_FALSE(bar->IsHotClip());
    ASSERT_TRUE(bar->BtnShown());

    // 2. A tap on the bar while the pointer is in the perfect zone.
    ASSERT_TRUE(StepUntil([&] { return bar->ReloadResult() == UIReloadAni::EReloadResult::HighSuccess; }, 120))
        << "the pointer never reached the perfect zone";
    UiSoundCalls uiSounds;
    Tap(bar->Bind()->Btn.Get(), 0);
    float loadedAt = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (gun->ClipMgr()->IsHighDamageClip && loadedAt < 0) loadedAt = engine::Time::UnscaledTime();
            return loadedAt >= 0;
        },
        30))
        << "no high-damage clip";
    EXPECT_TRUE(PlayedInOrder(uiSounds.ids, {41, 75}));
    EXPECT_FALSE(gun->ClipMgr()->InReloadState) << "the reload ended at once";
    EXPECT_TRUE(StepUntil([&] { return !bar->InOpen(); }, 40)) << "the bar closes";

    // The clip count turns yellow 1.5 s after the clip manager loaded it.
    auto clipColor = [&] {
        const auto& digits = slot->CurrClip->Images();
        return digits.empty() || !digits[0] ? engine::Color::Clear : digits[0]->GetColor();
    };
    StepUntil([&] { return engine::Time::UnscaledTime() - loadedAt >= 1.4f; }, 120);
    EXPECT_EQ(clipColor(), engine::Color::White);
    StepUntil([&] { return engine::Time::UnscaledTime() - loadedAt >= 1.55f; }, 30);
    EXPECT_EQ(clipColor(), engine::Color::Yellow);
}

}  // namespace
