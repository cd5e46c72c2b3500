#pragma once
// The stored game data as a whole, as far as the start-up code uses it. A stand-in until
// the storage layer lands: each call logs (the loads) or counts (the ticks, uploads).

#include <cstdint>
#include <functional>

#include "engine/core/Log.h"

class SaveDataMgr {
public:
    // Loads the stored player, equipment, mail and system data, in that order.
    static void PreloadGameData() {
        ++preloads;
        engine::Log::Info("SaveDataMgr.PreloadGameData");
    }
    // Ticks the equipment, item, player, mail and mission data managers, in that order.
    static void Update() {
        ++updates;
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
