// Mission 1's covers and drums on the bundled content: at the first wave the hero jumps to
// the born path's start and runs (20 % fast) into the shared cover; the test breaks that
// cover, the next wave's cover root rebuilds it and the hero runs on from where he stands;
// a fire drum shot to death hurts the enemies and the enemy covers around it; the mission
// is won after its third wave.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/objects/SceneDrum.h"
#include "game/missions/tests/acceptance/MissionEndResultResumeFixture.h"
#include "game/missions/waves/MissionCharacterBornExEvent.h"

namespace {

// One run of a wave's placement event: where the hero stood before and after it, and the
// run's speed factor it left.
struct Placement {
    int32_t wave = 0;
    engine::Vector3 before;
    engine::Vector3 after;
    float factor = 0;
};
std::vector<Placement> g_placements;
int g_coverBreaks = 0;
bool g_inBomb = false;
std::map<std::string, int> g_struck;  // fracturing objects hit by a drum's blast, by name

Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }
int32_t WaveNow() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

void OnPlacement(hp::Call& call) {
    Character* hero = Hero();
    Placement p;
    p.wave = WaveNow();
    if (hero) p.before = hero->GetTransform()->Position();
    call.Body();
    if (hero) p.after = hero->GetTransform()->Position();
    p.factor = TimeScaleManager::timeScaleForRunCover;
    if (hero) g_placements.push_back(p);
}
void OnCoverBreak(hp::Call& call) {
    if (static_cast<Character*>(call.self) == Hero()) ++g_coverBreaks;
    call.Body();
}
void OnBombAction(hp::Call& call) {
    g_inBomb = true;
    call.Body();
    g_inBomb = false;
}
void OnFracturedHit(hp::Call& call) {
    if (g_inBomb) ++g_struck[static_cast<FracturedObject*>(call.self)->GetGameObject()->Name()];
    call.Body();
}
const std::pair<const char*, hp::Patch> Patches[] = {{"MissionCharacterBornExEvent.DoEvent", &OnPlacement},
                                                     {"Character.OnCoverBreak", &OnCoverBreak},
                                                     {"SceneDrum.OnBombAction", &OnBombAction},
                                                     {"FracturedObject.OnHit", &OnFracturedHit}};

int Detached(const FracturedObject* obj) {
    int n = 0;
    for (const engine::Ref<FracturedChunk>& c : obj->ListFracturedChunks) n += c.Get() && c.Get()->IsDetachedChunk;
    return n;
}

class HeroCoverUnderFire : public MissionEndResultResume {
protected:
    void SetUp() override {
        MissionEndResultResume::SetUp();
        GameWorld::CRC32 = 1;  // the second region variant
        // The launcher's default materials (the test starts without the launcher scene):
        // a breaking cover's look needs the bundled WallBreak material.
        engine::GameObject* launcher = engine::GameObject::Create("Launcher");
        engine::Scenes::KeepAcrossScenes(launcher);
        DefaultMaterials* materials = launcher->AddComponent<DefaultMaterials>();
        materials->WallBreak = engine::Assets::Load<engine::Material>("launcher/WallBreak.mat");
        ASSERT_TRUE(materials->WallBreak) << "the bundled WallBreak material";
        GameWorld::Materials = materials;
        g_placements.clear();
        g_coverBreaks = 0;
        g_struck.clear();
        for (const auto& [name, patch] : Patches) ASSERT_TRUE(hp::InstallPatch(name, patch)) << name;
    }
    void TearDown() override {
        for (const auto& [name, patch] : Patches) hp::InstallPatch(name, nullptr);
        if (DefaultMaterials* materials = GameWorld::Materials.Get())
            engine::Object::DestroyNow(materials->GetGameObject());
        GameWorld::Materials = nullptr;
        MissionEndResultResume::TearDown();
        GameWorld::CRC32 = 0;
    }

    // A node of the shown variant by name (the hidden one has its own copy).
    static engine::GameObject* Node(const std::string& name) {
        engine::GameObject* region = engine::GameObject::Find("region_b");
        if (!region) return nullptr;
        for (engine::Transform* t : region->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static MissionCharacterBornExEvent* PlacementOf(int32_t waveId) {
        engine::GameObject* wave = Node("Wave" + std::to_string(waveId));
        return wave ? wave->GetComponentInChildren<MissionCharacterBornExEvent>(true) : nullptr;
    }
};

}  // namespace

TEST_F(HeroCoverUnderFire, JumpRunCoverBreakRebuildDrumAndWin) {
    killing = false;  // the enemies live until the test is done with the covers
    ASSERT_TRUE(EnterMission(1, 1, 1)) << "the mission never started";
    Mission* mission = Mission::ActiveMission();
    engine::GameObject* sharedNode = Node("SharedCover_1");
    ASSERT_TRUE(sharedNode);
    SceneCover* shared = sharedNode->GetComponentInChildren<SceneCover>(true);
    FracturedObject* sharedObj = sharedNode->GetComponent<FracturedObject>();
    ASSERT_TRUE(shared && sharedObj);
    MissionCharacterBornExEvent* first = PlacementOf(1);
    ASSERT_TRUE(first);

    // Wave 1: the jump to the born path's start, then the run at 1.2 until the hero is in
    // the shared cover, 1 afterwards.
    std::vector<float> runFactors;
    std::vector<float> runZ;
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (first->PreFinish && !first->IsFinish) {
                runFactors.push_back(TimeScaleManager::timeScaleForRunCover);
                if (Character* hero = Hero()) runZ.push_back(hero->GetTransform()->Position().z);
            }
            return first->IsFinish;
        },
        30 * 20))
        << "the hero never reached his cover";
    Character* hero = Hero();
    ASSERT_TRUE(hero);
    ASSERT_EQ(g_placements.size(), 1u);
    EXPECT_EQ(g_placements[0].wave, 1);
    EXPECT_LT(engine::Vector3::Distance(g_placements[0].after, engine::Vector3(0, 0, -8)), 0.01f)
        << "jumped to the born path's start";
    EXPECT_FLOAT_EQ(g_placements[0].factor, 1.2f);
    ASSERT_GT(runFactors.size(), 10u) << "a run of some frames";
    EXPECT_TRUE(std::all_of(runFactors.begin(), runFactors.end(), [](float f) { return f == 1.2f; }));
    EXPECT_GT(runZ.back(), runZ.front() + 5) << "ran north toward the cover";
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForRunCover, 1.0f);
    Tick(2);
    EXPECT_EQ(hero->CurrCover(), shared);
    EXPECT_TRUE(shared->IsOccupant(hero));
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::EnableCover));
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::InCover));
    EXPECT_FALSE(shared->Disable());

    // The test breaks the cover: its chunks leave one a frame, it dies once, the cover is
    // disabled and the hero is told.
    int deaths = 0;
    int resets = 0;
    sharedObj->OnDie.Add([&] { ++deaths; });
    sharedObj->OnReset.Add([&] { ++resets; });
    FracturedChunk* hitChunk = sharedObj->ListFracturedChunks.front().Get();
    ASSERT_TRUE(hitChunk);
    // A shield takes a whole hit: hit until the object breaks.
    for (int i = 0; i < 3 && !sharedObj->HasDetachedChunks(); ++i)
        sharedObj->OnHit(hitChunk, hitChunk->GetTransform()->Position(),
                         static_cast<int32_t>(sharedObj->CurrHp + sharedObj->CurrShield() + 1), hero->GetTransform(),
                         EBreakForceType::Bullet, false);
    ASSERT_TRUE(sharedObj->HasDetachedChunks());
    const int chunks = static_cast<int>(sharedObj->ListFracturedChunks.size());
    ASSERT_EQ(chunks, 4);
    std::vector<int> perFrame{Detached(sharedObj)};
    for (int i = 0; i < chunks; ++i) {
        Tick();
        perFrame.push_back(Detached(sharedObj));
    }
    EXPECT_EQ(perFrame, (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(shared->Disable());
    EXPECT_EQ(g_coverBreaks, 1) << "the hero is told his cover broke";

    // Wave 2: the cover root rebuilds the shared cover (an enemy cover now, far from the
    // wave's area) with the wave row's hit points; the hero runs from where he stands.
    killing = true;
    MissionCharacterBornExEvent* second = PlacementOf(2);
    ASSERT_TRUE(second);
    const engine::Vector3 standing = hero->GetTransform()->Position();
    ASSERT_TRUE(PlayUntil([&] { return g_placements.size() >= 2; })) << "wave 2 never placed the hero";
    killing = false;
    EXPECT_EQ(g_placements[1].wave, 2);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(sharedObj->HasDetachedChunks());
    EXPECT_FALSE(shared->Disable());
    EXPECT_EQ(Detached(sharedObj), 0);
    const MissionWaveDeploy* row = MissionWaveDeploy::GetDeployByWaveId(mission->MissionDeploy()->id, 2);
    ASSERT_TRUE(row);
    EXPECT_EQ(shared->CreatureType, CreatureType::Monster);
    EXPECT_EQ(sharedObj->MaxHp,
              static_cast<int64_t>(static_cast<float>(sharedObj->Mons_MaxHp) * row->monsterCoverHpFactor));
    EXPECT_EQ(sharedObj->CurrHp, sharedObj->MaxHp);
    EXPECT_LT(engine::Vector3::Distance(g_placements[1].before, g_placements[1].after), 0.01f) << "no jump";
    EXPECT_LT(engine::Vector3::Distance(g_placements[1].before, standing), 0.5f) << "from where he stood";
    ASSERT_TRUE(PlayUntil([&] { return second->IsFinish; }, 30 * 20)) << "the wave 2 run never ended";
    EXPECT_GT(engine::Vector3::Distance(hero->GetTransform()->Position(), standing), 3.0f) << "ran to wave 2's cover";
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForRunCover, 1.0f);
    EXPECT_EQ(resets, 1) << "rebuilt once";

    // A drum shot to death: the enemies within its range lose hit points, the others keep
    // theirs, and each enemy cover within range is struck once.
    ASSERT_TRUE(PlayUntil([] { return MonsterBase::EntitySet.Count() >= 3; }, 30 * 20)) << "wave 2's enemies";
    engine::GameObject* drumNode = Node("Drum_1");
    ASSERT_TRUE(drumNode);
    SceneDrum* drum = drumNode->GetComponent<SceneDrum>();
    FracturedObject* drumObj = drumNode->GetComponent<FracturedObject>();
    ASSERT_TRUE(drum && drumObj);
    const engine::Vector3 drumAt = drumNode->GetTransform()->Position();
    std::map<MonsterBase*, int64_t> hpBefore;
    for (MonsterBase* m : MonsterBase::EntitySet.Find([](MonsterBase*) { return true; }))
        hpBefore[m] = m->AttrMgr()->GetCurHp();
    FracturedChunk* drumChunk = drumObj->ListFracturedChunks.front().Get();
    ASSERT_TRUE(drumChunk);
    drumObj->OnHit(drumChunk, drumAt, static_cast<int32_t>(drumObj->CurrHp + drumObj->CurrShield() + 1),
                   hero->GetTransform(), EBreakForceType::Bullet, false);
    int inRange = 0;
    for (const auto& [m, before] : hpBefore) {
        const float d = engine::Vector3::Distance(m->GetTransform()->Position(), drumAt);
        if (d < drum->Range - 0.5f) {
            ++inRange;
            EXPECT_LT(m->AttrMgr()->GetCurHp(), before) << m->Name() << " at " << d;
        } else if (d > drum->Range + 1.0f) {
            EXPECT_EQ(m->AttrMgr()->GetCurHp(), before) << m->Name() << " at " << d;
        }
    }
    EXPECT_GT(inRange, 0) << "an enemy stood by the drum";
    // Within 5 of the drum at (-2.5, 0, 20): the shared enemy cover at (-4, 0, 15) and
    // wave 2's own at (0, 0, 16); the one at (4, 0, 15) and the hero's covers are out.
    EXPECT_EQ(g_struck, (std::map<std::string, int>{{"SharedCover_2", 1}, {"W2_EnemyCover", 1}}));

    // The kit kills the rest: the mission is won after wave 3.
    killing = true;
    ASSERT_TRUE(PlayUntil([&] { return !mission->SucceededAt.empty(); })) << "the mission was never won";
    EXPECT_EQ(mission->SucceededAt, (std::vector<int32_t>{3}));
}
