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
#include "game/missions/tests/MissionContentFixture.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/ui/battle/UIReloadAni.h"
#include "game/ui/battle/UiGunList.h"
#include "game/ui/battle/UiGunListItemBind.h"
#include "game/ui/battle/UiReloadBtn.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

class HudControlsDriveTheHero : public MissionContentFixture {
protected:
    void SetUp() override {
        launcherUiRoot = true;
        MissionContentFixture::SetUp();
        MissionAutoAttackMgr::Reset();
        // A new account's starting gun, put on as the arsenal does.
        EquipDataMgr::ResetForTesting();
        EquipDataMgr::CreateEmptyData(0);
        ASSERT_FALSE(EquipDataMgr::Data()->BagEquipData.empty());
        EquipDataMgr::AutoEquipFromBag(EquipDataMgr::Data()->BagEquipData.front());
        GameWorld::CRC32 = 1;
        engine::Input::Timeline().Clear();
    }
    void TearDown() override {
        engine::Input::Timeline().Clear();
        MissionContentFixture::TearDown();
        GameWorld::CRC32 = 0;
    }

    // Mission 1 entered through the scene flow, its first wave running and the game not
    // paused; the hero with a gun in hand.
    Character* EnterMissionOne() {
        Step(40);  // past the fight button's click interval
        SceneLoader::EnterMission(1, 1, 1, nullptr);
        const bool started = StepUntil(
            [] {
                return Mission::ActiveMission() && Mission::InitFinish && MissionWaveMgr::WaveMgr() &&
                       MissionWaveMgr::WaveMgr()->StartedWave == 1;
            },
            900);
        EXPECT_TRUE(started) << "mission 1 did not start";
        EXPECT_TRUE(StepUntil([] { return !GamePause::InPause(); }, 300)) << "the game stays paused";
        auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
        return started && hero && hero->GunMgr() && hero->GunMgr()->GetMasterGun() ? hero : nullptr;
    }
    // A finger down on the widget's screen position and lifted two frames later. The point
    // comes through the camera its canvas is drawn with: the UI root's 3D camera for a
    // camera canvas, none (pixels) for an overlay.
    void Tap(const engine::Component* widget) {
        engine::Canvas* canvas = XUI_Manager::GetCanvasByLayer(XUI_Layer::View3D);
        const engine::Camera* camera = canvas && canvas->EffectiveRenderMode() == engine::RenderMode::ScreenSpaceCamera
                                           ? XUI_Manager::Camera3D()
                                           : nullptr;
        const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(camera,
                                                                                    widget->GetTransform()->Position());
        engine::InputTimeline& t = engine::Input::Timeline();
        const int64_t first = t.Next().Number();
        t.At(first).TouchBegin(0, {at.x, at.y});
        t.At(first + 2).TouchEnd(0, {at.x, at.y});
    }
    // Whether the ids were played in this order (others may come between).
    static bool PlayedInOrder(const std::vector<int32_t>& ids) {
        auto from = Sound::UiOneShots.begin();
        for (int32_t id : ids) {
            from = std::find(from, Sound::UiOneShots.end(), id);
            if (from == Sound::UiOneShots.end()) return false;
            ++from;
        }
        return true;
    }
};

TEST_F(HudControlsDriveTheHero, ATapOnTheReloadButtonAndAPerfectTapOnTheBarLoadAHighDamageClip) {
    Character* hero = EnterMissionOne();
    ASSERT_TRUE(hero);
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
    Tap(reload->Bind()->ReloadBtn.Get());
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
    Sound::UiOneShots.clear();
    Tap(bar->Bind()->Btn.Get());
    float loadedAt = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (gun->ClipMgr()->IsHighDamageClip && loadedAt < 0) loadedAt = engine::Time::UnscaledTime();
            return loadedAt >= 0;
        },
        30))
        << "no high-damage clip";
    EXPECT_TRUE(PlayedInOrder({41, 75}));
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
