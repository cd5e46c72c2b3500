#pragma once
// A mission over the bundled content: the scene-flow fixture's fast engine and tables, the
// resource database over the packed content (the hero, the camera rig and the path graph
// load through it), and a profile with its hero, as after the start screen's login.
// Whatever mission is loaded goes at teardown, and so does a hero whose spawn answered
// after its mission was left. The fixture plays the player's part in the choices between
// waves: a rogue-like choice takes its first card, its doubling offer the plain buff (a test
// that makes its own choices sets pickChoices to false).

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/Loader.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIRougeLikeBuffGeted.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"

class MissionContentFixture : public SceneFlowFixture {
protected:
    void SetUp() override {
        resources = std::make_unique<BundledResources>();
        ASSERT_TRUE(resources->ok) << resources->error;
        SceneFlowFixture::SetUp();
        PlayerDataMgr::CreatePlayerData(CombatTestKit::PlayerId, "player");
        GuideMgr::guideData().storyStep = 1;  // the story would hold the way back to the city
        PlayerDataMgr::Data()->RoleId = CombatTestKit::HeroRowId;
        if (!EquipDataMgr::Data()) {
            EquipsSourceData nothingWorn;
            EquipDataMgr::SetData(&nothingWorn);
        }
        MissionDataMgr::ResetForTesting();
        picker_ = engine_->AddHook(engine::Phase::LateUpdate, 0, [this] { PickChoices(); });
        // The mission's own lucky-story chains end at once: these scenarios play the waves,
        // and the ones about lucky steps open those panels themselves.
        hp::InstallPatch("LuckyStoryMgr.ShowUI", [](hp::Call& call) {
            if (auto& done = call.Arg<std::function<void()>>(2)) done();
            call.SetVoidResult();
        });
    }
    void TearDown() override {
        engine_->RemoveHook(picker_);
        hp::InstallPatch("LuckyStoryMgr.ShowUI", nullptr);
        if (GameScene* scene = GameScene::ActiveScene()) scene->OnDestroyed();
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
        for (Character* hero : engine::GameObject::FindObjectsOfType<Character>(true))
            engine::Object::DestroyNow(hero->GetGameObject());
        SceneFlowFixture::TearDown();
        resources.reset();
    }

    std::unique_ptr<BundledResources> resources;
    bool pickChoices = true;

private:
    // At most one tap every half second of real time, as a player would.
    void PickChoices() {
        if (!pickChoices || engine::Time::UnscaledTime() < nextPick_) return;
        const float before = nextPick_;
        nextPick_ = engine::Time::UnscaledTime() + 0.5f;
        UIRougeLikeBuffPanel* choice = XUI_Manager::GetInstance<UIRougeLikeBuffPanel>();
        if (choice && choice->GetGameObject()->ActiveSelf() && choice->Bind() && !choice->Bind()->Items.empty())
            if (UIBuffBigIconBind* card = choice->Bind()->Items.front().Get()) card->BtnClick();
        UIRougeLikeBuffGeted* offer = XUI_Manager::GetInstance<UIRougeLikeBuffGeted>();
        if (offer && offer->XUI_OpenView::InOpen && offer->Bind() && offer->Bind()->Btn)
            offer->Bind()->Btn->onClick.Invoke();
        else if (!choice || !choice->GetGameObject()->ActiveSelf())
            nextPick_ = before;  // nothing to pick: look again next frame
    }
    engine::Engine::HookId picker_ = 0;
    float nextPick_ = 0;
};
