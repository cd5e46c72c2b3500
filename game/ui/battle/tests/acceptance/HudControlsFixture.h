#pragma once
// The bundled mission 1 entered through the scene flow on the controlled clock, with the
// HUD its start-up loads, and a finger on the input timeline: taps land at a widget's
// screen position (its rect's centre through the UI root's 3D camera), so every press
// goes through the event system and the layers' raycasters as a player's would.
//
//   EnterMissionOne();                       // the first wave started, the HUD up
//   ASSERT_TRUE(SettleInCover());            // the hero in the wave's cover
//   AddSideCovers();                         // and a cover on either side of it
//   Tap(XUI_Manager::GetInstance<UIMissionRollBtn>()->Bind()->Right.Get());

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GameObjectTools.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Manager.h"

class HudControlsFixture : public MissionContentFixture {
protected:
    void SetUp() override {
        launcherUiRoot = true;
        // The wall clock follows the controlled game clock from a fixed instant: the draws
        // that the game seeds from the time of day (a run's masters, its buffs) come out the
        // same on every run, however loaded the machine.
        engine::WallClock::SetSource(
            [] { return engine::DateTime(2026, 3, 10, 12, 0, 0).Ticks() + engine::Time::UnscaledMicros() * 10; });
        engine::WallClock::SetFixedOffset(0);
        MissionContentFixture::SetUp();
        GameWorld::CRC32 = 1;
        // The root's event system reads the injected touches.
        if (engine::EventSystem* events = uiBind ? uiBind->GetGameObject()->GetComponent<engine::EventSystem>()
                                                 : nullptr)
            events->readInput = true;
        Sound::ResetForTesting();
        MissionAutoAttackMgr::Reset();
        engine::Input::Timeline().Clear();
    }
    void TearDown() override {
        engine::Input::Timeline().Clear();
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = false;
        MissionContentFixture::TearDown();
        GameWorld::CRC32 = 0;
        engine::WallClock::Reset();
    }

    // Mission 1 through the scene flow, until its first wave has started and the HUD is up.
    Mission* EnterMissionOne() {
        Step(40);  // past the fight button's click interval
        SceneLoader::EnterMission(1, 1, 1, nullptr);
        const bool started = StepUntil(
            [] {
                Mission* m = Mission::ActiveMission();
                return m && Mission::InitFinish && MissionWaveMgr::WaveMgr() &&
                       MissionWaveMgr::WaveMgr()->StartedWave == 1 && UIMonsterInfoBtn::IsUIMonsterInfoBtnReady();
            },
            900);
        EXPECT_TRUE(started) << "mission 1 never started its first wave";
        return started ? Mission::ActiveMission() : nullptr;
    }
    static Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }
    // A new account's starting gun, put on as the arsenal does (before the mission).
    static void EquipStartingGun() {
        EquipDataMgr::ResetForTesting();
        EquipDataMgr::CreateEmptyData(0);
        ASSERT_FALSE(EquipDataMgr::Data()->BagEquipData.empty());
        EquipDataMgr::AutoEquipFromBag(EquipDataMgr::Data()->BagEquipData.front());
    }

    // Waits until the hero stands in a cover and holds still (its run into the wave's cover
    // and any roll are over).
    bool SettleInCover(int frames = 30 * 20) {
        return StepUntil(
            [] {
                Character* hero = Hero();
                return hero && hero->CurrCover() && hero->StateMgr()->Has(EChrState::InCover) &&
                       !hero->StateMgr()->Has(EChrState::InCoverMove | EChrState::InTargetCoverMove);
            },
            frames);
    }

    // The bundled wave 1 has one hero cover: copies of it go into the wave's cover list at
    // `gap` to either side along the cover, so the hero in it has a cover on both sides.
    // The copies, left then right; empty (a test failure) when the hero is in no cover.
    std::vector<SceneCover*> AddSideCovers(float gap = 3.5f) {
        Character* hero = Hero();
        SceneCover* cover = hero ? hero->CurrCover() : nullptr;
        MissionWaveRoot* wave = MissionWaveMgr::WaveMgr() ? MissionWaveMgr::WaveMgr()->CurWave : nullptr;
        if (!cover || !wave || !wave->BlindageObjectRoot) {
            ADD_FAILURE() << "the hero is in no cover of the current wave";
            return {};
        }
        std::vector<SceneCover*> out;
        engine::Transform* from = cover->GetTransform();
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject* copy = GameObjectTools::InstantiateGO(cover->GetGameObject());
            copy->GetTransform()->SetParent(from->Parent(), false);
            copy->GetTransform()->SetPositionAndRotation(from->Position() + from->Right() * (side * gap),
                                                         from->Rotation());
            SceneCover* added = copy->GetComponent<SceneCover>();
            wave->BlindageObjectRoot->SceneCovers.emplace_back(added);
            out.push_back(added);
        }
        return out;
    }

    // The widget's rect centre in screen pixels: through the UI root's 3D camera for a
    // camera canvas, as it stands for an overlay canvas (its world units are pixels).
    static engine::Vector2 ScreenOf(const engine::Component* widget) {
        const engine::Vector3 world = widget->GetTransform()->Position();
        engine::Canvas* canvas = widget->GetGameObject()->GetComponentInParent<engine::Canvas>();
        engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
        const bool overlay = !root || root->EffectiveRenderMode() == engine::RenderMode::ScreenSpaceOverlay;
        return engine::RectTransformUtility::WorldToScreenPoint(overlay ? nullptr : XUI_Manager::Camera3D(), world);
    }
    // A finger down on the widget for two frames, then lifted; `settle` frames are stepped
    // after the call (0: the caller steps, watching what the tap does frame by frame).
    void Tap(const engine::Component* widget, int settle = 4) {
        engine::InputTimeline& t = engine::Input::Timeline();
        const engine::Vector2 at = ScreenOf(widget);
        const int64_t first = t.Next().Number();
        t.At(first).TouchBegin(0, at);
        t.At(first + 2).TouchEnd(0, at);
        Step(settle);
    }
    static bool Shown(const engine::Component* widget) {
        return engine::CanvasGroup::EffectiveAlpha(widget->GetGameObject()) > 0;
    }
};

// The suite of the HUD controls' acceptance cases.
using HudControlsDriveTheHero = HudControlsFixture;
