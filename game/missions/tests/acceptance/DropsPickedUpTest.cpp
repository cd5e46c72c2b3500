// Mission 1's drops on the bundled content, entered through the scene flow with the
// launcher's UI root (its 3D camera projects the gold counter's icon): the treasure chest
// hit once spills one to five coins from its Center slot, which the streamer shows one
// creation at a time; each rests, flies to the gold counter's icon and is picked, adding
// to the mission's enemy gold with one "OnPickMonsterGold" each, its record leaving the
// streamer and its item parked. In wave 2 the drop creator drops at once, and again only
// once its drop has been collected. Leaving the mission empties the streamer and the
// pools.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/drops/DropItem.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemFactory.h"
#include "game/missions/objects/FunnySceneChest.h"
#include "game/missions/testing/DropEntryCalls.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/missions/units/DropItemCreator.h"
#include "game/missions/units/PropFactory.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/framework/XUI_Manager.h"

// The session's tick, which the launcher forwards each frame once the world is up: the
// pick-ups run in it.
class SessionTick : public engine::Component {
    ENGINE_COMPONENT(SessionTick, engine::Component)
public:
    void OnUpdate() override { GamePlayer::Update(); }
};
ENGINE_REGISTER_COMPONENT(SessionTick) {}

namespace {

std::vector<int64_t>* pickedTotals = nullptr;
std::vector<engine::Ref<MonsterBase>>* created = nullptr;

void OnPickMonsterGold(const EventArg& arg) {
    if (const int64_t* total = std::any_cast<int64_t>(&arg)) pickedTotals->push_back(*total);
}
void OnMonsterCreate(const EventArg& arg) {
    if (MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg); unit && *unit) created->emplace_back(*unit);
}

// What one coin did, frame by frame.
struct Coin {
    int32_t uid = 0;
    int shownAt = -1;             // the first frame its item was shown
    int flewAt = -1;              // the first frame it flew to the counter
    int pickedAt = -1;            // the frame its record left the streamer
    bool restedWhenFlew = false;  // its rest was over when it took off
    engine::Vector3 flewTo;
};

class DropsPickedUp : public MissionContentFixture {
protected:
    void SetUp() override {
        launcherUiRoot = true;
        MissionContentFixture::SetUp();
        pickedTotals = &picks;
        created = &units;
        GameEventCenter::AddListener("OnPickMonsterGold", &OnPickMonsterGold);
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        engine::GameObject* tick = engine::GameObject::Create("SessionTick");
        engine::Scenes::KeepAcrossScenes(tick);
        tick->AddComponent<SessionTick>();
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("OnPickMonsterGold", &OnPickMonsterGold);
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        MissionContentFixture::TearDown();
        pickedTotals = nullptr;
        created = nullptr;
    }
    // Kills the live enemies of the current wave that count for it (the drop creator never dies).
    void KillWave() {
        for (const engine::Ref<MonsterBase>& ref : units) {
            MonsterBase* unit = ref.Get();
            if (unit && !unit->InDie() && !unit->InCache && !dynamic_cast<DropItemCreator*>(unit))
                unit->HitMgr()->DirectDie(EDamageType::DirectDie, true);
        }
    }

    std::vector<int64_t> picks;
    std::vector<engine::Ref<MonsterBase>> units;
};

}  // namespace

TEST_F(DropsPickedUp, ChestCoinsFlyToTheGoldCounterAndTheDropCreatorWaitsForItsDrop) {
    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    Mission* mission = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            mission = Mission::ActiveMission();
            return mission && Mission::InitFinish && MissionWaveMgr::WaveMgr() &&
                   MissionWaveMgr::WaveMgr()->StartedWave == 1;
        },
        900))
        << "the mission never started";
    UiBattleGold* gold = UiBattleGold::GetInstance();
    ASSERT_TRUE(gold && gold->InOpen()) << "the HUD opens the gold counter";
    ASSERT_TRUE(XUI_Manager::Camera3D()) << "the UI root's 3D camera";
    DropItemChunkStreamer* streamer = mission->DropItemStreamer();
    const int64_t goldBefore = mission->DropMgr()->MonsterGold;

    // The chest of the region shown, hit once.
    std::vector<FunnySceneChest*> chests = engine::GameObject::FindObjectsOfType<FunnySceneChest>();
    ASSERT_EQ(chests.size(), 1u);
    FunnySceneChest* chest = chests[0];
    CommonSlotBind* slots = chest->GetComponent<CommonSlotBind>();
    ASSERT_TRUE(slots && slots->Center);
    const engine::Vector3 spill = slots->Center->Position() + engine::Vector3(0, 0.5f, 0);
    DropEntryCalls dropEntries;
    chest->OnHit(nullptr, chest->GetTransform()->Position(), 1, GamePlayer::ActiveCharacter()->GetTransform(),
                 EBreakForceType::Bullet, false);
    const size_t n = dropEntries.entered.size();
    ASSERT_GE(n, 1u);
    ASSERT_LE(n, 5u);
    std::vector<Coin> coins;
    int64_t total = 0;
    for (const auto& entered : dropEntries.entered) {
        const DropItemData& d = *entered;
        EXPECT_EQ(d.Tid, 1);
        EXPECT_NEAR((d.Pos - spill).Magnitude(), 0.0f, 1e-3f) << "Center plus 0.5 up";
        coins.push_back({.uid = d.Uid});
        total += d.Count;
    }

    // Shown, rested, flown and picked, frame by frame.
    const engine::Vector3 icon = gold->GetIconPos();
    const size_t picksBefore = picks.size();
    for (int frame = 1; frame <= 30 * 8; ++frame) {
        Step(1);
        bool all = true;
        for (Coin& c : coins) {
            DropItem* item = DropItem::GetDropItem(c.uid);
            if (item && c.shownAt < 0) c.shownAt = frame;
            if (item && item->InFly() && c.flewAt < 0) {
                c.flewAt = frame;
                c.restedWhenFlew = item->Rested();
                c.flewTo = item->TargetScreenPos();
            }
            if (c.shownAt >= 0 && c.pickedAt < 0 && !streamer->GetData(c.uid)) c.pickedAt = frame;
            all = all && c.pickedAt >= 0;
        }
        if (all) break;
    }
    std::vector<int> shownFrames;
    for (const Coin& c : coins) {
        SCOPED_TRACE(testing::Message() << c.uid << " shown " << c.shownAt << " flew " << c.flewAt << " picked "
                                        << c.pickedAt);
        ASSERT_GE(c.shownAt, 0) << "never shown";
        ASSERT_GE(c.flewAt, 0) << "never flew";
        ASSERT_GE(c.pickedAt, 0) << "never picked";
        // Its rest is on game time from its own start, which can come a frame or two before the
        // test first finds it: asked of the coin itself, not counted in frames here.
        EXPECT_TRUE(c.restedWhenFlew) << "it rests first";
        EXPECT_GT(c.flewAt, c.shownAt) << "it rests first";
        // The counter's icon, projected through the UI root's 3D camera.
        const engine::Vector3 target = XUI_Manager::Camera3D()->WorldToScreenPoint(icon);
        EXPECT_NEAR(c.flewTo.x, target.x, 0.5f);
        EXPECT_NEAR(c.flewTo.y, target.y, 0.5f);
        EXPECT_EQ(DropItem::GetDropItem(c.uid), nullptr) << "its item went back";
        shownFrames.push_back(c.shownAt);
    }
    // One creation in flight at a time from an empty pool: each coin in its own frame,
    // the first not in the hit's frame.
    std::sort(shownFrames.begin(), shownFrames.end());
    EXPECT_GT(shownFrames.front(), 1);
    EXPECT_EQ(std::adjacent_find(shownFrames.begin(), shownFrames.end()), shownFrames.end());
    // One "OnPickMonsterGold" per coin, rising to the total.
    ASSERT_EQ(picks.size() - picksBefore, n);
    EXPECT_EQ(picks.back(), goldBefore + total);
    EXPECT_EQ(mission->DropMgr()->MonsterGold, goldBefore + total);
    EXPECT_EQ(DropItemFactory::ParkedCount(1), static_cast<int32_t>(std::min<size_t>(n, DropItemFactory::OneCacheMax)));

    // Wave 1 killed; wave 2 places the drop creator.
    DropItemCreator* creator = nullptr;
    for (int i = 0; i < 30 * 60 && !creator; ++i) {
        Step(1);
        KillWave();
        for (const engine::Ref<MonsterBase>& ref : units)
            if (auto* c = dynamic_cast<DropItemCreator*>(ref.Get())) creator = c;
    }
    ASSERT_TRUE(creator) << "wave 2 never placed its drop creator";
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->CurWave->WaveId, 2);
    const engine::Ref<DropItemCreator> keep(creator);
    // Its first drop at once.
    Step(1);
    const int32_t first = creator->_lastDropItemId;
    const float firstTime = creator->_lastCreateTime;
    ASSERT_GT(first, 0);
    ASSERT_TRUE(streamer->GetData(first));
    EXPECT_EQ(streamer->GetData(first)->Tid, 1);
    // No second drop while the first is on the ground; a new one once it is collected and
    // the interval has passed.
    int collectedAt = -1;
    int secondAt = -1;
    for (int frame = 0; frame < 30 * 15 && secondAt < 0; ++frame) {
        Step(1);
        ASSERT_TRUE(keep.Get());
        if (collectedAt < 0 && !streamer->GetData(first)) collectedAt = frame;
        if (creator->_lastDropItemId != first) {
            secondAt = frame;
            EXPECT_GE(collectedAt, 0) << "a second drop while the first lay on the ground";
            EXPECT_TRUE(streamer->GetData(creator->_lastDropItemId));
        }
    }
    ASSERT_GE(collectedAt, 0) << "the creator's drop was never collected";
    ASSERT_GE(secondAt, 0) << "no second drop after the first was collected";
    // And not before its interval of 5 s.
    EXPECT_GE(creator->_lastCreateTime - firstTime, 5.0f - 1e-3f);

    // Leaving the mission empties the streamer and every pool.
    const int32_t second = creator->_lastDropItemId;
    ASSERT_GT(streamer->RecordCount(), 0);
    bool arrived = false;
    SceneLoader::EnterMainCity([&] { arrived = true; });
    ASSERT_TRUE(StepUntil([&] { return arrived; }, 900));
    Step(2);
    EXPECT_EQ(Mission::ActiveMission(), nullptr);
    EXPECT_EQ(DropItemChunkStreamer::GetDataByPid(second), nullptr);
    EXPECT_EQ(DropItem::EntitySet.ToArray().size(), 0u) << "no item shown";
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<DropItem>(true).empty()) << "no item parked or left";
    EXPECT_TRUE(DropItemFactory::CachePool.empty());
    EXPECT_EQ(DropItemFactory::ParkedCount(1), 0);
    EXPECT_TRUE(PropFactory::CachePool.empty());
}
