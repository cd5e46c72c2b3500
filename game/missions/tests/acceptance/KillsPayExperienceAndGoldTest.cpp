// Mission 1 on auto-play through the scene flow: every kill of a wave pays the wave's share
// of battle experience at once (the level bar moves before the wave ends) and the last kill
// tops the wave up to its goal; the kill-gold buff the test gives the hero drops coins worth
// its share of the wave's gold; the wave's origin and alive counts follow its creations and
// deaths. Meanwhile more carriers than the buff pool keeps lose a one-second buff of one row
// in the same frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/Loader.h"
#include "game/buffs/BuffFactory.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/CreatureDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/testing/DropEntryCalls.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/ui/battle/UIBattleExp.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

// The bundled kill-gold buff (its share of the wave's gold per kill, in 3 to 5 coins) and
// a one-second buff of no effect (the roll's invincibility).
constexpr int32_t KillGoldBuff = 228;
constexpr int32_t OneSecondBuff = 4;

// Creations (with the count their row gives them in the wave: 0 for a unit the wave does
// not count), counted deaths and wave ends announced on the bus, in order.
struct Heard {
    static inline std::vector<std::pair<std::string, int32_t>> events;
    static void OnCreate(const EventArg& a) {
        MonsterBase* const* unit = std::any_cast<MonsterBase*>(&a);
        const int32_t counted = unit && *unit && (*unit)->Deploy() ? (*unit)->Deploy()->calcWaveCount : 0;
        events.emplace_back("create", counted);
    }
    // A unit that blows itself up dies with itself as its killer: no kill credit, no coins.
    static void OnDie(const EventArg& a) {
        MonsterBase* const* unit = std::any_cast<MonsterBase*>(&a);
        Creature* killer = unit && *unit ? (*unit)->HitMgr()->Killer() : nullptr;
        events.emplace_back("die", 1);
        if (killer && killer == GamePlayer::ActiveCharacter()) events.emplace_back("hero kill", 1);
    }
    static void OnWaveEnd(const EventArg&) { events.emplace_back("wave end", 0); }
};

class KillsPayExperienceAndGold : public MissionContentFixture {
protected:
    void SetUp() override {
        MissionContentFixture::SetUp();
        Heard::events.clear();
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &Heard::OnCreate);
        GameEventCenter::AddListener(GameEventName::MonsterDie, &Heard::OnDie);
        GameEventCenter::AddListener("WaveEnd", &Heard::OnWaveEnd);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &Heard::OnCreate);
        GameEventCenter::RemoveListener(GameEventName::MonsterDie, &Heard::OnDie);
        GameEventCenter::RemoveListener("WaveEnd", &Heard::OnWaveEnd);
        MissionAutoPlayMgr::StopAutoPlay();
        for (const engine::Ref<TestCreature>& c : carriers)
            if (TestCreature* alive = c.Get()) engine::Object::DestroyNow(alive->GetGameObject());
        MissionContentFixture::TearDown();
    }

    // A bare creature far from the fight that can carry buffs.
    TestCreature* Carrier(int i) {
        rows.push_back(std::make_unique<CreatureDeploy>());
        engine::GameObject* go = engine::GameObject::Create("Carrier" + std::to_string(i));
        go->GetTransform()->SetPosition({200.0f + static_cast<float>(i), -50, 200});
        auto* c = go->AddComponent<TestCreature>();
        c->SetTeamType(::TeamType::Other);
        c->GameEntity::SetDeploy(rows.back().get());
        c->AutoSetRuntimeId();
        c->FirstInit(false);
        c->InitAlways(false);
        c->AttrMgr()->ResetMaxHp(1000);
        c->AttrMgr()->SetHp(1000);
        carriers.emplace_back(c);
        return c;
    }

    size_t Coins() const {
        const auto& records = dropEntries.entered;
        return static_cast<size_t>(
            std::count_if(records.begin(), records.end(), [](const auto& d) { return d->Tid == 1; }));
    }
    static float LevelBar() {
        UIBattleExp* bar = XUI_Manager::GetInstance<UIBattleExp>();
        XUI_Image* proc = bar && bar->Bind() ? bar->Bind()->Proc.Get() : nullptr;
        return proc ? proc->FillAmount() : -1.0f;
    }

    std::vector<std::unique_ptr<CreatureDeploy>> rows;
    std::vector<engine::Ref<TestCreature>> carriers;
    DropEntryCalls dropEntries;  // the drop records entered
};

}  // namespace

TEST_F(KillsPayExperienceAndGold, AutoPlayedMissionOnePaysEachKill) {
    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    Mission* mission = nullptr;
    for (int i = 0; i < 900; ++i) {
        mission = Mission::ActiveMission();
        if (mission && Mission::InitFinish && MissionWaveMgr::WaveMgr()->StartedWave == 1 &&
            GamePlayer::ActiveCharacter())
            break;
        Step(1);
    }
    ASSERT_TRUE(mission && Mission::InitFinish) << "the mission never started";
    Creature* hero = GamePlayer::ActiveCharacter();
    ASSERT_TRUE(hero);
    hero->BuffMgr()->Add(KillGoldBuff, hero, 0, nullptr);
    ASSERT_TRUE(hero->BuffMgr()->HasBuffId(KillGoldBuff));
    MissionBattleLevelMgr* level = mission->BattleLevelMgr();
    MissionAutoPlayMgr::StartAutoPlay();

    // 22 carriers lose the one-second buff in one frame; the pool keeps 20 of them.
    for (int i = 0; i < 22; ++i) Carrier(i)->BuffMgr()->Add(OneSecondBuff, hero, 0, nullptr);
    bool poolChecked = false;
    const float poolAddedAt = engine::Time::GameTime();

    struct WaveSeen {
        int32_t origin = 0;
        int32_t share = 0;
        int kills = 0;
        int paidKills = 0;  // kills that raised the experience by exactly the share
        int barMoves = 0;   // kills before the wave's end that moved the level bar
        int32_t maxAlive = 0;
        bool aliveFollowed = true;
    };
    std::vector<WaveSeen> waves;
    int32_t lastWave = 0;
    size_t heardUpTo = 0;
    int32_t exp = level->CurExp;
    float bar = LevelBar();
    std::pair<int, float> barLate{0, 0.0f};  // deaths whose bar move is looked for next frame
    size_t coins = Coins();
    int coinKills = 0;
    int kills = 0;
    int heroKills = 0;
    int32_t alive = 0;
    for (int i = 0; i < 30 * 300 && mission->SucceededAt.empty(); ++i) {
        Step(1);
        if (!poolChecked && engine::Time::GameTime() - poolAddedAt >= 1.5f) {
            poolChecked = true;
            for (const engine::Ref<TestCreature>& c : carriers) {
                ASSERT_TRUE(c);
                EXPECT_FALSE(c->BuffMgr()->HasBuffId(OneSecondBuff));
            }
            EXPECT_EQ(BuffFactory::GetPool(OneSecondBuff).size(), 20u);
            EXPECT_EQ(BuffFactory::ParkedCount(), 0u);
        }
        MissionWaveRoot* cur = MissionWaveMgr::WaveMgr()->CurWave;
        if (!cur) continue;
        if (cur->WaveId != lastWave) {
            lastWave = cur->WaveId;
            waves.push_back({.origin = cur->GetCurOriginMonsterCount(), .share = cur->OneMonsterExp});
            alive = cur->GetCurAliveMonsterCount();
            heardUpTo = Heard::events.size();
            exp = level->CurExp;
            bar = LevelBar();
            continue;
        }
        WaveSeen& w = waves.back();
        // What the bus told this frame, against the wave's counts and the experience.
        // The bar reads the experience once a frame: a death later in the frame than the bar's
        // update (a bomber's blast) moves it in the next one.
        if (barLate.first > 0) {
            if (LevelBar() != barLate.second) w.barMoves += barLate.first;
            barLate = {0, 0.0f};
        }
        int creates = 0, deaths = 0, byHero = 0;
        bool ended = false;
        for (; heardUpTo < Heard::events.size(); ++heardUpTo) {
            const auto& [e, count] = Heard::events[heardUpTo];
            if (e == "create") creates += count;
            if (e == "die") deaths += count;
            if (e == "hero kill") byHero += count;
            ended = ended || e == "wave end";
        }
        const int32_t nowAlive = cur->GetCurAliveMonsterCount();
        if (!ended && nowAlive != alive + creates - deaths) w.aliveFollowed = false;
        alive = nowAlive;
        w.maxAlive = std::max(w.maxAlive, nowAlive);
        EXPECT_EQ(cur->GetCurOriginMonsterCount(), w.origin) << "wave " << cur->WaveId;
        if (deaths > 0) {
            w.kills += deaths;
            const bool last = cur->IsAllMonsterNumberDie();
            if (!last && level->CurExp - exp == deaths * w.share) w.paidKills += deaths;
            if (!last && !ended && LevelBar() != bar) w.barMoves += deaths;
            else if (!last && !ended) barLate = {deaths, bar};
            const size_t nowCoins = Coins();
            kills += deaths;
            heroKills += byHero;
            if (byHero > 0 && nowCoins >= coins + 3 * static_cast<size_t>(byHero)) coinKills += byHero;
            coins = nowCoins;
        }
        exp = level->CurExp;
        bar = LevelBar();
    }
    ASSERT_EQ(mission->SucceededAt, (std::vector<int32_t>{3})) << "auto-play wins the mission after wave 3";
    EXPECT_TRUE(poolChecked);

    ASSERT_EQ(waves.size(), 3u);
    for (size_t i = 0; i < waves.size(); ++i) {
        const WaveSeen& w = waves[i];
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        // Two groups of two and three slots, and the elite gunman; the rocket, suicide and C4
        // bandits; the medic.
        EXPECT_EQ(w.origin, (std::array<int32_t, 3>{6, 8, 6})[i]);
        EXPECT_EQ(w.kills, w.origin);
        EXPECT_GT(w.share, 0) << "the wave shares experience over its units";
        // Every kill but the wave's last pays exactly the share and moves the bar.
        EXPECT_EQ(w.paidKills, w.kills - 1);
        EXPECT_EQ(w.barMoves, w.kills - 1);
        EXPECT_TRUE(w.aliveFollowed) << "alive count = created - died";
        EXPECT_GT(w.maxAlive, 0);
    }
    // Every kill by the hero dropped coins (the buff's chance is 1); the bandits that blew
    // themselves up paid the wave's experience but no kill gold.
    EXPECT_EQ(kills, 20);
    EXPECT_GT(heroKills, 0);
    EXPECT_EQ(coinKills, heroKills);
}
