#pragma once
// The mission's table of drops: every record entered under its unique id, shown as a
// scene item while its tile lies within DropItemLoadTile tiles of the hero's tile,
// hidden beyond DropItemUnloadTile, created one at a time at a paced rate.
//
//   Mission::ActiveMission()->DropItemStreamer()->EnterChunk(DropItemData::NewDropData(1, at, gold, 1, 45));
//   streamer->LeaveChunk(uid);   // collected: the record goes, its item back to the pool

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "game/config/ChunkStreamerDeploy.h"
#include "game/missions/drops/DropItemData.h"

namespace engine {
class Transform;
}

class DropItemChunkStreamer {
public:
    DropItemChunkStreamer()
        : LoadWaitFrames(3),
          MaxParallelSceneLoading(1),
          _loadRange(static_cast<float>(ChunkStreamerDeploy::DropItemLoadTile), 0,
                     static_cast<float>(ChunkStreamerDeploy::DropItemLoadTile)),
          _unLoadRange(static_cast<float>(ChunkStreamerDeploy::DropItemUnloadTile), 0,
                       static_cast<float>(ChunkStreamerDeploy::DropItemUnloadTile)),
          _self(std::make_shared<DropItemChunkStreamer*>(this)) {}
    DropItemChunkStreamer(const DropItemChunkStreamer&) = delete;
    DropItemChunkStreamer& operator=(const DropItemChunkStreamer&) = delete;

    // Stores the record under its Uid, replacing one of that id; null is ignored.
    void EnterChunk(std::shared_ptr<DropItemData> data);
    // Removes the record, then hides its item.
    void LeaveChunk(int32_t uid);
    // Forgets the id as shown or waiting and parks its item; the record stays.
    void UnLoadItem(int32_t uid);
    // Forgets the id as shown or waiting, nothing else (the factory's take-back).
    void UnloadLoadingData(int32_t uid);
    // The record of the active mission's streamer; null without one.
    static DropItemData* GetDataByPid(int32_t pid);
    // The record of that id here; null when none.
    DropItemData* GetData(int32_t uid) const;

    void CreateDropItem(const std::shared_ptr<DropItemData>& dropData);
    void Update();
    void CheckPositionTiles();
    void CheckLoad(const DropItemData& data, int32_t playerTileX, int32_t playerTileZ);
    void UpdateUnLoad();
    void UpdateLoad();
    // The hero's node; null without a hero.
    static engine::Transform* Player();
    // Forgets every record, waiting id and shown id; shown items are left to the factory's
    // clear-out at the scene change.
    void OnDestroy();

    int32_t RecordCount() const { return static_cast<int32_t>(_staticData.Size()); }
    bool IsWaiting(int32_t uid) const;
    bool IsLoaded(int32_t uid) const;
    int32_t WaitingCount() const { return static_cast<int32_t>(_toLoadData.size()); }
    int32_t CurrLoadingCount() const { return _currLoadingCount; }

    const int32_t LoadWaitFrames;
    const int32_t MaxParallelSceneLoading;

private:
    // A record with its place in the streaming: waiting (its id in _toLoadData) or
    // loaded (shown or being made). Kept on the entry, so that the per-frame range tests
    // need no look-ups.
    struct Entry {
        std::shared_ptr<DropItemData> data;
        bool waiting = false;
        bool loaded = false;
    };

    // Every record of the mission not collected, by unique id; the loaded flags of its
    // entries are the set of shown ids.
    engine::OrderedMap<int32_t, Entry> _staticData;
    std::deque<int32_t> _toLoadData;
    std::vector<int32_t> _unloadData;
    engine::Vector3 _loadRange;
    engine::Vector3 _unLoadRange;
    bool _loadFramesNextWaited = false;
    int32_t _loadFrameNext = 0;
    int32_t _currLoadingCount = 0;
    int32_t _playerTileX = 0;
    int32_t _playerTileZ = 0;
    // The per-frame range tests of CheckPositionTiles and UpdateUnLoad in one pass.
    void CheckTiles();
    // Lets a creation's late callback tell whether its streamer is still there.
    std::shared_ptr<DropItemChunkStreamer*> _self;
};
