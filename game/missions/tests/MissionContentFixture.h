#pragma once
// A mission over the bundled content: the scene-flow fixture's fast engine and tables, the
// resource database over the packed content (the hero, the camera rig and the path graph
// load through it), and a profile with its hero, as after the start screen's login.
// Whatever mission is loaded goes at teardown, and so does a hero whose spawn answered
// after its mission was left.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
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

class MissionContentFixture : public SceneFlowFixture {
protected:
    void SetUp() override {
        resources = std::make_unique<BundledResources>();
        ASSERT_TRUE(resources->ok) << resources->error;
        SceneFlowFixture::SetUp();
        PlayerDataMgr::CreatePlayerData(CombatTestKit::PlayerId, "player");
        PlayerDataMgr::Data()->RoleId = CombatTestKit::HeroRowId;
        if (!EquipDataMgr::Data()) {
            EquipsSourceData nothingWorn;
            EquipDataMgr::SetData(&nothingWorn);
        }
        MissionDataMgr::ResetForTesting();
    }
    void TearDown() override {
        if (GameScene* scene = GameScene::ActiveScene()) scene->OnDestroyed();
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
        for (Character* hero : engine::GameObject::FindObjectsOfType<Character>(true))
            engine::Object::DestroyNow(hero->GetGameObject());
        SceneFlowFixture::TearDown();
        resources.reset();
    }

    std::unique_ptr<BundledResources> resources;
};
