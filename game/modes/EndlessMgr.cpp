/*
 * Runs the endless mode from its first stage to the payout and keeps the day state in step with
 * the online rank lists. A stage number is mapped through the mission's round list to a wave and a
 * wall scene, and LoadWallScene swaps that scene in before its continuation goes on. Kills add to
 * Score and raise the day's best; OnMissionFinished pays items by stage and opens the end view.
 * Refresh syncs the time, files a finished day, draws a new one and claims a filed day's reward.
 * Seeded draws share one generator, so their order matters.
 */
#include "game/modes/EndlessMgr.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/SceneLoader.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavGraph.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/UiLoadingView.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/CRC32Utility.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UIBattleEndless.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/modes/UIEndlessRewardView.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

std::string Str(int64_t v) { return std::to_string(v); }

std::string Join(const std::vector<int32_t>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + Str(ids[i]);
    return text;
}

Mission* ActiveMission() { return Mission::ActiveMission(); }

// A mission without a config row counts as not endless, so callers need no null checks of their
// own.
bool InEndlessMission() {
    Mission* mission = ActiveMission();
    const MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row && row->SceneType == ESceneType::Endless;
}

// The hero's gun of the master slot, or null.
Gun* HeroMasterGun() {
    // The cast gives null for a missing character as well as for one that is no IHuman, so both
    // end in a null gun.
    auto* human = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
    ::GunMgr* guns = human ? human->GunMgr() : nullptr;
    return guns ? guns->GetMasterGun() : nullptr;
}

// Today's date in the server's zone, as the rank lists name their days.
std::string TodayText() { return TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd"); }

// A rank list answer: an array of rank rows; null when it cannot be read.
std::optional<std::vector<RankListItemData>> ReadRows(const std::string& text) {
    // With exceptions switched off, text that is not JSON comes back as a discarded value instead
    // of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    std::vector<RankListItemData> rows;
    // A number member of another kind makes get throw, which rejects the entire list. A nick of
    // another kind is merely skipped, and a null or missing member keeps the row's default.
    try {
        for (const nlohmann::json& r : j) {
            if (!r.is_object()) return std::nullopt;
            RankListItemData row;
            if (auto it = r.find("nick"); it != r.end() && it->is_string()) row.nick = it->get<std::string>();
            if (auto it = r.find("face"); it != r.end() && !it->is_null()) row.face = it->get<int32_t>();
            if (auto it = r.find("score"); it != r.end() && !it->is_null()) row.score = it->get<int64_t>();
            if (auto it = r.find("rank"); it != r.end() && !it->is_null()) row.rank = it->get<int32_t>();
            if (auto it = r.find("tm"); it != r.end() && !it->is_null()) row.tm = it->get<int32_t>();
            rows.push_back(std::move(row));
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return rows;
}

}  // namespace

EndlessMgr::EndlessMgr(Mission* mission) : _mission(mission) { currentEndlessWave = GetEndlessWave(1); }

// ---- The run ----

std::vector<int32_t> EndlessMgr::GetRoundList() {
    // Shuffles the round ids with the week number as seed, so all runs started in one week get the
    // same order from the same table. A DebugRandomSeed of 1 or more gives plain table order
    // instead.
    HOTFIX_STATIC(EndlessMgr, GetRoundList);
    const int32_t day = GetMissionWeekNo();
    std::vector<int32_t> ids;
    for (const EndlessRoundDeploy* row : TableMgr::GetTable<EndlessRoundDeploy>())
        if (row) ids.push_back(row->id);
    if (DebugRandomSeed >= 1) return ids;
    engine::Random::InitState(day);
    std::vector<int32_t> order;
    // Draws without putting back, so each id appears once. With ids 1, 2, 3 and draws 2, 0, 0 the
    // order becomes 3, 1, 2. The upper bound shrinks with the list and has to stay exclusive for
    // the index to be valid.
    while (!ids.empty()) {
        const int32_t at = engine::Random::Range(0, static_cast<int32_t>(ids.size()));
        order.push_back(ids[at]);
        ids.erase(ids.begin() + at);
    }
    return order;
}

// Takes the week in which the mission started, so the value stays the same when a run goes on into
// the next week. GetSvrWeekNo follows the clock instead.
int32_t EndlessMgr::GetMissionWeekNo() {
    HOTFIX_STATIC(EndlessMgr, GetMissionWeekNo);
    return TimeUtility::GetWeekNo(MissionDataMgr::Data().StartTime);
}

int32_t EndlessMgr::GetSvrWeekNo() {
    HOTFIX_STATIC(EndlessMgr, GetSvrWeekNo);
    return TimeUtility::GetWeekNo(TimeUtility::ServerTimeStamp());
}

// Lays the waves of all rounds end to end and picks one by stage number, starting over after the
// last. With rounds of 5 and 3 waves there are 8 pairs: stage 6 takes the first wave of the second
// round and stage 9 is back at the first pair. The returned stageId is not wrapped, so it stays 9;
// a stage below 1 counts as 1.
EndlessWave EndlessMgr::GetEndlessWave(int32_t stage) {
    HOTFIX(EndlessMgr, GetEndlessWave, stage);
    const int32_t s = stage < 2 ? 1 : stage;
    const std::vector<int32_t> rounds = MissionDataMgr::Data().RoundList.value_or(std::vector<int32_t>{});
    std::vector<std::pair<EndlessRoundDeploy*, int32_t>> pairs;
    // An id without a table row adds no pairs, which moves the later rounds forward instead of
    // leaving a gap.
    for (int32_t id : rounds)
        if (EndlessRoundDeploy* row = TableMgr::GetDeploy<EndlessRoundDeploy>(id))
            for (int32_t wave : row->nodeList) pairs.push_back({row, wave});
    EndlessWave wave;
    wave.stageId = s;
    if (pairs.empty()) {
        // No stage can be mapped: no round and no wave (a wave id of 0 starts nothing).
        Dbg::Log("waveid:" + Str(s) + " MissionDataMgr.Data.RoundList:" + Join(rounds));
        Dbg::Log("MissionDataMgr.Data.RoundList.length:" + Str(static_cast<int64_t>(rounds.size())));
        return wave;
    }
    const auto& [row, waveId] = pairs[static_cast<size_t>((s - 1) % static_cast<int32_t>(pairs.size()))];
    wave.deploy = row;
    wave.waveId = waveId;
    return wave;
}

// Starts a run at stage 1 with no points. Unlike SwitchStage it resets Score, so it must not be
// used to move on within a run.
void EndlessMgr::EnterStage() {
    HOTFIX(EndlessMgr, EnterStage);
    Score = 0;
    currentEndlessWave = GetEndlessWave(1);
    Dbg::Log("stage " + Str(currentEndlessWave.stageId) + " wave:" + Str(currentEndlessWave.waveId));
    if (currentEndlessWave.waveId != 0)
        if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr()) waves->StartWave(currentEndlessWave.waveId, true);
    const int64_t best = endlessData()->maxScore;
    // The best score is captured by value, so kills during the 0.1 s delay cannot change the
    // number shown. A day without a score shows no tip.
    if (best >= 1)
        engine::Tweens::DelayedCall(0.1f, [best] {
            UiPanelTips::Show(
                engine::Format(G::R("今日最佳第{0}分，本局游戏从第1关开始"), XUI_Utility::TransNumTo_K_M(best)));
        });
}

// Jumps to a stage and keeps the Score earned so far. The wall scene is not touched here; that is
// the work of StartEndlessWave.
void EndlessMgr::SwitchStage(int32_t stage, bool debugStart) {
    HOTFIX(EndlessMgr, SwitchStage, stage, debugStart);
    currentEndlessWave = GetEndlessWave(stage);
    Dbg::Log("stage " + Str(currentEndlessWave.stageId) + " wave:" + Str(currentEndlessWave.waveId));
    // The field is cleared before the new wave starts, as clearing it afterwards could also remove
    // monsters that the wave has already put there.
    MonsterFactory::DestroyAllMonster();
    if (currentEndlessWave.waveId != 0)
        if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr()) waves->StartWave(currentEndlessWave.waveId, debugStart);
}

void EndlessMgr::StartEndlessWave(std::function<void()> continuation) {
    HOTFIX(EndlessMgr, StartEndlessWave, continuation);
    LoadWallScene(std::move(continuation));
}

void EndlessMgr::LoadWallScene(std::function<void()> continuation) {
    HOTFIX(EndlessMgr, LoadWallScene, continuation);
    // After OnDestroy there is no mission to run the routine on. The continuation is called at
    // once, so that a caller waiting for it does not hang.
    if (!_mission) {
        if (continuation) continuation();
        return;
    }
    engine::Routines::Start(*_mission, DoLoadWallScene(std::move(continuation)));
}

// Swaps the wall scene for the current round: cover the screen, drop the old scene, load the new
// one, then its path graph. Each early exit still calls the continuation, as the run goes on from
// there.
engine::Routine EndlessMgr::DoLoadWallScene(std::function<void()> continuation) {
    HOTFIX_ROUTINE(EndlessMgr, DoLoadWallScene, continuation);
    if (!InEndlessMission() || !currentEndlessWave.deploy) {
        if (continuation) continuation();
        co_return;
    }
    const EndlessRoundDeploy* round = currentEndlessWave.deploy;
    const std::string scenePath = round->ScenePath;
    // Cuts the folder and the extension off, as scenes are looked up by bare name:
    // "a/b/Wall.unity" becomes "Wall". A path without a slash is taken from its start.
    std::string sceneName = scenePath.substr(
        scenePath.find_last_of('/') == std::string::npos ? 0 : scenePath.find_last_of('/') + 1);
    if (const size_t dot = sceneName.find_last_of('.'); dot != std::string::npos) sceneName.resize(dot);

    // The first load has no earlier scene, so it shows no loading view and unloads nothing.
    if (!_lastSceneName.empty()) {
        engine::Scene* old = engine::Scenes::ByName(_lastSceneName);
        // Stages of one round share a scene, so there is nothing to swap while it is still loaded.
        // The name is static and can outlive the scene it refers to, hence the check that the
        // scene is really there.
        if (_lastSceneName == sceneName && old && old->IsLoaded()) {
            if (continuation) continuation();
            co_return;
        }
        engine::Routine loading = ShowLoading();
        co_await loading;
        // Looked up again because frames have passed during the wait, and the pointer from before
        // may no longer be valid.
        old = engine::Scenes::ByName(_lastSceneName);
        if (old && old->IsLoaded()) engine::SceneLoader::UnloadAsync(old);
        _lastSceneName.clear();
    }
    // Additive loading leaves the other scenes in place; only the wall scene is exchanged.
    engine::Routine load = AssetBundles::AssetBundleManager::LoadLevelAsync(scenePath, engine::LoadMode::Additive,
                                                                            nullptr);
    co_await load;
    Dbg::Log("load wall " + sceneName + " ok");
    engine::Routine graph = LoadAStar(round->aStarPath);
    co_await graph;
    ResourcesDatabase::ManualGC(0);
    // Recorded once the load is over, so that the next call knows which scene to compare with and
    // unload.
    _lastSceneName = sceneName;
    if (engine::Scene* scene = engine::Scenes::ByName(sceneName)) {
        engine::Scenes::SetActive(scene);
        for (engine::GameObject* root : scene->Roots())
            if (root && root->Name() == "RegionRoot") {
                engine::Object::Destroy(root);
                break;
            }
    }
    // Add-on picks are dropped with the old scene. The next request draws anew, and gets the same
    // row as long as its wave, stage, week and candidates are unchanged.
    _endlessAddonCache.clear();
    CloseLoading();
    if (continuation) continuation();
}

// Opens the loading view and waits until it has been reported as shown. The flag is set even when
// no view came back, otherwise the wait would never end.
engine::Routine EndlessMgr::ShowLoading() {
    HOTFIX_ROUTINE(EndlessMgr, ShowLoading);
    _loadingShown = false;
    XUI_Manager::Show(UiMissionLoadingView::StaticType(), [this](XUI_Instance* shown) {
        UiLoadingView* view = shown ? shown->As<UiLoadingView>() : nullptr;
        _loadingView = view;
        if (view) view->Process(0.0f);
        _loadingShown = true;
    });
    while (!_loadingShown) co_await engine::NextFrame();
    // One more frame gives the view a chance to be drawn before the heavy scene work begins.
    co_await engine::NextFrame();
}

// Moves the progress to its end and forgets the view. Without a view, as on the first load, this
// changes nothing, so it can be called after each swap.
void EndlessMgr::CloseLoading() {
    HOTFIX(EndlessMgr, CloseLoading);
    if (UiLoadingView* view = _loadingView.Get()) view->Process(1.0f);
    _loadingView = nullptr;
}

engine::Routine EndlessMgr::LoadAStar(std::string path) {
    HOTFIX_ROUTINE(EndlessMgr, LoadAStar, path);
    // The graphs of the previous wall go first, even when the new path turns out to be empty; the
    // wave then runs without a graph.
    for (engine::NavGraph* graph : engine::GameObject::FindObjectsOfType<engine::NavGraph>(true))
        if (graph && graph->GetGameObject()) engine::Object::Destroy(graph->GetGameObject());
    if (path.empty()) {
        Dbg::LogError("初始化关卡寻路错误，找不到文件:" + path);
        co_return;
    }
    _aStarObject = nullptr;
    // Reset before the load is asked for. Were the callback to run right inside Load, a reset
    // after it would wipe the flag and the loop below would wait forever.
    _aStarDone = false;
    ResourcesDatabase::Load(path, [this, path](engine::AssetPtr asset) {
        engine::GameObject* instance = asset ? ResourcesDatabase::Instantiate(asset) : nullptr;
        _aStarObject = instance;
        if (!instance) Dbg::LogError("加载AStart失败：" + path);
        else if (engine::Transform* root = GameScene::Root()) instance->GetTransform()->SetParent(root, false);
        // A graph that fails still ends the wait: the wave goes on without one.
        _aStarDone = true;
    });
    while (!_aStarDone) co_await engine::NextFrame();
}

// Gives a seed from 1 to MaxRandomSeed that is the same for the same wave, stage and server week.
// Stage 7, wave 12 and week 2900 combine to 7 + 12,000 + 290,000,000 = 290,012,007, which seeds
// the draw. Unsigned arithmetic lets a large sum wrap around instead of overflowing. The call
// reseeds the shared generator, so a caller in the middle of its own draws loses its sequence.
int32_t EndlessMgr::GetCreateMonsterRandomSeed(int32_t waveId, int32_t stageId) {
    HOTFIX_STATIC(EndlessMgr, GetCreateMonsterRandomSeed, waveId, stageId);
    const uint32_t seed = static_cast<uint32_t>(stageId) + static_cast<uint32_t>(waveId) * 1000u +
                          static_cast<uint32_t>(GetSvrWeekNo()) * 100000u;
    engine::Random::InitState(static_cast<int32_t>(seed));
    const int32_t r = engine::Random::Range(0, MaxRandomSeed);
    Dbg::LogWarning("random wave:" + Str(waveId) + " seed:" + Str(r + 1));
    return r + 1;
}

// Picks the add-on for a block of five stages, so stages 1 to 5 share one row and 6 to 10 the
// next. The result is null when no row qualifies, and callers have to expect that.
const EndlessAddonDeploy* EndlessMgr::GetAddonDeploy() {
    HOTFIX_STATIC(EndlessMgr, GetAddonDeploy);
    Mission* mission = ActiveMission();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    int32_t w = waves && waves->CurWave ? waves->CurWave->WaveId : 0;
    int32_t k = mission ? mission->EndlessMgr()->currentEndlessWave.stageId : 1;
    // Walks back to the first stage of the block and lowers the wave id by as many steps. Stage 8
    // with wave 12 becomes stage 6 with wave 10; stage 5 needs four steps, the most there can be,
    // to reach stage 1.
    for (int i = 0; i < 5; ++i)
        if (k % 5 != 1) {
            --k;
            --w;
        }
    // Answered before any seeding, so repeated questions within a block leave the shared generator
    // alone.
    if (auto it = _endlessAddonCache.find(k); it != _endlessAddonCache.end()) return it->second;
    engine::Random::InitState(GetCreateMonsterRandomSeed(w, k));
    _endlessAddonDeploys.clear();
    const int32_t missionId = mission && mission->MissionDeploy() ? mission->MissionDeploy()->id : 0;
    // On the very first entry into the mission, the opening block draws from the rows marked
    // firstShow alone.
    const bool firstOnly = k == 1 && PlayerDataMgr::GetMissionEnterCount(missionId) == 1;
    for (EndlessAddonDeploy* row : TableMgr::GetTable<EndlessAddonDeploy>())
        if (row && (!firstOnly || row->firstShow == 1)) _endlessAddonDeploys.push_back(row);
    if (_endlessAddonDeploys.empty()) {
        Dbg::LogError("endlessAddon stage:" + Str(k) + " no candidate add-on");
        // Nothing is cached here, so the next call builds the candidates and tries again.
        return nullptr;
    }
    EndlessAddonDeploy* row =
        _endlessAddonDeploys[engine::Random::Range(0, static_cast<int32_t>(_endlessAddonDeploys.size()))];
    Dbg::LogWarning("endlessAddon stage:" + Str(k) + " addon:" + Str(row->id));
    _endlessAddonCache[k] = row;
    return row;
}

// Turns a kill into points: full health times the score factor, the lucky gun factor and the lucky
// hero factor, cut to a whole number. Health 250 with factors 0.5, 2 and 1.5 gives 375. Without
// the config row all factors stay at 1.
void EndlessMgr::OnKillMonster(Creature* killed, DamageParam* param) {
    HOTFIX(EndlessMgr, OnKillMonster, killed, param);
    const EndlessCfgDeploy* cfg = TableMgr::GetDeploy<EndlessCfgDeploy>(1);
    const float scoreFactor = cfg ? cfg->scoreFactor : 1.0f;
    float gunFactor = 1.0f, heroFactor = 1.0f;
    ::EndlessData* day = endlessData();
    // The lucky bonuses belong to the endless street mission; a run entered through another one
    // scores without them.
    if (MissionDataMgr::Data().LastStreetMissionId == ENDLESS_STREET_MISSION_ID && cfg) {
        const Gun* gun = HeroMasterGun();
        // The day state holds the lucky gun as an item id, so the weapon's table id is translated
        // before the two are compared.
        if (gun && gun->Deploy && ItemDeploy::GetDropItemIdByTableId(EItemType::Gun, gun->Deploy->id) == day->gunId)
            gunFactor = cfg->luckyGunFactor;
        const auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
        if (hero && hero->Deploy() && hero->Deploy()->id == day->heroID) heroFactor = cfg->luckyHeroFactor;
    }
    const int64_t fullHp = killed ? killed->AttrMgr()->GetFullHp() : 0;
    float p = static_cast<float>(fullHp);
    // The factors are applied one by one in float. Another order or a wider type could round
    // differently and shift a truncated score by a point.
    p = p * scoreFactor;
    p = p * gunFactor;
    p = p * heroFactor;
    const int64_t v = static_cast<int64_t>(std::trunc(p));
    // A kill is worth at least one point, even when the product falls below 1 or no creature is
    // passed.
    Score += v > 1 ? v : 1;
    // The day's best rises during the run, not at its end, and takes the time it was reached,
    // which breaks ties in the rank list. lastMaxScore is left alone, as OnMissionFinished needs
    // the old value.
    if (Score > day->maxScore) {
        day->maxScore = Score;
        day->maxScoreTime = TimeUtility::ServerTimeStamp();
    }
    UIBattleEndless::RefreshUI();
}

// Drops the link to the mission; a later LoadWallScene then goes straight to its continuation.
void EndlessMgr::OnDestroy() {
    HOTFIX(EndlessMgr, OnDestroy);
    _mission = nullptr;
}

void EndlessMgr::Init() { HOTFIX_STATIC(EndlessMgr, Init); }

// ---- Event records ----

int32_t EndlessMgr::GetMissionRecord(EEndlessEventType type) {
    HOTFIX_STATIC(EndlessMgr, GetMissionRecord, type);
    auto& record = MissionDataMgr::Data().EndlessRecord;
    // The record is optional in the mission data, so even a read creates it when it is missing.
    if (!record) record.emplace();
    return (*record)[type];
}

void EndlessMgr::SetMissionRecord(EEndlessEventType type, int32_t value) {
    HOTFIX_STATIC(EndlessMgr, SetMissionRecord, type, value);
    auto& record = MissionDataMgr::Data().EndlessRecord;
    if (!record) record.emplace();
    (*record)[type] = value;
}

void EndlessMgr::IncMissionRecord(EEndlessEventType type, int32_t step) {
    HOTFIX_STATIC(EndlessMgr, IncMissionRecord, type, step);
    SetMissionRecord(type, GetMissionRecord(type) + step);
}

void EndlessMgr::OnSuckBlood() {
    HOTFIX_STATIC(EndlessMgr, OnSuckBlood);
    IncMissionRecord(EEndlessEventType::SUCK_BLOOD, 1);
}

void EndlessMgr::OnInstantKill() {
    HOTFIX_STATIC(EndlessMgr, OnInstantKill);
    IncMissionRecord(EEndlessEventType::INSTANT_KILL, 1);
}

// Counts big results in a row: another result sets the streak back to 0, while MAX_ZHUANPAN keeps
// the longest one. Big, big, other, big gives streaks of 1, 2, 0, 1 and a maximum of 2.
void EndlessMgr::OnZhuanpan(bool isBig) {
    HOTFIX_STATIC(EndlessMgr, OnZhuanpan, isBig);
    if (isBig) IncMissionRecord(EEndlessEventType::ZHUANPAN, 1);
    else SetMissionRecord(EEndlessEventType::ZHUANPAN, 0);
    // Has to follow the update above, or the maximum would lag one result behind the streak.
    SetMissionRecord(EEndlessEventType::MAX_ZHUANPAN, std::max(GetMissionRecord(EEndlessEventType::ZHUANPAN),
                                                               GetMissionRecord(EEndlessEventType::MAX_ZHUANPAN)));
}

void EndlessMgr::OnShootHead() {
    HOTFIX_STATIC(EndlessMgr, OnShootHead);
    IncMissionRecord(EEndlessEventType::HEAD_HIT, 1);
    Dbg::Log("HEAD_HIT + 1 :" + Str(GetMissionRecord(EEndlessEventType::HEAD_HIT)));
}

// ---- Day state and rank lists ----

::EndlessData* EndlessMgr::endlessData() {
    // Never returns null: without a profile it hands out a shared stand-alone state, and with one
    // it creates the member on first use. The pointer leads into the profile, so callbacks that
    // run later ask for it again rather than keep it.
    HOTFIX_STATIC(EndlessMgr, endlessData);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) return &_detached;
    if (!profile->EndlessData) profile->EndlessData.emplace();
    return &*profile->EndlessData;
}

// Starts a new day when the server date has moved on. A failed time sync leaves the day as it is,
// yet the callback is told and the reward claim is still tried.
void EndlessMgr::Refresh(std::function<void(bool)> callback) {
    HOTFIX_STATIC(EndlessMgr, Refresh, callback);
    Dbg::Log("EndlessMgr.Refresh()");
    TimeUtility::SyncTime([callback = std::move(callback)](bool ok) {
        if (ok) {
            PVPMgr::OnCheckReset();
            ::EndlessData* day = endlessData();
            const int32_t now = TimeUtility::ServerTimeStamp();
            if (!TimeUtility::IsSameDay(TimeUtility::ServerTimestampToLocation(day->lastDayRefresh),
                                        TimeUtility::ServerTimestampToLocation(now))) {
                Dbg::Log("reset day");
                // The finished day is filed before its street, date and score are overwritten
                // below. A day without points is not filed, as it has no rank to claim.
                if (day->maxScore > 0) {
                    if (!day->rewardBox) day->rewardBox.emplace();
                    day->rewardBox->push_back({day->maxStreetId, day->maxScore, day->maxScoreTime, day->maxScoreDt});
                }
                day->maxScoreDt = TodayText();
                const int32_t street = StreetDataMgr::GetCurrentStreetId();
                const uint32_t crc = static_cast<uint32_t>(CRC32Utility::GetCRC32Str(day->maxScoreDt));
                // The seed comes from the player's street and the date, so players on the same
                // street get the same lucky picks that day. The sum is unsigned so that it can
                // wrap.
                engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(street) + crc));
                // Two streets are kept: maxStreetId names the rank list the player competes in,
                // streetId the drawn one, from 1 up to that street, which supplies the lucky gun
                // and hero.
                day->maxStreetId = street;
                day->streetId = engine::Random::Range(1, street + 1);
                day->maxScore = 0;
                day->lastMaxScore = 0;
                day->lastDayRefresh = now;
                day->lastRank = 100;
                // The gun is the second draw from the seed set above and the hero is read from
                // streetId. Moving either line before the street draw, or adding a draw between
                // them, would change the picks.
                day->gunId = GetLuckyGun(day->streetId, day->maxScoreDt);
                day->heroID = GetLuckyHero();
                PlayerDataMgr::SavePlayerData();
            }
        }
        if (callback) callback(ok);
        GetEndlessReward([](RankListItemData* row, std::vector<ItemIconData>* items) {
            // Only a claim that gave items has a pop-up.
            if (!row || !items || items->empty()) return;
            // The row and the items live only as long as this callback, while the pop-up may open
            // much later, so both are copied.
            const RankListItemData shownRow = *row;
            const std::vector<ItemIconData> shownItems = *items;
            AutoRewardMgr::TryAddRewardQueue(
                EAutoRewardType::AnonymousRank,
                [shownRow, shownItems](std::function<void()> close) {
                    UIEndlessRewardView::Show(shownRow, shownItems, std::move(close));
                },
                "GetEndlessReward", false);
        });
    });
}

// Gives an item id, not a gun table id, or 0 when the street has no gun. It does not seed the
// generator, so the caller must have done that for a repeatable pick.
int32_t EndlessMgr::GetLuckyGun(int32_t streetId, const std::string& date) {
    HOTFIX_STATIC(EndlessMgr, GetLuckyGun, streetId, date);
    std::vector<int32_t> guns;
    for (const ItemDeploy* item : TableMgr::GetTable<ItemDeploy>())
        if (item && item->StreetId == streetId && item->type == EItemType::Gun) guns.push_back(item->id);
    if (guns.empty()) {
        Dbg::LogError("GetLuckyGun: street " + Str(streetId) + " has no gun");
        return 0;
    }
    return guns[engine::Random::Range(0, static_cast<int32_t>(guns.size()))];
}

int32_t EndlessMgr::GetLuckyHero() {
    HOTFIX_STATIC(EndlessMgr, GetLuckyHero);
    const StreetInfo* info = StreetDataMgr::GetStreetInfo(endlessData()->streetId);
    return info ? info->HeroId : 0;
}

// Claims the oldest filed day, one per call. With nothing filed the callback gets two nulls; when
// the rank cannot be fetched the day stays filed for a later try and the callback is not called.
void EndlessMgr::GetEndlessReward(std::function<void(RankListItemData*, std::vector<ItemIconData>*)> callback) {
    HOTFIX_STATIC(EndlessMgr, GetEndlessReward, callback);
    ::EndlessData* day = endlessData();
    if (!day->rewardBox || day->rewardBox->empty()) {
        if (callback) callback(nullptr, nullptr);
        return;
    }
    // A copy, because the box can change before the answer arrives.
    const EndlessDayRankReward filed = day->rewardBox->front();
    RankListItemData own;
    own.face = PlayerDataMgr::FaceId();
    own.nick = PlayerDataMgr::Nick();
    own.score = filed.score;
    own.tm = filed.tm;
    GetRankList(
        filed.streetId, filed.dt, own,
        [filed, callback](bool ok, std::vector<RankListItemData>*, RankListItemData* mine, bool) {
            const int32_t rank = ok && mine ? mine->rank : 0;
            TaskTrigger::Trigger_OnEndlessRankChange(rank, mine ? mine->score : filed.score);
            if (!ok || !mine) return;
            ::EndlessData* data = endlessData();
            if (!data->rewardBox) return;
            // The entry is searched for anew by all four members. If another claim has removed it
            // in the meantime, the function stops before any item is given, so a day is not paid
            // twice.
            auto it = std::find_if(data->rewardBox->begin(), data->rewardBox->end(),
                                   [&](const EndlessDayRankReward& r) {
                                       return r.streetId == filed.streetId && r.dt == filed.dt &&
                                              r.score == filed.score && r.tm == filed.tm;
                                   });
            if (it == data->rewardBox->end()) return;
            std::vector<ItemIconData> items;
            if (const EndlessRankRewardDeploy* row = TableMgr::GetDeploy<EndlessRankRewardDeploy>(rank))
                items = TableMgr::RewardCfgToRewardList(row->reward);
            else
                // A rank without a reward row is final all the same: kept, it would block every
                // later day.
                Dbg::LogWarning("GetEndlessReward: no reward row for rank " + Str(rank));
            std::vector<ItemIconData> given =
                items.empty() ? items : ItemMgr::AddItems(&items, "EndlessRank").value_or(std::vector<ItemIconData>{});
            // The entry leaves the box and the profile is saved right after the items are added,
            // so the payout and its removal reach the save together.
            data->rewardBox->erase(it);
            PlayerDataMgr::SavePlayerData();
            if (callback) callback(mine, &given);
        },
        true);
}

// Fetches today's list for the player's own street and watches for a better rank. The callback
// gets the rows before the rank is compared and stored.
void EndlessMgr::GetRankList(RankListCallback callback) {
    HOTFIX_STATIC(EndlessMgr, GetRankList, callback);
    ::EndlessData* day = endlessData();
    RankListItemData own;
    own.face = PlayerDataMgr::FaceId();
    own.nick = PlayerDataMgr::Nick();
    own.score = day->maxScore;
    own.tm = day->maxScoreTime;
    GetRankList(
        day->maxStreetId, TodayText(), own,
        [callback](bool ok, std::vector<RankListItemData>* rows, RankListItemData* mine, bool) {
            if (callback) callback(ok, rows, mine);
            if (!ok || !mine || mine->rank < 1) return;
            ::EndlessData* data = endlessData();
            // A smaller number is the better rank. From the day's starting value of 100, rank 40
            // shows the view, a later 55 does not, and 50 after that shows it again, because a
            // worse rank is stored too.
            if (mine->rank < data->lastRank) {
                Dbg::LogWarning("[rank]show rank up " + Str(mine->rank));
                ShowRankUpView(mine->rank);
            }
            data->lastRank = mine->rank;
            PlayerDataMgr::SavePlayerData();
        },
        true);
}

// Fetches a list and ranks the given own row within it on the client. The rows and the own row
// passed to the callback are locals, so a receiver that needs them later has to copy them.
void EndlessMgr::GetRankList(int32_t streetId, const std::string& date, RankListItemData own,
                             RankListFetchCallback callback, bool firstFetch) {
    HOTFIX_STATIC(EndlessMgr, GetRankList, streetId, date, own, callback, firstFetch);
    Net::Rpc(
        "rank_endless_get",
        Net::FormParams{
            {"pid", Str(PlayerDataMgr::Pid())}, {"keyword", "endless_street" + Str(streetId)}, {"dt", date}},
        [streetId, date, own, callback, firstFetch](bool ok, const std::string& answer) {
            std::optional<std::vector<RankListItemData>> rows = ok ? ReadRows(answer) : std::nullopt;
            if (ok && !rows) Dbg::LogError("rank_endless_get: unreadable answer");
            if (!rows) {
                if (callback) callback(false, nullptr, nullptr, firstFetch);
            } else if (firstFetch && rows->empty()) {
                // An empty list on the first fetch makes the player's score get submitted and the
                // list fetched once more. The false flag ends this: a second empty answer goes on
                // below, where the own row stands alone at rank 1.
                SubmitRankScore([streetId, date, own, callback] { GetRankList(streetId, date, own, callback, false); });
            } else {
                // Sorted with the own row's place tracked: score descending, then time.
                std::vector<std::pair<RankListItemData, bool>> ranked;
                for (const RankListItemData& r : *rows) ranked.push_back({r, false});
                // Added last, so the stable sort puts the own row behind others with the same
                // score and time. Against 500 at time 10 and 300 at time 20, an own 300 at time 15
                // comes second.
                ranked.push_back({own, true});
                std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
                    return a.first.score != b.first.score ? a.first.score > b.first.score : a.first.tm < b.first.tm;
                });
                rows->clear();
                RankListItemData mine = own;
                for (size_t i = 0; i < ranked.size(); ++i) {
                    // Ranks are counted anew from 1, replacing those in the answer, since the
                    // added row moves the ones below it.
                    ranked[i].first.rank = static_cast<int32_t>(i + 1);
                    if (ranked[i].second) mine = ranked[i].first;
                    rows->push_back(ranked[i].first);
                }
                if (callback) callback(true, &*rows, &mine, firstFetch);
            }
            Dbg::Log("rank_endless_get result:" + answer);
        });
}

// Sends the day's best under the same "endless_street" keyword that the fetch asks for; the two
// must stay alike. The callback runs after a failed submission as well, so the fetch waiting on it
// still goes on.
void EndlessMgr::SubmitRankScore(std::function<void()> callback) {
    HOTFIX_STATIC(EndlessMgr, SubmitRankScore, callback);
    const ::EndlessData* day = endlessData();
    Net::Rpc("rank_endless_set",
             Net::FormParams{{"pid", Str(PlayerDataMgr::Pid())},
                             {"face", Str(PlayerDataMgr::FaceId())},
                             {"nick", PlayerDataMgr::Nick()},
                             {"dt", day->maxScoreDt},
                             {"keyword", "endless_street" + Str(day->maxStreetId)},
                             {"score", Str(day->maxScore)}},
             [callback = std::move(callback)](bool, const std::string& answer) {
                 Dbg::Log("rank_endless_set result:" + answer);
                 if (callback) callback();
             });
}

void EndlessMgr::ShowRankUpView(int32_t rank) {
    HOTFIX_STATIC(EndlessMgr, ShowRankUpView, rank);
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [rank](std::function<void()> close) { UIRankChangedView::Show(G::R("锦标赛"), rank, std::move(close)); },
        "ShowRankUpView", false);
}

// ---- Offers and the end of a run ----

std::vector<RougeLikePoolDeploy*> EndlessMgr::Get8Buff(bool isRoll) {
    // Collects the buffs that may be offered and lets PVPMgr draw from them. The candidates come
    // from the mission's pool, or from a special pool before the first battle, and lose those that
    // CheckBuffVaild turns down for the hero's current damage and health bonuses.
    HOTFIX_STATIC(EndlessMgr, Get8Buff, isRoll);
    std::vector<RougeLikePoolDeploy*> result;
    // Emptied before the first exit, so a mission without a pool row does not leave the candidates
    // of an earlier offer behind.
    _buffRandomPools.clear();
    Mission* mission = ActiveMission();
    const int32_t missionId = mission && mission->MissionDeploy() ? mission->MissionDeploy()->id : 0;
    const RougeLikeMissionPoolDeploy* poolRow = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(missionId);
    if (!poolRow) {
        Dbg::LogError("MissionId 在 MissionPool 配置表中找不到：" + Str(missionId));
        return result;
    }
    int32_t poolId = poolRow->poolId;
    if (PlayerDataMgr::GetBattleCount(missionId) == 0) {
        const EndlessCfgDeploy* cfg = TableMgr::GetDeploy<EndlessCfgDeploy>(1);
        poolId = cfg ? cfg->firstFightBuffPool : poolId;
        Dbg::Log("first endless, pool:" + Str(poolId));
    }
    std::vector<RougeLikePoolDeploy*> rows;
    // A re-roll leaves out rows of rarity 1 and below.
    for (RougeLikePoolDeploy* row : RougeLikePoolDeploy::GetDeployList(poolId))
        if (row && (!isRoll || row->rarity > 1)) rows.push_back(row);
    Creature* hero = GamePlayer::ActiveCharacter();
    const float dps = hero ? hero->BuffMgr()->GetAllBuffAddDps() : 0;
    const float hp = hero ? hero->BuffMgr()->GetAllBuffAddHp() : 0;
    Dbg::Log("随机buff, 当前totalDps:" + engine::Format("{0}", dps) + " totalAddHp:" + engine::Format("{0}", hp));
    for (RougeLikePoolDeploy* row : rows)
        if (!mission || mission->CheckBuffVaild(dps, hp, row->buffId)) _buffRandomPools.push_back(row);
    return PVPMgr::Draw8Buff(_buffRandomPools);
}

void EndlessMgr::OnMissionFinished() {
    HOTFIX(EndlessMgr, OnMissionFinished);
    const int32_t stage = currentEndlessWave.stageId;
    const int64_t score = Score;
    ::EndlessData* day = endlessData();
    // Kept before the update, for the end view's new-record flag. maxScore would not do, as
    // OnKillMonster has already raised it: with an earlier best of 900 and a run of 1,200 it reads
    // 1,200, while lastMaxScore still reads 900.
    const int64_t previous = day->lastMaxScore;
    if (previous < score) day->lastMaxScore = score;
    TaskTrigger::Trigger_OnEndlessOver(HeroMasterGun(), score);

    const MissionData& fight = MissionDataMgr::Data();
    const StreetMissionDeploy* streetMission = TableMgr::GetDeploy<StreetMissionDeploy>(fight.LastStreetMissionId);
    const MissionSaveData* counters = streetMission ? PlayerDataMgr::GetMissionSaveData(streetMission->MissionDataIndex)
                                                    : nullptr;
    // Copied before AddMissionData runs, because the street mission's reward below depends on the
    // battles fought before this one.
    const int32_t battles = counters ? counters->BattleCount : 0;
    const bool taskDone = MissionDataMgr::StreetTask && MissionDataMgr::StreetTask->Finished();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    PlayerDataMgr::AddMissionData((waves && waves->CurWave ? waves->CurWave->WaveId : 0) - 1);

    // Stage rewards: row 0 once, then per stage the first row (table order, row 0 aside)
    // whose id is below the stage decides.
    engine::OrderedMap<int32_t, int32_t> sums;
    auto add = [&sums](const std::vector<std::vector<int32_t>>& pairs) {
        for (const std::vector<int32_t>& pair : pairs)
            if (pair.size() >= 2) sums[pair[0]] += pair[1];
    };
    if (const EndlessRewardDeploy* base = TableMgr::GetDeploy<EndlessRewardDeploy>(0)) add(base->reward);
    std::vector<const EndlessRewardDeploy*> rows;
    for (const EndlessRewardDeploy* row : TableMgr::GetTable<EndlessRewardDeploy>())
        if (row && row->id != 0) rows.push_back(row);
    bool loggedInterval = false;
    // Each stage is decided by one row, whether or not it pays. With rows 20 (interval 5) and 10
    // (interval 2) in that order, stage 12 is paid by row 10 and stage 25 by row 20. Stage 24 gets
    // nothing, as row 20 decides and 24 is no multiple of 5. Higher ids therefore have to come
    // first in the table.
    for (int32_t i = 1; i <= stage; ++i)
        for (const EndlessRewardDeploy* row : rows) {
            if (row->id >= i) continue;
            // Guards the remainder below against a division by zero. Such a row still decides its
            // stages, which then pay nothing, and the error is logged once per run.
            if (row->interval < 1) {
                if (!loggedInterval) Dbg::LogError("endless_reward row " + Str(row->id) + " has no interval");
                loggedInterval = true;
            } else if (i % row->interval == 0) {
                add(row->reward);
            }
            break;
        }
    std::vector<ItemIconData> list;
    for (const auto& [item, count] : sums) list.push_back(ItemIconData{item, count});
    // The street mission's own reward is paid when its task is done and no battle was on record
    // before. Its items are appended as separate entries, not added to the sums.
    if (streetMission && !streetMission->rewards.empty() && taskDone && battles <= 0)
        for (const std::vector<int32_t>& pair : streetMission->rewards)
            if (pair.size() >= 2) list.push_back(ItemIconData{pair[0], pair[1]});
    const std::vector<ItemIconData> given =
        ItemMgr::AddItems(&list, "OnMissionEndlessFinished").value_or(std::vector<ItemIconData>{});

    // Four lines in a fixed order: run time, longest streak, blood drained and instant kills.
    const std::string info = TimeUtility::GetLeftStr(TimeUtility::ServerTimeStamp() - fight.StartTime) + "\n" +
                             Str(GetMissionRecord(EEndlessEventType::MAX_ZHUANPAN)) + "\n" +
                             Str(GetMissionRecord(EEndlessEventType::SUCK_BLOOD)) + "\n" +
                             Str(GetMissionRecord(EEndlessEventType::INSTANT_KILL));
    // The callback holds the mission's address instead of this object, which may be gone when the
    // view closes. The address is merely compared with the active mission, so a stale one is never
    // followed.
    Mission* mission = _mission;
    UIEndlessEnd::Show(stage, score > previous, info, given, [mission](int64_t) {
        if (Mission* active = Mission::ActiveMission(); active && active == mission)
            active->BackToCity([] { LockDataMgr::GoToView(EGoto::Endless, 0); });
    });
    LogMgr::AddLog("log_conquest",
                   {"type", "2", "street_id", Str(streetMission ? streetMission->streetId : 0), "street_mission",
                    Str(streetMission ? streetMission->id : 0), "score", Str(score), "stage", Str(stage), "gun_id",
                    Str(EquipDataMgr::GetEquipGunId()), "room_id", fight.RoomID.value_or("")});
}

// Adds the counts of equal items, also those repeated within one list. {1, 10}, {2, 5} and {1, 3}
// become {1, 13} and {2, 5}; entries with fewer than two numbers are left out.
std::vector<std::vector<int32_t>> EndlessMgr::MergeRewards(const std::vector<std::vector<int32_t>>& a,
                                                           const std::vector<std::vector<int32_t>>& b) {
    HOTFIX_STATIC(EndlessMgr, MergeRewards, a, b);
    engine::OrderedMap<int32_t, int32_t> sums;
    for (const auto* list : {&a, &b})
        for (const std::vector<int32_t>& pair : *list)
            if (pair.size() >= 2) sums[pair[0]] += pair[1];
    std::vector<std::vector<int32_t>> merged;
    for (const auto& [item, count] : sums) merged.push_back({item, count});
    return merged;
}

void EndlessMgr::TryShowEndlessReward() {
    HOTFIX_STATIC(EndlessMgr, TryShowEndlessReward);
    if (!ShowGoldAnim) return;
    // Cleared before queueing, so a second call does not queue the animation again.
    ShowGoldAnim = false;
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [](std::function<void()> close) {
            // TotalGold is read when the queue gets here, so later changes to it still count. The
            // entry is closed right after the animation is started, which lets the queue move on.
            GlidexUtility::PlayAnimation(1, TotalGold, XUI_Layer::ViewTop, false);
            if (close) close();
        },
        "", false);
}

// Puts the static state back to its start values, as it outlives a single run. The player profile
// is not touched.
void EndlessMgr::ResetForTesting() {
    HOTFIX_STATIC(EndlessMgr, ResetForTesting);
    DebugRandomSeed = 0;
    Score = 0;
    ShowGoldAnim = false;
    TotalGold = 0;
    _lastSceneName.clear();
    _buffRandomPools.clear();
    _endlessAddonDeploys.clear();
    _endlessAddonCache.clear();
    _detached = {};
}
