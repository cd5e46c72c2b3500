#pragma once
// The endless mode. One instance per endless mission (Mission::EndlessMgr) maps stages to
// rounds and waves, loads each round's wall scene and path graph before its wave, switches
// stages and scores kills; class-wide it keeps the run's score, the add-on of each block
// of five stages, the run's event records, the day state of the player profile
// ("EndlessData") with the daily rank lists on the game server ("rank_endless_get",
// "rank_endless_set"), the buff offers and the end of a run.
//
//   EndlessMgr::Refresh([](bool synced) { ... });    // the entry screen: the day's state
//   mission->EndlessMgr()->EnterStage();             // a fresh run from stage 1
//   mission->EndlessMgr()->SwitchStage(stage + 1, false);

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/modes/EndlessData.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/RankListItemData.h"

class Creature;
class DamageParam;
class EndlessAddonDeploy;
class EndlessRoundDeploy;
class Mission;
class UiLoadingView;
namespace engine {
class GameObject;
}

// The endless events a run counts in the mission record.
enum class EEndlessEventType : int32_t {
    ZHUANPAN = 1,
    SUCK_BLOOD = 2,
    INSTANT_KILL = 3,
    HEAD_HIT = 4,
    MAX_ZHUANPAN = 5,
};
ENGINE_ENUM(EEndlessEventType, ZHUANPAN, SUCK_BLOOD, INSTANT_KILL, HEAD_HIT, MAX_ZHUANPAN)

// A stage of the endless run: its number (from 1), its round and the wave root it plays.
struct EndlessWave {
    int32_t stageId = 1;
    EndlessRoundDeploy* deploy = nullptr;
    int32_t waveId = 0;
};

class EndlessMgr {
public:
    static constexpr int32_t MaxRandomSeed = 20;
    static constexpr int32_t ENDLESS_STREET_MISSION_ID = 101;
    static constexpr int32_t ENDLESS_MISSION_ID = 1000;

    using RankListCallback = std::function<void(bool ok, std::vector<RankListItemData>* rows, RankListItemData* own)>;
    using RankListFetchCallback =
        std::function<void(bool ok, std::vector<RankListItemData>* rows, RankListItemData* own, bool firstFetch)>;

    // Maps stage 1 at once: the mission record's round list must exist.
    explicit EndlessMgr(Mission* mission);
    EndlessMgr(const EndlessMgr&) = delete;
    EndlessMgr& operator=(const EndlessMgr&) = delete;

    // ---- The run ----
    // The round order of a new run: shuffled by the day of the mission's start (table
    // order while DebugRandomSeed is 1 or more).
    static std::vector<int32_t> GetRoundList();
    static int32_t GetMissionWeekNo();
    static int32_t GetSvrWeekNo();
    // Stage (below 2: stage 1) -> its round and wave; no wave (logged) when the round list
    // has no node.
    EndlessWave GetEndlessWave(int32_t stage);
    void EnterStage();
    void SwitchStage(int32_t stage, bool debugStart);
    // Loads the stage's round scene and path graph when needed, then runs the wave's start.
    void StartEndlessWave(std::function<void()> continuation);
    void LoadWallScene(std::function<void()> continuation);
    engine::Routine DoLoadWallScene(std::function<void()> continuation);
    engine::Routine ShowLoading();
    void CloseLoading();
    engine::Routine LoadAStar(std::string path);
    // A creation seed from 1 to 20, fixed by stage, wave and server day.
    static int32_t GetCreateMonsterRandomSeed(int32_t waveId, int32_t stageId);
    int32_t GetMonsterLevel() const { return currentEndlessWave.stageId; }
    // The add-on of the current block of five stages; null (logged) without candidates.
    static const EndlessAddonDeploy* GetAddonDeploy();
    void OnKillMonster(Creature* killed, DamageParam* param);
    void OnDestroy();
    // Does nothing: the day state refreshes from the entry screen.
    static void Init();

    // ---- Event records of the mission record ----
    static int32_t GetMissionRecord(EEndlessEventType type);
    static void SetMissionRecord(EEndlessEventType type, int32_t value);
    static void IncMissionRecord(EEndlessEventType type, int32_t step);
    static void OnSuckBlood();
    static void OnInstantKill();
    static void OnZhuanpan(bool isBig);
    static void OnShootHead();

    // ---- Day state and rank lists ----
    // The profile's record, created with its defaults (the profile not marked) when absent.
    static ::EndlessData* endlessData();
    static void Refresh(std::function<void(bool)> callback);
    static int32_t GetLuckyGun(int32_t streetId, const std::string& date);
    static int32_t GetLuckyHero();
    static void GetEndlessReward(std::function<void(RankListItemData*, std::vector<ItemIconData>*)> callback);
    static void GetRankList(RankListCallback callback);
    static void GetRankList(int32_t streetId, const std::string& date, RankListItemData own,
                            RankListFetchCallback callback, bool firstFetch);
    static void SubmitRankScore(std::function<void()> callback);
    static void ShowRankUpView(int32_t rank);

    // ---- Offers and the end of a run ----
    static std::vector<RougeLikePoolDeploy*> Get8Buff(bool isRoll);
    void OnMissionFinished();
    static std::vector<std::vector<int32_t>> MergeRewards(const std::vector<std::vector<int32_t>>& a,
                                                          const std::vector<std::vector<int32_t>>& b);
    static void TryShowEndlessReward();

    EndlessWave currentEndlessWave;

    static inline int32_t DebugRandomSeed = 0;
    static inline int64_t Score = 0;
    static inline bool ShowGoldAnim = false;
    static inline int64_t TotalGold = 0;

    // Class-wide state back to a fresh process (tests).
    static void ResetForTesting();

private:
    Mission* _mission = nullptr;
    engine::Ref<UiLoadingView> _loadingView;
    bool _loadingShown = false;
    engine::Ref<engine::GameObject> _aStarObject;
    bool _aStarDone = false;

    static inline std::string _lastSceneName;
    static inline std::vector<RougeLikePoolDeploy*> _buffRandomPools;
    static inline std::vector<EndlessAddonDeploy*> _endlessAddonDeploys;
    static inline std::map<int32_t, EndlessAddonDeploy*> _endlessAddonCache;
    static inline ::EndlessData _detached;
};
