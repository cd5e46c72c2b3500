#pragma once
// A started mission with the bundled content and a hero, for the drops' tests: items are
// made from the bundled item rows and templates through the resource database.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItem.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"
#include "game/missions/drops/DropItemFactory.h"

class DropTestBase : public CombatTest {
protected:
    static constexpr int32_t Gold = 1;
    static constexpr int32_t Diamond = 2;
    static constexpr int32_t Pistol = 10001;
    static constexpr int32_t Grenade = 30001;

    void SetUp() override {
        kit.EnsureResources();
        mission = kit.StartMission();
        ASSERT_TRUE(mission);
        hero = kit.SpawnHero({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
    }
    void TearDown() override {
        DropItemFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
        CombatTest::TearDown();
    }
    DropItemChunkStreamer* Streamer() { return mission->DropItemStreamer(); }

    // Asks the factory for an item of the id and steps until the callback ran; the item
    // (null when none came); answered tells whether the callback ran at all.
    DropItem* Create(int32_t id, bool* answered = nullptr, int frames = 20) {
        engine::Ref<DropItem> got;
        bool called = false;
        DropItemFactory::CreateDropItem(id, [&](DropItem* item) {
            called = true;
            got = item;
        });
        for (int i = 0; i < frames && !called; ++i) kit.Step();
        if (answered) *answered = called;
        return got.Get();
    }
    // An item showing a new record of the id at pos.
    DropItem* Show(int32_t id, const engine::Vector3& pos, int64_t count = 1) {
        std::shared_ptr<DropItemData> data = DropItemData::NewDropData(id, pos, count, 1, 45);
        DropItem* item = data ? Create(id) : nullptr;
        if (item) item->Init(data);
        return item;
    }
    // A row of the item table entered for the test.
    static ItemDeploy* AddRow(int32_t id, EItemType type, const std::string& model, bool autoPickUp) {
        auto row = std::make_unique<ItemDeploy>();
        row->id = id;
        row->name = "row" + std::to_string(id);
        row->type = type;
        row->model = model;
        row->autoPickUp = autoPickUp;
        ItemDeploy* raw = row.get();
        TableMgr::GetTable<ItemDeploy>().SetSection(id, std::move(row));
        return raw;
    }

    Mission* mission = nullptr;
    TestCreature* hero = nullptr;
};
