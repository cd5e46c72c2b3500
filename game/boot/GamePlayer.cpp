#include "game/boot/GamePlayer.h"

#include <algorithm>
#include <any>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/drops/PickItemMgr.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"
#include "game/platform/Platform.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/progress/CommentMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/storage/SettingsBySvr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/shop/UiTimingBox.h"

std::shared_ptr<SettingsBySvr> GamePlayer::SvrSettings;

namespace {

std::unique_ptr<PickItemMgr>& PickItems() {
    static std::unique_ptr<PickItemMgr> mgr;
    return mgr;
}

std::string LocalDate() { return engine::DateTime::Now().ToString("yyyy-MM-dd"); }

// A 32-bit integer field of the settings answer, `fallback` when absent. Anything but a
// number that fits makes the whole answer unreadable.
int32_t IntField(const nlohmann::json& j, const char* key, int32_t fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (it->is_number_float()) {
        const double d = it->get<double>();
        if (!(d >= lo && d <= hi)) throw std::runtime_error(std::string(key) + " out of range");
        return static_cast<int32_t>(d);
    }
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) throw std::runtime_error(std::string(key) + " out of range");
        return static_cast<int32_t>(u);
    }
    if (it->is_number_integer()) {
        const int64_t i = it->get<int64_t>();
        if (i < lo || i > hi) throw std::runtime_error(std::string(key) + " out of range");
        return static_cast<int32_t>(i);
    }
    throw std::runtime_error(std::string(key) + " is not a number");
}

engine::Routine CommentLater() {
    co_await engine::WaitRealSeconds(2.0f);
    CommentMgr::Instance()->GoToComment();
}

}  // namespace

int64_t GamePlayer::Pid() {
    HOTFIX_STATIC(GamePlayer, Pid);
    return PlayerDataMgr::Pid();
}

int32_t GamePlayer::OnlineTime() {
    HOTFIX_STATIC(GamePlayer, OnlineTime);
    return LocalStorage::Read<int32_t>(OnlineKey) + static_cast<int32_t>(memOnline);
}

int32_t GamePlayer::OnlineTimeToday() {
    HOTFIX_STATIC(GamePlayer, OnlineTimeToday);
    return LocalStorage::Read<int32_t>(TodayOnlineKey) + static_cast<int32_t>(memOnline);
}

PickItemMgr* GamePlayer::PickItemMgr() {
    HOTFIX_STATIC(GamePlayer, PickItemMgr);
    auto& mgr = PickItems();
    if (!mgr) mgr = std::make_unique<::PickItemMgr>();
    return mgr.get();
}

void GamePlayer::Update() {
    HOTFIX_STATIC(GamePlayer, Update);
    if (ActiveCharacter()) PickItemMgr()->Update();
    RecordOnlineTime(engine::Time::UnscaledTime(), std::string());
    UiHurtNumberX::UpdateSelfTips();
}

void GamePlayer::RecordOnlineTime(float now, const std::string& today) {
    HOTFIX_STATIC(GamePlayer, RecordOnlineTime, now, today);
    const float elapsed = now - _lastRecord;
    if (elapsed <= 1.0f) return;
    // A longer gap (the application in the background) counts 2 seconds.
    _lastRecord = now;
    memOnline += std::clamp(elapsed, 0.0f, 2.0f);
    if (memOnline <= 10.0f) return;
    memOnline -= 10.0f;
    // Every ten seconds, in the middle of a fight too: the files are written off the frame.
    LocalStorage::WriteLater(OnlineKey, LocalStorage::Read<int32_t>(OnlineKey) + 10);
    // The day is read only when a step is stored; Update leaves `today` empty.
    const std::string date = today.empty() ? LocalDate() : today;
    int32_t todayOnline = LocalStorage::Read<int32_t>(TodayOnlineKey);
    if (LocalStorage::Read<std::string>(TodayOnlineDateKey) != date) {
        todayOnline = 0;
        LocalStorage::WriteLater(TodayOnlineDateKey, date);
    }
    LocalStorage::WriteLater(TodayOnlineKey, todayOnline + 10);
}

void GamePlayer::OnApplicationQuit() {
    HOTFIX_STATIC(GamePlayer, OnApplicationQuit);
    LocalStorage::Write(OnlineKey, LocalStorage::Read<int32_t>(OnlineKey) + static_cast<int32_t>(memOnline));
    memOnline = 0.0f;
    _quit = true;
}

void GamePlayer::PreEnterGame() {
    HOTFIX_STATIC(GamePlayer, PreEnterGame);
    SDKUtils::InvokeReflect("SetAdCodeId", {Platform::AdCodeId()});
    SDKUtils::InvokeReflect("SetUserId", {std::to_string(Pid())});
    // An SDK may call these from any thread: they only post to the main thread.
    std::map<std::string, std::function<void(std::string)>> soundSwitch{
        {"OnSoundOpen", [](std::string) { CorvexThreadAsyncDispatcher::PostTask([] { Sound::OpenSound(); }); }},
        {"OnSoundClose", [](std::string) { CorvexThreadAsyncDispatcher::PostTask([] { Sound::CloseSound(); }); }},
    };
    SDKUtils::InvokeReflect("SetSoundSwitch", {soundSwitch});
    InitSvrSettings([] {
        if (SvrSettings && SvrSettings->full_ad == 1) {
            std::vector<std::function<void()>> done{[] {}};
            SDKUtils::InvokeReflect("LoadFullScreenAd", {done});
        }
    });
}

void GamePlayer::InitSvrSettings(std::function<void()> action) {
    HOTFIX_STATIC(GamePlayer, InitSvrSettings, action);
    auto defaults = std::make_shared<SettingsBySvr>();
    defaults->ios_comment = 2;
    defaults->full_ad = 0;
    SvrSettings = defaults;
    Net::Rpc("settings", std::nullopt, [action = std::move(action)](bool ok, const std::string& answer) {
        if (!ok || answer.empty()) return;
        auto settings = std::make_shared<SettingsBySvr>();
        try {
            const nlohmann::json j = nlohmann::json::parse(answer);
            if (!j.is_object()) throw std::runtime_error("not an object");
            settings->ios_comment = IntField(j, "ios_comment", settings->ios_comment);
            settings->full_ad = IntField(j, "full_ad", settings->full_ad);
        } catch (const std::exception& e) {
            Dbg::LogError(std::string("settings: unreadable answer: ") + e.what());
            return;
        }
        SvrSettings = settings;
        if (action) action();
    });
}

void GamePlayer::FirstEnterMainCity() {
    HOTFIX_STATIC(GamePlayer, FirstEnterMainCity);
    EnterMainCity([] {
        if (!CheckEnterDebugScene()) UiTimingBox::TryAutoShow();
    });
}

void GamePlayer::EnterMainCity(std::function<void()> action) {
    HOTFIX_STATIC(GamePlayer, EnterMainCity, action);
    SaveDataMgr::UploadErrors();
    SaveDataMgr::TryUploadData();
    RechargeDataMgr::InitRegTime();
    SceneLoader::EnterMainCity(std::move(action));
    GameWorld::StartRoutine(CommentLater());
}

int32_t GamePlayer::FindDebugMission(const std::string& name, const std::string& region) {
    HOTFIX_STATIC(GamePlayer, FindDebugMission, name, region);
    // The row's id: its campaign number (MissionNo) is not a mission id.
    int32_t missionId = 1;
    const std::string needle = name + ".corvex";
    for (MissionDeploy* row : TableMgr::GetTable<MissionDeploy>()) {
        if (row->ScenePath.size() < 2 || row->ScenePath.find(needle, 1) == std::string::npos) continue;
        if (std::find(row->Regions.begin(), row->Regions.end(), region) == row->Regions.end()) continue;
        missionId = row->id;
    }
    return missionId;
}

bool GamePlayer::CheckEnterDebugScene() {
    HOTFIX_STATIC(GamePlayer, CheckEnterDebugScene);
    if (GameWorld::DebugSceneName.empty()) return false;
    const std::string name = GameWorld::DebugSceneName;
    const std::string region = GameWorld::DebugSceneRegionName;
    GameWorld::DebugSceneName.clear();
    const int32_t missionId = FindDebugMission(name, region);
    Dbg::Log("debug enter mission:" + name + " missionId:" + std::to_string(missionId));
    SceneLoader::EnterMission(1, 0, missionId, nullptr);
    return true;
}
