#pragma once
// The stored game data as a whole, as far as it is built: the start-up load of the
// system record and the profile, and the per-frame save tick. The login, upload and
// equipment, mail and mission records come with the account services.

#include <cstdint>
#include <functional>

#include "engine/core/Log.h"
#include "game/missions/MissionDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SystemDataMgr.h"

class SaveDataMgr {
public:
    static constexpr const char* DataNamePlayer = "DATA_PLAYER_01";
    static constexpr const char* DataNameSystem = "DATA_SYSATEM_04";
    static constexpr const char* DataNameEquip = "DATA_EQUIP_02";
    static constexpr const char* DataNameMail = "DATA_MAIL_02";
    static constexpr const char* DataNameMission = "DATA_MISSION_02";
    static constexpr const char* DataNameCheckPoint = "DATA_CHECKPOINT_01";

    // Loads the stored player, equipment, mail and system data, in that order (the
    // profile, the equipment and the system record so far).
    static void PreloadGameData() {
        ++preloads;
        engine::Log::Info("SaveDataMgr.PreloadGameData");
        PlayerDataMgr::LoadPlayerData();
        EquipDataMgr::LoadEquipSourceData();
        SystemDataMgr::Data();
    }
    // Ticks the equipment, item, player, mail and mission data managers, in that order
    // (mail not built yet).
    static void Update() {
        ++updates;
        EquipDataMgr::Update();
        ItemMgr::Update();
        PlayerDataMgr::Update();
        MissionDataMgr::Update();
        if (OnUpdate) OnUpdate();
    }
    // Uploads the stored error copies of "DATA_PLAYER_01", then of "DATA_EQUIP_02".
    static void UploadErrors() { ++uploadErrorCalls; }
    // Uploads the save when it needs uploading.
    static void TryUploadData() { ++tryUploadCalls; }

    static inline int32_t preloads = 0;
    static inline int64_t updates = 0;
    static inline int32_t uploadErrorCalls = 0;
    static inline int32_t tryUploadCalls = 0;
    // Called by every tick when set (tests see the order of the world tick).
    static inline std::function<void()> OnUpdate;
};
