// The other kinds on the controlled clock: bursts and their pauses, the flame's delayed
// shrink, the song's chance and cool-down, and an enemy unit's gun set up and driven as
// its skills do.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/BulletDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/SoundDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/presentation/Sound.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/guns/BurstGun.h"
#include "game/weapons/guns/FireFlameGun.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/MonsterGun.h"
#include "game/weapons/guns/SingGun.h"
#include "game/weapons/tests/GunKindKit.h"

namespace {

// Drives guns one frame at a time on a hand-stepped clock and checks what came out: shot times,
// the flame's state, recorded sounds or live bullets. The fixture holds the hero who owns most of
// the guns, and the rows they are built from. The expected frame counts rest on a step of 0.02 s,
// so 5 frames are 0.1 s. The flame and song fixtures below add their own way of stepping and
// reading a gun.
class OtherKindsTest : public CombatTest {
protected:
    OtherKindsTest() {
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}});
        // The play records are static and outlive a test, so they are emptied here; otherwise song
        // counts would include plays of earlier tests.
        Sound::Plays.clear();
        kit.Step();
    }
    // Some tests start the process-wide database. Resetting it in the destructor also covers a
    // test that an ASSERT ends early.
    ~OtherKindsTest() override { ResourcesDatabase::ResetForTesting(); }
    template <class T>
    T* Kind(int32_t id, const char* kind, const std::string& json, IHuman* owner, float clip = 30) {
        GunDeploy* row = KindRow(rows, id, kind, json);
        // The clip size goes into the row before the gun is made from it, so the gun starts out
        // with this size.
        row->clipCount = clip;
        return MakeKind<T>(row, owner);
    }

    GunRows rows;
    Character* hero = nullptr;
};

// Burst lengths of the shot times: a gap of a pause or more ends a burst.
std::vector<int> Bursts(const std::vector<float>& shots, float pause) {
    std::vector<int> bursts;
    for (size_t i = 0; i < shots.size(); ++i) {
        // The small tolerance keeps a gap that float rounding leaves just under the pause from
        // joining two bursts. The first shot opens a burst, so back() is valid below. With a pause
        // of 0.3, shots at 0, 0.1, 0.2, 0.5 and 0.6 give {3, 2}.
        if (i == 0 || shots[i] - shots[i - 1] >= pause - 1e-4f) bursts.push_back(0);
        ++bursts.back();
    }
    return bursts;
}

// The upper bound is left out of the draw unless both bounds are equal: [2,4] draws 2 or 3 and so
// fires 3 or 4 shots, while [3,3] draws 3 and fires 4.
TEST_F(OtherKindsTest, BurstsAreTheDrawnBoundPlusOneShots) {
    struct Case {
        const char* json;
        std::set<int> lengths;
    } cases[] = {
        {R"({"RanBulletCount":[2,4],"WaitTime":[0.3,0.3]})", {3, 4}},
        {R"({"RanBulletCount":[3,3],"WaitTime":[0.3,0.3]})", {4}},
    };
    int id = 3700;
    for (const Case& c : cases) {
        // The clip of 1000 keeps an emptied clip from adding gaps that Bursts would take for
        // pauses.
        auto* gun = Kind<BurstGun>(++id, "BurstGun", c.json, hero, 1000);
        gun->PressFireButton();
        std::vector<int> bursts = Bursts(ShotTimes(kit, gun, 600), 0.3f);
        bursts.pop_back();  // cut by the end of the hold
        // The sets are compared for equality, so each listed length has to turn up at least once;
        // too few bursts could miss one by chance.
        ASSERT_GE(bursts.size(), 8u);
        std::set<int> seen(bursts.begin(), bursts.end());
        EXPECT_EQ(seen, c.lengths) << c.json;
        gun->ReleaseFireButton();
    }
}

TEST_F(OtherKindsTest, APressDuringAPauseStartsANewBurstAtOnce) {
    // Bounds [1,1] give bursts of two shots. The 2 s pause is far longer than the 25 frames (0.5
    // s) stepped here, so it cannot run out by itself and the new shot must come from the second
    // press.
    auto* gun = Kind<BurstGun>(3710, "BurstGun", R"({"RanBulletCount":[1,1],"WaitTime":[2,2]})", hero);
    gun->PressFireButton();
    EXPECT_EQ(ShotTimes(kit, gun, 15).size(), 2u);
    EXPECT_TRUE(gun->InWait());
    EXPECT_TRUE(ShotTimes(kit, gun, 10).empty()) << "pausing";
    gun->ReleaseFireButton();
    gun->PressFireButton();
    EXPECT_FALSE(gun->InWait());
    EXPECT_EQ(ShotTimes(kit, gun, 1).size(), 1u);
}

class FlameTest : public OtherKindsTest {
protected:
    // Holds for the frames and reports the flame's shown state and scale after them.
    void Frames(Gun* gun, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the gun is updated, so the gun's delay and shrink are
            // measured against the new frame's time.
            kit.Step();
            gun->AlwaysUpdate();
        }
    }
    static bool Shown(FireFlameGun* gun) { return gun->LineEffect()->GetGameObject()->ActiveSelf(); }
    static float Scale(FireFlameGun* gun) { return gun->LineEffect()->GetGameObject()->GetTransform()->LocalScale().x; }
};

TEST_F(FlameTest, TheFlameShrinksAwayAfterADelayAndAPressShowsItWholeAgain) {
    TestHuman* enemy = kit.SpawnHuman({.name = "Enemy", .position = {0, 0, 10}});
    struct Case {
        IHuman* owner;
        int delayFrames;  // 0.1 s for the local hero, 0.4 s otherwise
    } cases[] = {{hero, 5}, {enemy, 20}};
    int id = 3720;
    for (const Case& c : cases) {
        auto* gun = Kind<FireFlameGun>(++id, "FireFlameGun", R"({"Line":"effect/flame"})", c.owner);
        ASSERT_TRUE(gun->Inited());
        EXPECT_FALSE(Shown(gun));
        gun->PressFireButton();
        Frames(gun, 2);
        EXPECT_TRUE(Shown(gun));
        EXPECT_FLOAT_EQ(Scale(gun), 1);
        gun->ReleaseFireButton();
        // One frame short of the delay: 0.08 s for the hero, 0.38 s for the enemy.
        Frames(gun, c.delayFrames - 1);
        EXPECT_TRUE(Shown(gun));
        EXPECT_FLOAT_EQ(Scale(gun), 1) << "still waiting";
        // Now five frames past the delay, where the shrink has begun but not finished.
        Frames(gun, 6);
        EXPECT_TRUE(Shown(gun));
        EXPECT_LT(Scale(gun), 1) << "shrinking";
        // A press during the shrink shows the whole flame at once and cancels the rest.
        gun->PressFireButton();
        Frames(gun, 1);
        EXPECT_FLOAT_EQ(Scale(gun), 1);
        // 0.8 s is longer than either delay and its shrink together, so a shrink left over from
        // the first release would show up here.
        Frames(gun, 40);
        EXPECT_TRUE(Shown(gun));
        EXPECT_FLOAT_EQ(Scale(gun), 1);
        gun->ReleaseFireButton();
        Frames(gun, c.delayFrames + 12);
        EXPECT_FALSE(Shown(gun)) << "hidden once shrunk";
    }
}

// The fire button stays pressed throughout, so the state change alone has to start the shrink.
// Four frames fall inside the hero's 0.1 s delay; twenty in total cover the delay and the shrink.
TEST_F(FlameTest, AGunChangeHidesTheFlameThroughTheSameShrink) {
    auto* gun = Kind<FireFlameGun>(3730, "FireFlameGun", R"({"Line":"effect/flame"})", hero);
    gun->PressFireButton();
    Frames(gun, 2);
    hero->StateMgr()->Set(EChrState::ChangingGun, true);
    Frames(gun, 4);
    EXPECT_FLOAT_EQ(Scale(gun), 1);
    Frames(gun, 16);
    EXPECT_FALSE(Shown(gun));
    hero->StateMgr()->Set(EChrState::ChangingGun, false);
}

class SongTest : public OtherKindsTest {
protected:
    int Songs() {
        int n = 0;
        // Adds one for each looped play with an id from 70 to 79, which leaves out shots and other
        // sounds. The count runs over the whole test, so later checks compare totals.
        for (const Sound::PlayRecord& p : Sound::Plays) n += p.soundId >= 70 && p.soundId < 80 && p.loop;
        return n;
    }
    // One press and release, then the frames of holding the gun.
    void Press(SingGun* gun, int frames) {
        gun->PressFireButton();
        gun->ReleaseFireButton();
        for (int i = 0; i < frames; ++i) {
            kit.Step();
            gun->AlwaysUpdate();
        }
    }
};

TEST_F(SongTest, TheSongsChanceAndItsCoolDown) {
    BundledResources resources;  // the songs' clips load and play
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    for (int32_t id : {71, 72}) {
        auto song = std::make_unique<SoundDeploy>();
        song->id = id;
        song->resource = "sound/music/battle_01.wav";
        song->volume = 1;
        TableMgr::GetTable<SoundDeploy>().SetSection(id, std::move(song));
    }
    // With Prob 0 none of the ten presses may sing, which also leaves the total at 0 for the next
    // gun.
    auto* never = Kind<SingGun>(3740, "SingGun", R"({"SoundId":[71,72],"SongTime":0.2,"Prob":0,"Cd":0.2})", hero);
    for (int i = 0; i < 10; ++i) Press(never, 2);
    EXPECT_EQ(Songs(), 0);

    auto* gun = Kind<SingGun>(3741, "SingGun", R"({"SoundId":[71],"SongTime":0.2,"Prob":1,"Cd":0.2})", hero);
    ASSERT_NE(gun->AudioSource(), nullptr);
    EXPECT_FLOAT_EQ(gun->AudioSource()->spatialBlend, 0);
    Press(gun, 5);
    EXPECT_EQ(Songs(), 1);
    EXPECT_EQ(Sound::Plays.back().source, gun->AudioSource());
    EXPECT_TRUE(Sound::IsPlaying(gun->AudioSource()));
    // Pressed at 0.1 s, in mid-song, and then held to 0.22 s.
    Press(gun, 6);  // past the song's 0.2 s
    EXPECT_EQ(Songs(), 1) << "not again while singing";
    EXPECT_FALSE(Sound::IsPlaying(gun->AudioSource())) << "stopped at its end";
    // Pressed at 0.22 s. A cool-down counted from the song's start would be over by now, so the
    // refusal shows that it runs from the song's end.
    Press(gun, 5);
    EXPECT_EQ(Songs(), 1) << "not again during the cool-down";
    Press(gun, 5);
    EXPECT_EQ(Songs(), 1);
    // The song ended near 0.2 s and the cool-down adds 0.2 s, so a press at 0.42 s may sing again.
    // No frames follow: the press itself starts the song.
    Press(gun, 0);  // 0.42 s of holding have passed
    EXPECT_EQ(Songs(), 2);
}

TEST_F(SongTest, AnEmptySongListNeverSingsButStillDraws) {
    auto* gun = Kind<SingGun>(3750, "SingGun", R"({"SoundId":[],"SongTime":1,"Prob":1,"Cd":1})", hero);
    const engine::Xoshiro128::State before = engine::Random::GetState();
    gun->PressFireButton();
    const engine::Xoshiro128::State after = engine::Random::GetState();
    // Rewinds the generator and repeats by hand the chance draw and the index draw. Equal end
    // states mean the press consumed the same draws; leaving one out for an empty list would shift
    // all later random results.
    engine::Random::SetState(before);
    engine::Random::Range(0.0f, 1.0f);
    engine::Random::Range(0, 0);
    EXPECT_EQ(engine::Random::GetState(), after) << "both draws were made";
    // No song began, so no cool-down blocks the next press.
    EXPECT_TRUE(gun->CanRandom());
    EXPECT_EQ(Songs(), 0);
}

TEST_F(OtherKindsTest, AMonsterGunShootsWithItsUnitsTeamAndAtkWithoutChecks) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    engine::GameObject::Create("Mission")->AddComponent<Mission>();
    MonsterBase* unit = kit.SpawnMonster({.name = "Drone", .position = {0, 0, 10}, .team = TeamType::Other});
    // An unusual value, so that a damage factor of 2.5 on the bullets below can be traced to the
    // unit.
    unit->Deploy()->ATK = 2.5f;
    // As an enemy skill sets it up: on a child "Gun" of the unit, from the bundled row.
    engine::GameObject* holder = engine::GameObject::Create("Gun");
    holder->GetTransform()->SetParent(unit->GetTransform(), false);
    auto* gun = holder->AddComponent<MonsterGun>();
    gun->Deploy = TableMgr::GetDeploy<GunDeploy>(2013);
    ASSERT_NE(gun->Deploy, nullptr);
    // The row and the owner are set by hand before FirstInit, and the clip, gun data, muzzle and
    // hit rate follow it, in place of the MakeKind helper used for the other guns.
    gun->Master = unit;
    engine::LogCapture log;
    gun->FirstInit();
    EXPECT_FALSE(log.Contains("GunSlotBind")) << "no slot binding is looked for";
    gun->ClipMgr()->OnInitMonsterGun();
    gun->SetGunData(DataOf(gun->Deploy));
    gun->MuzzleMgr()->Init();
    gun->HitRateMgr()->SetHitRate(1);
    EXPECT_EQ(gun->GetAtk(), unit->GetAtk());
    // Asked again through the damage source interface, since a caller holding that base must get
    // the unit's value too.
    EXPECT_EQ(static_cast<IDamageSource*>(gun)->GetAtk(), unit->GetAtk());
    GamePlayer::SetActiveCharacter(hero);  // the enemy every unit fights

    std::vector<engine::Ref<BaseBullet>> fired;
    // Bullets already in the scene are noted first; those fired are whatever the second search
    // finds beyond them.
    const auto before = engine::GameObject::FindObjectsOfType<BaseBullet>(true);
    gun->PressFireButton();
    for (int i = 0; i < 60; ++i) GunFrame(kit, gun);
    gun->ReleaseFireButton();
    for (BaseBullet* b : engine::GameObject::FindObjectsOfType<BaseBullet>(true))
        if (std::find(before.begin(), before.end(), b) == before.end()) fired.emplace_back(b);
    ASSERT_FALSE(fired.empty());
    for (const engine::Ref<BaseBullet>& b : fired) {
        ASSERT_TRUE(b.Get());
        EXPECT_EQ(b.Get()->TeamType, TeamType::Other);
        EXPECT_FLOAT_EQ(b.Get()->DamageFactor, 2.5f) << "the unit's ATK, whatever the gun data says";
        EXPECT_EQ(b.Get()->Deploy()->id, gun->Deploy->BulletId);
    }
}

TEST_F(OtherKindsTest, EveryBundledKindRowNamesItsClassAndReadsItsParameters) {
    // Capturing starts before the rows are read, so errors logged while parsing their parameters
    // are counted at the end.
    engine::LogCapture log;
    for (int32_t id : {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2006, 2013, 2016}) {
        GunDeploy* row = TableMgr::GetDeploy<GunDeploy>(id);
        ASSERT_NE(row, nullptr) << id;
        const engine::TypeInfo* type = GunFactory::GunClassOf(row);
        EXPECT_EQ(std::string(type->Name()), row->PropsClass) << id;
        // ShotGun and MonsterGun rows must yield no parameter object, and the rows of the other
        // classes must yield one.
        const bool ownParams = row->PropsClass != "ShotGun" && row->PropsClass != "MonsterGun";
        EXPECT_EQ(row->GetParam() != nullptr, ownParams) << id;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace
