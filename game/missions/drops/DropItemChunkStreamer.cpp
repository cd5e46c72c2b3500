/*
 * Decides which drop records have a scene item. Update takes the hero's tile, CheckTiles queues
 * records that came into range and gives back items that fell out of it, and UpdateLoad works
 * through the queue at a limited pace, creating items by way of DropItemFactory. An entry is idle,
 * waiting or loaded, and its waiting flag must agree with the presence of its id in _toLoadData.
 * Creation may finish late, so the callback looks the record up again before showing anything.
 */
#include "game/missions/drops/DropItemChunkStreamer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItem.h"
#include "game/missions/drops/DropItemFactory.h"

void DropItemChunkStreamer::EnterChunk(std::shared_ptr<DropItemData> data) {
    HOTFIX(DropItemChunkStreamer, EnterChunk, data);
    if (!data) return;
    // A record entered again under its id replaces the first and keeps its streaming state.
    Entry& entry = _staticData[data->Uid];
    entry.data = std::move(data);
}

void DropItemChunkStreamer::LeaveChunk(int32_t uid) {
    HOTFIX(DropItemChunkStreamer, LeaveChunk, uid);
    // This must come before Remove, because it finds the queue state through the entry; afterwards
    // the id could no longer be taken out of _toLoadData.
    UnloadLoadingData(uid);
    _staticData.Remove(uid);
    UnLoadItem(uid);
}

// The record stays in the table as idle, so if its tile is still within load range the next
// CheckTiles queues it again.
void DropItemChunkStreamer::UnLoadItem(int32_t uid) {
    HOTFIX(DropItemChunkStreamer, UnLoadItem, uid);
    UnloadLoadingData(uid);
    if (DropItem* item = DropItem::GetDropItem(uid)) DropItemFactory::DestroyDropItem(item, true);
}

void DropItemChunkStreamer::UnloadLoadingData(int32_t uid) {
    HOTFIX(DropItemChunkStreamer, UnloadLoadingData, uid);
    Entry* entry = _staticData.Find(uid);
    if (!entry) return;
    entry->loaded = false;
    // An id is queued only while its waiting flag is off, so it is in the queue at most once and
    // erasing one match is enough.
    if (entry->waiting) {
        entry->waiting = false;
        auto it = std::find(_toLoadData.begin(), _toLoadData.end(), uid);
        if (it != _toLoadData.end()) _toLoadData.erase(it);
    }
}

bool DropItemChunkStreamer::IsWaiting(int32_t uid) const {
    HOTFIX(DropItemChunkStreamer, IsWaiting, uid);
    const Entry* entry = _staticData.Find(uid);
    return entry && entry->waiting;
}

bool DropItemChunkStreamer::IsLoaded(int32_t uid) const {
    HOTFIX(DropItemChunkStreamer, IsLoaded, uid);
    const Entry* entry = _staticData.Find(uid);
    return entry && entry->loaded;
}

DropItemData* DropItemChunkStreamer::GetDataByPid(int32_t pid) {
    HOTFIX_STATIC(DropItemChunkStreamer, GetDataByPid, pid);
    Mission* mission = Mission::ActiveMission();
    return mission ? mission->DropItemStreamer()->GetData(pid) : nullptr;
}

// The pointer is borrowed from the table; do not keep it past a LeaveChunk or a replacing
// EnterChunk, which may free the record.
DropItemData* DropItemChunkStreamer::GetData(int32_t uid) const {
    HOTFIX(DropItemChunkStreamer, GetData, uid);
    const Entry* entry = _staticData.Find(uid);
    return entry ? entry->data.get() : nullptr;
}

engine::Transform* DropItemChunkStreamer::Player() {
    HOTFIX_STATIC(DropItemChunkStreamer, Player);
    Creature* hero = GamePlayer::ActiveCharacter();
    return hero ? hero->GetTransform() : nullptr;
}

void DropItemChunkStreamer::Update() {
    HOTFIX(DropItemChunkStreamer, Update);
    // Without a hero the last tile is kept and nothing is queued or hidden, but ids already queued
    // are still created.
    if (engine::Transform* player = Player()) {
        const engine::Vector3 at = player->Position();
        _playerTileX = DropItemData::TileOf(at.x, ChunkStreamerDeploy::TileSize.x);
        _playerTileZ = DropItemData::TileOf(at.z, ChunkStreamerDeploy::TileSize.z);
        CheckTiles();
    }
    UpdateLoad();
}

void DropItemChunkStreamer::CheckTiles() {
    NO_HOTFIX;  // CheckPositionTiles and UpdateUnLoad in one pass over the records
    const int32_t loadX = engine::TruncToI32(_loadRange.x);
    const int32_t loadZ = engine::TruncToI32(_loadRange.z);
    const int32_t unloadX = engine::TruncToI32(_unLoadRange.x);
    const int32_t unloadZ = engine::TruncToI32(_unLoadRange.z);
    _unloadData.clear();
    for (auto [uid, entry] : _staticData) {
        // A queued record is left alone even when the hero has moved off. It is created in its
        // turn, and a later pass hides it if it is beyond the unload range.
        if (entry.waiting) continue;
        const int32_t dx = std::abs(entry.data->TileX - _playerTileX);
        const int32_t dz = std::abs(entry.data->TileZ - _playerTileZ);
        // The two ranges are tested per axis, so each covers a square of tiles. With a load range
        // of 2 and an unload range of 3, say, a record 3 tiles away keeps its state, which stops
        // items flickering at the border.
        if (entry.loaded) {
            if (dx > unloadX || dz > unloadZ) _unloadData.push_back(uid);
        } else if (dx <= loadX && dz <= loadZ) {
            entry.waiting = true;
            _toLoadData.push_back(uid);
        }
    }
    // Items are given back only after the loop, so that nothing done by the factory can change the
    // table while it is being walked.
    for (int32_t uid : _unloadData) UnLoadItem(uid);
    _unloadData.clear();
}

void DropItemChunkStreamer::CheckPositionTiles() {
    HOTFIX(DropItemChunkStreamer, CheckPositionTiles);
    const int32_t rangeX = engine::TruncToI32(_loadRange.x);
    const int32_t rangeZ = engine::TruncToI32(_loadRange.z);
    for (auto [uid, entry] : _staticData) {
        if (entry.waiting || entry.loaded) continue;
        const DropItemData& data = *entry.data;
        if (std::abs(data.TileX - _playerTileX) > rangeX || std::abs(data.TileZ - _playerTileZ) > rangeZ) continue;
        entry.waiting = true;
        _toLoadData.push_back(uid);
    }
}

// Tests a single record against the tile passed in, not the stored hero tile. The record must
// already be entered under its Uid, and it is only queued here, not created.
void DropItemChunkStreamer::CheckLoad(const DropItemData& data, int32_t playerTileX, int32_t playerTileZ) {
    HOTFIX(DropItemChunkStreamer, CheckLoad, data, playerTileX, playerTileZ);
    Entry* entry = _staticData.Find(data.Uid);
    if (!entry || entry->waiting || entry->loaded) return;
    if (std::abs(data.TileX - playerTileX) > engine::TruncToI32(_loadRange.x) ||
        std::abs(data.TileZ - playerTileZ) > engine::TruncToI32(_loadRange.z))
        return;
    entry->waiting = true;
    _toLoadData.push_back(data.Uid);
}

void DropItemChunkStreamer::UpdateUnLoad() {
    HOTFIX(DropItemChunkStreamer, UpdateUnLoad);
    _unloadData.clear();
    const int32_t rangeX = engine::TruncToI32(_unLoadRange.x);
    const int32_t rangeZ = engine::TruncToI32(_unLoadRange.z);
    for (auto [uid, entry] : _staticData) {
        if (!entry.loaded) continue;
        const DropItemData& data = *entry.data;
        if (std::abs(data.TileX - _playerTileX) > rangeX || std::abs(data.TileZ - _playerTileZ) > rangeZ)
            _unloadData.push_back(uid);
    }
    for (int32_t uid : _unloadData) UnLoadItem(uid);
    _unloadData.clear();
}

void DropItemChunkStreamer::UpdateLoad() {
    HOTFIX(DropItemChunkStreamer, UpdateLoad);
    if (_toLoadData.empty() || _currLoadingCount > 0) return;
    // Paces the creations. After one, _loadFrameNext is 3 and the next calls lower it to 2, 1 and
    // 0; the fourth call creates again. The very first creation waits one call, as the flag starts
    // false. Calls with an empty queue or a pending creation return above and do not count.
    if (!_loadFramesNextWaited || _loadFrameNext > 0) {
        _loadFrameNext -= 1;
        _loadFramesNextWaited = true;
        return;
    }
    _loadFramesNextWaited = false;
    _loadFrameNext = LoadWaitFrames;
    if (_currLoadingCount >= MaxParallelSceneLoading) return;
    while (!_toLoadData.empty()) {
        const int32_t uid = _toLoadData.front();
        _toLoadData.pop_front();
        if (Entry* entry = _staticData.Find(uid)) {
            entry->waiting = false;
            entry->loaded = true;
            // An own reference keeps the record alive through the creation, whatever happens to
            // the entry meanwhile.
            const std::shared_ptr<DropItemData> record = entry->data;
            // Counted before the call because CreateDropItem may give the slot back before it
            // returns; in that case the loop goes on to the next id.
            _currLoadingCount += 1;
            CreateDropItem(record);
        }
        if (_currLoadingCount >= MaxParallelSceneLoading) break;
    }
}

// The caller must have added one to _currLoadingCount; each path through here gives back exactly
// one, at once or in the callback.
void DropItemChunkStreamer::CreateDropItem(const std::shared_ptr<DropItemData>& dropData) {
    HOTFIX(DropItemChunkStreamer, CreateDropItem, dropData);
    if (!dropData) {
        _currLoadingCount -= 1;
        return;
    }
    if (DropItem* shown = DropItem::GetDropItem(dropData->Uid)) {
        shown->RefreshData(dropData);
        shown->AddFirstForce();
        _currLoadingCount -= 1;
        return;
    }
    // _self dies with the streamer, so a failed lock in the callback means the streamer is gone
    // and its members must not be touched.
    std::weak_ptr<DropItemChunkStreamer*> self = _self;
    DropItemFactory::CreateDropItem(dropData->Tid, [self, dropData](DropItem* item) {
        std::shared_ptr<DropItemChunkStreamer*> alive = self.lock();
        DropItemChunkStreamer* streamer = alive ? *alive : nullptr;
        if (streamer) streamer->_currLoadingCount -= 1;
        if (!item) return;
        // A record forgotten while its item was made (the mission left, or the drop taken
        // away) shows nothing: the item goes back to the pool. A record entered again
        // meanwhile is shown in its newest form.
        const Entry* current = streamer ? streamer->_staticData.Find(dropData->Uid) : nullptr;
        if (!current || !current->loaded) {
            // With its record cleared, GetDropItem no longer finds this item under a uid that may
            // have been entered again.
            item->SetData(nullptr);
            DropItemFactory::DestroyDropItem(item, true);
            return;
        }
        item->Init(current->data);
        item->AddFirstForce();
    });
}

// _currLoadingCount is left as it is, since a pending callback will still subtract its one.
void DropItemChunkStreamer::OnDestroy() {
    HOTFIX(DropItemChunkStreamer, OnDestroy);
    _toLoadData.clear();
    _staticData.Clear();
}
