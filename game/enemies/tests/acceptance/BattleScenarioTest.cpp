// The battle as a mission plays it, headless on the controlled clock, with the bundled
// tables and templates, the AI battle scene and the camera rig. The harness plays the
// mission's part: the wave start, the spawns with their move points and born walk, a
// screen arrow per unit and the shooting limiter's tick every frame.
//
// The hero, spawned from its row through the hero factory, walks two points and runs
// into cover A. The wave holds two gunmen, a helmeted gunman and a shield bearer, each
// spawned from its row. They walk in, take their fighting groups and shoot the hero, who
// peeks over its cover, under the limiter. A recorded touch timeline then drives the
// hero's aim and fire at what lies under the crosshair: the gunmen die; head shots on the
// helmeted gunman meet its helmet until the helmet is shot off, then the head; bullets
// stop on the bearer's shield until the hero's grenade breaks it, then the bearer dies.
// Every unit, its parts included, is parked after its delay, no unit is registered any
// more, and a new spawn of the gunman row reuses a parked unit. The whole run stays
// within 120 s of game time and logs no error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/script/HotfixSlots.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BattleTouchCanvas.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHelmet.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterShield.h"
#include "game/enemies/MonsterShieldHuman.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemies/tests/AiFightProbes.h"
#include "game/enemies/tests/OnScreenReporter.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/MobileOperator.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/objects/SceneCover.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/weapons/explosives/GrenadesMgr.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using ai_fight::BurstWatch;
using ai_fight::Flat;
using ai_fight::Group;
using ai_fight::HurtCount;
using ai_fight::InState;
using engine::Vector3;

constexpr int32_t GunmanRow = 1;     // 持枪匪徒
constexpr int32_t HelmetedRow = 20;  // 戴头盔的持枪匪徒, son row 21 (the helmet)
constexpr int32_t BearerRow = 22;    // 持盾匪徒, son row 23 (the shield)
constexpr int32_t Rifle = 1;
constexpr int32_t FragItem = 30001;
constexpr int32_t MissionId = 1;
constexpr float GameTimeLimit = 120.0f;
// More than the hero's grenade deals (its factor 5 times the hero's attack of 150).
constexpr int64_t BearerHp = 1200;
constexpr int64_t HelmetHp = 300;
constexpr const char* TouchesFile = "game/enemies/tests/acceptance/battle-scenario-touches.json";

// The wave's units, in spawn order.
const std::vector<std::string> Roles{"gunman0", "gunman1", "helmeted", "bearer"};

// One recorded stroke of the touch timeline.
struct Stroke {
    std::string target;
    float delay = 0;
    engine::Vector2 at;
    float hold = 0;
};

bool ReadStrokes(std::vector<Stroke>& strokes, std::string& error) {
    std::ifstream in(TouchesFile);
    if (!in) {
        error = std::string("cannot open ") + TouchesFile;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("strokes") || !doc["strokes"].is_array()) {
        error = "the touch timeline is not a list of strokes";
        return false;
    }
    for (const nlohmann::json& s : doc["strokes"]) {
        Stroke stroke;
        stroke.target = s.value("target", "");
        stroke.delay = s.value("delay", 0.0f);
        stroke.at = {s.value("x", 0.0f), s.value("y", 0.0f)};
        stroke.hold = s.value("hold", 0.0f);
        strokes.push_back(stroke);
    }
    return !strokes.empty();
}

// The ordered trace of the battle: each event once, at its first occurrence.
class Trace {
public:
    void Once(const std::string& event) {
        if (seen_.insert(event).second) events_.push_back(event);
    }
    bool Has(const std::string& event) const { return seen_.contains(event); }
    const std::vector<std::string>& Events() const { return events_; }
    // Every event of a step comes after every event of the steps before it.
    ::testing::AssertionResult InSteps(const std::vector<std::vector<std::string>>& steps) const {
        std::ptrdiff_t last = -1;
        for (const std::vector<std::string>& step : steps) {
            std::ptrdiff_t first = static_cast<std::ptrdiff_t>(events_.size()), end = -1;
            for (const std::string& e : step) {
                const auto it = std::find(events_.begin(), events_.end(), e);
                if (it == events_.end()) return ::testing::AssertionFailure() << "missing \"" << e << "\"" << Dump();
                first = std::min(first, it - events_.begin());
                end = std::max(end, it - events_.begin());
            }
            if (first <= last)
                return ::testing::AssertionFailure() << "\"" << events_[first] << "\" came too early" << Dump();
            last = end;
        }
        return ::testing::AssertionSuccess();
    }
    std::string Dump() const {
        std::string s = "\ntrace:";
        for (const std::string& e : events_) s += "\n  " + e;
        return s;
    }

private:
    std::set<std::string> seen_;
    std::vector<std::string> events_;
};

// Watches the hits a unit takes and the bullets its shield stops.
class HitWatch : public FightTriggerBase {
public:
    HitWatch(Trace* trace, std::string role, Creature* hero) : trace_(trace), role_(std::move(role)), hero_(hero) {}
    void AfterHitMe(Creature* attacker, const Vector3&, DamageParam* d, EDamageType type) override {
        if (attacker != hero_.Get()) return;
        if (type == EDamageType::Bullet) {
            ++bulletHits;
            trace_->Once("bullet hits " + role_);
            if (d && d->HitHead) {
                ++headHits;
                trace_->Once("head hit on " + role_);
            }
        }
    }
    void OnShieldHit(Creature* attack) override {
        if (attack != hero_.Get()) return;
        ++shieldHits;
        trace_->Once("bullet stops on " + role_);
    }
    int bulletHits = 0;
    int headHits = 0;
    int shieldHits = 0;

private:
    Trace* trace_;
    std::string role_;
    engine::Ref<Creature> hero_;
};

// A unit or a part of the wave, followed to its parking.
struct Tracked {
    std::string role;
    engine::Ref<MonsterBase> unit;
    HitWatch* watch = nullptr;
    float diedAt = -1;
    // When its parking is due, as the unit set it while dying.
    float dueAt = -1;
    float parkedAt = -1;
};

class BattleScenario : public ai_fight::AiFightTest {
protected:
    ~BattleScenario() override {
        MonsterFactory::ClearAll();
        hp::RemoveAllPatches();
        MissionAutoPlayMgr::AutoPlay = false;
        MissionAutoPlayMgr::LogicAutoPlay = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }

    HitWatch* Watch(const std::string& role, MonsterBase* unit, Character* hero) {
        watches.push_back(std::make_unique<HitWatch>(&trace, role, hero));
        unit->BuffMgr()->GetFightTriggers().Add(watches.back().get());
        return watches.back().get();
    }

    Trace trace;
    std::vector<std::unique_ptr<HitWatch>> watches;
};

TEST_F(BattleScenario, CoverWaveTouchFightHelmetShieldParkedAndReused) {
    // The kit's hero profile (no hero record, nothing worn) makes the hero spawn log its
    // own known errors; the battle after it must log none.
    auto spawnLog = std::make_unique<engine::LogCapture>();
    std::vector<Stroke> strokes;
    std::string error;
    ASSERT_TRUE(ReadStrokes(strokes, error)) << error;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    const float startTime = engine::Time::GameTime();

    // ---- The mission and its scene ----
    AiBattleScene scene;
    ASSERT_NE(scene.BakeNavMesh(), nullptr);
    Mission* mission = kit.StartMission({.id = MissionId});
    ASSERT_NE(mission, nullptr);
    // The tutorial's head-only aim markers of mission 1's first wave stay out of this fight.
    ASSERT_TRUE(hp::InstallPatch("GuideMgr.CheckShowGuideAim", [](hp::Call& call) { call.SetVoidResult(); }));
    engine::GameObject* missionRoot = mission->GetGameObject();
    // Auto-play's cover and touch behaviours with the strokes doing the shooting: its
    // auto-attack is kept out.
    MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = true;
    ASSERT_TRUE(hp::InstallPatch("MissionAutoAttackMgr.Update", [](hp::Call& call) { call.SetVoidResult(); }));
    Operator::CurOperator = EOperator::Mobile;
    MonsterHitRateCenterMgr* limiter = mission->MonsterHitRateCenterMgr();

    // ---- The hero: from its row, armed; it walks two points and runs into cover A ----
    Character* hero = kit.SpawnCharacter(
        {.name = "Hero", .position = HeroCoverScene::HeroStart, .hp = 100000, .attack = 150});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    trace.Once("hero spawned");
    for (const engine::LogMessage& m : spawnLog->Messages()) {
        if (m.type != engine::LogType::Error) continue;
        EXPECT_TRUE(m.text.find("GetHeroInfoById Error, no heroid:") == 0 || m.text == "玩家进入战斗没有装备枪械！！" ||
                    m.text == "玩家最大生命值为0?")
            << "the hero's spawn: " << m.text;
    }
    spawnLog.reset();
    // A UI root for the views the hero's hits open (its screen numbers, the head-shot kill
    // mark), and the battle canvas the enemies' bars and icons go on (no HUD root yet).
    TestUiRoot::Make();
    engine::GameObject* hudCanvas = engine::GameObject::Create("Hud");
    hudCanvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    XUI_Manager::MissionCanvasList[XUI_MissionLayer::Hud] = hudCanvas->GetTransform();
    engine::LogCapture log;
    SceneCover* coverA = scene.covers.a.cover;
    const Vector3 standAt = scene.covers.a.StandPos(false);
    // High behind the cover, so that the aim rays pass over the hero and the cover.
    CameraRigFixture rig(standAt + Vector3{0.6f, 2.6f, -3.0f});
    BattleTouchCanvas ui;
    ASSERT_TRUE(kit.PlaceCrosshair());
    AimTarget::AimRadius(0);
    hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}});
    for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
    ASSERT_TRUE(hero->GunMgr()->GetMasterGun());
    Gun* rifle = hero->GunMgr()->GetMasterGun();
    // The touch input on the mission's root. The rig is not turned by it: the test stands
    // the view on each stroke's target, as the player's swipes would.
    missionRoot->AddComponent<MobileOperator>();

    hero->ActionController()->ClearMoveToPos();
    scene.MakeCurrentWave();
    hero->OnWaveStart(HeroCoverScene::CoverWaveId);
    limiter->Reset();
    const std::vector<Vector3> points{{4.0f, 0, 5.0f}, {2.4f, 0, 6.6f}};
    int walked = 0, entered = 0;
    hero->AutoMovedMgr()->StartAutoMove(points, [&] {
        ++walked;
        hero->MoveToTargetCover(HeroCoverScene::CoverWaveId, coverA, ENTER_COVER_TYPE::RUN_COVER, [&] { ++entered; });
    });
    ASSERT_TRUE(StepUntil(25.0f, [&] { return hero->CurrCover() == coverA && entered > 0; }))
        << "the hero never reached its cover";
    EXPECT_EQ(walked, 1);
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::InCover));
    trace.Once("hero in cover");

    // ---- The wave: two gunmen, a helmeted gunman and a shield bearer, each with its arrow ----
    HurtCount hurts;
    BurstWatch bursts;
    // A fourth born path and fighting group beside the scene's three.
    const Vector3 fourthBorn{2.0f, 0, 24.0f};
    auto fourthBorns = std::make_shared<RegionGroupList>();
    fourthBorns->push_back(Group("Born3a", {2.0f, 0, 21.0f}));
    fourthBorns->push_back(Group("Born3b", {2.0f, 0, 19.0f}));
    const RegionGroupListPtr fourthBornList = fourthBorns;
    auto fights = std::make_shared<RegionGroupList>(*scene.fight);
    fights->push_back(Group("Fight3", {-2.0f, 0, 17.5f}));
    scene.fight = fights;
    const int32_t rows[] = {GunmanRow, GunmanRow, HelmetedRow, BearerRow};
    std::map<std::string, Tracked> tracked;
    for (size_t i = 0; i < Roles.size(); ++i) {
        const std::string role = Roles[i];
        tracked[role].role = role;
        auto answered = [&, role](MonsterBase* unit) {
            if (!unit) return;
            tracked[role].unit = unit;
            unit->GetGameObject()->SetName(role);
            if (InState(unit, EMonsterActionState::Born)) trace.Once("born " + role);
            tracked[role].watch = Watch(role, unit, hero);
            OnScreenReporter::Attach(unit);
        };
        if (i < static_cast<size_t>(AiBattleScene::BornCount)) {
            scene.Spawn(rows[i], static_cast<int32_t>(i), answered);
        } else {
            RegionGroupListPtr fight = scene.fight, out = scene.out;
            MonsterFactory::CreateMonster(rows[i], ::TeamType::Monster, 1, MonsterIntensity::Normal, fourthBorn,
                                          nullptr, false, [=](MonsterBase* unit) {
                                              if (unit && unit->AiMgr()) {
                                                  unit->AiMgr()->SetMovePoints(fourthBornList, fight, out, false);
                                                  unit->AiMgr()->SetAIParam(unit->Deploy());
                                                  unit->AiMgr()->StartBorn();
                                              }
                                              answered(unit);
                                          });
        }
    }
    ASSERT_TRUE(StepUntil(
        5.0f,
        [&] {
            return std::all_of(Roles.begin(), Roles.end(), [&](const std::string& r) { return tracked[r].unit.Get(); });
        },
        [&] { limiter->Update(); }))
        << "the spawns were never answered";
    auto* helmeted = dynamic_cast<MonsterHuman*>(tracked["helmeted"].unit.Get());
    auto* bearer = dynamic_cast<MonsterShieldHuman*>(tracked["bearer"].unit.Get());
    ASSERT_TRUE(helmeted && bearer) << "the rows' classes";
    for (const char* role : {"gunman0", "gunman1"})
        ASSERT_NE(dynamic_cast<MonsterHuman*>(tracked[role].unit.Get()), nullptr) << role;

    // The parts, once their fathers carry them.
    auto partOf = [](MonsterBase* father) -> MonsterBase* {
        return father->SonMonster.empty() ? nullptr : father->SonMonster[0].Get();
    };
    auto watchParts = [&] {
        for (auto [father, role] : {std::pair<MonsterBase*, const char*>{helmeted, "helmet"}, {bearer, "shield"}}) {
            Tracked& part = tracked[role];
            if (part.unit.Get()) continue;
            MonsterBase* son = partOf(father);
            if (!son || son->FatherMonster.Get() != father) continue;
            part.role = role;
            part.unit = son;
            son->GetGameObject()->SetName(role);
            part.watch = Watch(role, son, hero);
            trace.Once(std::string("sons attached to ") + (father == helmeted ? "helmeted" : "bearer"));
        }
    };
    ASSERT_TRUE(StepUntil(
        5.0f, [&] { return tracked["helmet"].unit.Get() && tracked["shield"].unit.Get(); },
        [&] {
            limiter->Update();
            watchParts();
        }))
        << "the parts were never attached";
    auto* helmet = dynamic_cast<MonsterHelmet*>(tracked["helmet"].unit.Get());
    auto* shield = dynamic_cast<MonsterShield*>(tracked["shield"].unit.Get());
    ASSERT_TRUE(helmet && shield) << "the son rows' classes";
    EXPECT_EQ(helmet->Deploy()->id, 21);
    EXPECT_EQ(shield->Deploy()->id, 23);
    EXPECT_TRUE(shield->GetGameObject()->CompareTag(MonsterShield::Tag));
    for (engine::Collider* head : helmeted->HeadColliders()) EXPECT_FALSE(head->Enabled()) << "under the helmet";
    // The helmet takes a few shots before it falls, so that several head shots meet it.
    helmet->AttrMgr()->ResetMaxHp(HelmetHp);
    helmet->AttrMgr()->SetHp(HelmetHp);
    // The bearer survives the blast that breaks its shield (the bundled row has a level-1
    // unit's few points), so that bullets then reach it.
    bearer->AttrMgr()->ResetMaxHp(BearerHp);
    bearer->AttrMgr()->SetHp(BearerHp);

    const Vector3 bornEnd[] = {scene.born[0].back()->PosGroup.back()->GetTransform()->Position(),
                               scene.born[1].back()->PosGroup.back()->GetTransform()->Position(),
                               scene.born[2].back()->PosGroup.back()->GetTransform()->Position(),
                               (*fourthBornList).back()->PosGroup.back()->GetTransform()->Position()};
    // Every frame from now on: the limiter, the AI states, the deaths and the parkings.
    const std::vector<std::string> all{"gunman0", "gunman1", "helmeted", "bearer", "helmet", "shield"};
    auto watch = [&] {
        limiter->Update();
        for (size_t i = 0; i < Roles.size(); ++i) {
            MonsterBase* unit = tracked[Roles[i]].unit.Get();
            if (!unit || unit->InDie()) continue;
            if (Flat(unit->GetTransform()->Position(), bornEnd[i]) <= 0.6f) trace.Once("walked in " + Roles[i]);
            if (InState(unit, EMonsterActionState::Random)) trace.Once("random " + Roles[i]);
        }
        for (const std::string& role : all) {
            Tracked& t = tracked[role];
            MonsterBase* unit = t.unit.Get();
            if (!unit) continue;
            if (t.diedAt < 0 && unit->InDie()) {
                t.diedAt = engine::Time::GameTime();
                trace.Once("dies " + role);
            }
            if (t.diedAt >= 0 && t.parkedAt < 0 && unit->DieDestroyTime() > 0) t.dueAt = unit->DieDestroyTime();
            if (t.diedAt >= 0 && t.parkedAt < 0 && unit->InCache) {
                t.parkedAt = engine::Time::GameTime();
                trace.Once("parked " + role);
            }
        }
        if (BurstWatch::bursts > 0) trace.Once("gunmen shoot");
        if (HurtCount::count > 0) trace.Once("hero hit");
    };

    // ---- The fight: the hero peeks over its cover, aiming, and is shot at ----
    // The bearer may hit the hero before the gunmen's first burst (both come from the wave's
    // fire phases): the fight has come once both happened.
    Operator::SetAiming(hero, true);
    EXPECT_TRUE(StepUntil(
        60.0f,
        [&] {
            return HurtCount::count > 0 && BurstWatch::bursts > 0 &&
                   std::all_of(Roles.begin(), Roles.end(),
                               [&](const std::string& r) { return trace.Has("random " + r); });
        },
        watch))
        << "the wave never came to fight the hero" << trace.Dump();
    EXPECT_GT(BurstWatch::bursts, 0);
    EXPECT_EQ(BurstWatch::banned, 0) << "a burst started from a banned unit or in a blocked phase";
    Operator::SetAiming(hero, false);
    kit.Step(5);

    // ---- The touch timeline: each stroke aims and fires at its target ----
    // The view (the rig) stands on the stroke's target; the finger does the rest.
    auto aimPoint = [&](const std::string& target) -> Vector3 {
        if (target == "helmeted") {
            const std::vector<engine::Collider*> heads = helmeted->HeadColliders();
            if (!heads.empty()) return heads[0]->WorldCenter();
        }
        MonsterBase* unit = tracked[target == "shield" ? "bearer" : target].unit.Get();
        return unit->Center();
    };
    auto done = [&](const std::string& target) {
        if (target == "shield") return false;
        return tracked[target].unit->InDie();
    };
    int thrown = 0;
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(stroke.target);
        ASSERT_TRUE(tracked.contains(stroke.target == "shield" ? "bearer" : stroke.target));
        auto look = [&] {
            watch();
            watchParts();
            if (!done(stroke.target)) rig.camera->GetTransform()->LookAt(aimPoint(stroke.target));
        };
        StepUntil(
            stroke.delay, [] { return false; }, look);
        engine::Input::Timeline().Next().TouchBegin(0, stroke.at);
        StepUntil(
            stroke.hold, [&] { return done(stroke.target); },
            [&] {
                look();
                if (hero->StateMgr()->Has(EChrState::Aiming)) trace.Once("touch aims");
                if (rifle->InFire()) trace.Once("touch fires");
            });
        engine::Input::Timeline().Next().TouchEnd(0);
        kit.Step();
        watch();
        if (stroke.target == "shield") {
            EXPECT_GT(tracked["shield"].watch->shieldHits, 0) << "the bullets met the shield";
            EXPECT_EQ(tracked["bearer"].watch->bulletHits, 0) << "no bullet passed the shield";
            EXPECT_FALSE(shield->InDie()) << "bullets never break the shield";
            // The hero's grenade breaks it.
            ASSERT_TRUE(StepUntil(
                20.0f, [&] { return shield->InDie() || thrown >= 3; },
                [&] {
                    look();
                    if (hero->GrenadesMgr()->ThrowingData().empty() && !shield->InDie() && thrown < 3) {
                        hero->ThrowGrenades(FragItem, bearer->GetTransform()->Position(), nullptr);
                        ++thrown;
                        trace.Once("grenade thrown");
                    }
                }));
            StepUntil(
                8.0f, [&] { return shield->InDie(); }, look);
            ASSERT_TRUE(shield->InDie()) << "the grenades never broke the shield";
            EXPECT_FALSE(bearer->InDie()) << "the blast left the bearer standing";
        } else {
            EXPECT_TRUE(done(stroke.target)) << "the stroke's target lives on";
        }
    }

    // ---- Every unit and part parked after its delay; nothing registered ----
    ASSERT_TRUE(StepUntil(
        15.0f,
        [&] {
            return std::all_of(all.begin(), all.end(), [&](const std::string& r) { return tracked[r].parkedAt >= 0; });
        },
        watch))
        << trace.Dump();
    for (const std::string& role : all) {
        SCOPED_TRACE(role);
        const Tracked& t = tracked[role];
        const MonsterBase* unit = t.unit.Get();
        ASSERT_TRUE(unit);
        EXPECT_GT(t.dueAt, t.diedAt) << "a parking delay was set";
        EXPECT_NEAR(t.parkedAt, t.dueAt, 0.05f)
            << "parked when its delay ran out, " << t.parkedAt - t.diedAt << " s after its death";
        EXPECT_TRUE(MonsterFactory::CachePool().contains(unit->Deploy()->id));
        EXPECT_EQ(unit->FatherMonster.Get(), nullptr);
    }
    EXPECT_EQ(MonsterBase::EntitySet.Count(), 0) << "no unit registered";
    trace.Once("registry empty");

    // The helmet and the shield, seen through the hits.
    EXPECT_GT(tracked["helmet"].watch->bulletHits, 1) << "shots at the head met the helmet";
    EXPECT_GT(tracked["helmeted"].watch->headHits, 0) << "and then the head";
    EXPECT_GT(tracked["bearer"].watch->bulletHits, 0) << "bullets reached the bearer without its shield";

    // ---- A new spawn of the gunman row reuses a parked unit ----
    engine::Ref<MonsterBase> again;
    scene.Spawn(GunmanRow, 0, [&](MonsterBase* unit) { again = unit; });
    ASSERT_TRUE(again.Get()) << "a parked unit answers inside the call";
    EXPECT_TRUE(again.Get() == tracked["gunman0"].unit.Get() || again.Get() == tracked["gunman1"].unit.Get());
    EXPECT_FALSE(again->InCache);
    EXPECT_TRUE(InState(again.Get(), EMonsterActionState::Born));
    trace.Once("a parked gunman reused");

    // ---- The trace, in order ----
    EXPECT_TRUE(trace.InSteps({
        {"hero spawned"},
        {"hero in cover"},
        {"born gunman0", "born gunman1", "born helmeted", "born bearer", "sons attached to helmeted",
         "sons attached to bearer"},
        {"walked in gunman0", "walked in gunman1", "walked in helmeted", "walked in bearer", "random gunman0",
         "random gunman1", "random helmeted", "random bearer", "gunmen shoot", "hero hit"},
        {"touch aims", "touch fires"},
        {"bullet hits gunman0"},
        {"dies gunman0"},
        {"bullet hits gunman1"},
        {"dies gunman1"},
        {"bullet hits helmet"},
        {"dies helmet"},
        {"head hit on helmeted"},
        {"dies helmeted"},
        {"bullet stops on shield"},
        {"grenade thrown"},
        {"dies shield"},
        {"bullet hits bearer"},
        {"dies bearer"},
        {"registry empty"},
        {"a parked gunman reused"},
    }));
    // Each unit walks its born path in before it fights.
    for (const std::string& role : Roles)
        EXPECT_TRUE(trace.InSteps({{"born " + role}, {"walked in " + role}, {"random " + role}})) << role;
    EXPECT_FALSE(log.Contains("检测到卡死")) << "a unit was stuck on its way";
    // Each unit and part is parked after its death, and before the registry is found empty.
    for (const std::string& role : all)
        EXPECT_TRUE(trace.InSteps({{"dies " + role}, {"parked " + role}, {"registry empty"}})) << role;
    EXPECT_TRUE(tracked["helmeted"].watch->headHits > 0 && !trace.Has("head hit on helmet"));
    EXPECT_LE(engine::Time::GameTime() - startTime, GameTimeLimit) << "the battle took too long";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Assert), 0u);
    if (HasFailure())
        for (const engine::LogMessage& m : log.Messages())
            if (m.type != engine::LogType::Log) std::printf("log: %s\n", m.text.c_str());
}

}  // namespace
