/*
 * Picks one region variant for the mission and starts its waves. LoadRegion clears the old wave
 * manager, turns the device hash into an index through ChooseIndex, finds the child of that name,
 * activates it and hands it to MissionInitFinish. Each failure is logged and returns null before
 * that hand-over.
 */
#include "game/missions/scene/MissionRegionChoice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/missions/MissionWaveMgr.h"

int64_t MissionRegionChoice::ChooseIndex(uint64_t hash, size_t count) {
    HOTFIX_STATIC(MissionRegionChoice, ChooseIndex, hash, count);
    // Guards the modulo against division by zero; the negative result is what LoadRegion tests
    // for.
    if (count == 0) return -1;
    // A hash of 10 with 3 names gives 1. The same hash and count give the same variant, but
    // changing the number of names can move a device to another one.
    return static_cast<int64_t>(hash % static_cast<uint64_t>(count));
}

engine::GameObject* MissionRegionChoice::LoadRegion(engine::GameObject* regionRoot,
                                                    const std::vector<std::string>& names, bool bInsert) {
    HOTFIX_STATIC(MissionRegionChoice, LoadRegion, regionRoot, names, bInsert);
    // A mission without a usable variant must not run the last mission's waves.
    if (MissionWaveMgr* mgr = MissionWaveMgr::WaveMgr()) mgr->Clear();
    const int64_t index = ChooseIndex(GameWorld::CRC32, names.size());
    if (index < 0) {
        engine::Log::Error("关卡未配置任何region");
        return nullptr;
    }
    if (!regionRoot) {
        engine::Log::Error("场景的RegionRoot节点没有打开");
        return nullptr;
    }
    // Looks at direct children and takes the first whose name matches exactly.
    const auto childNamed = [regionRoot](const std::string& name) -> engine::GameObject* {
        for (engine::Transform* child : regionRoot->GetTransform()->Children())
            if (child->GetGameObject()->Name() == name) return child->GetGameObject();
        return nullptr;
    };
    const std::string& name = names[static_cast<size_t>(index)];
    engine::GameObject* region = childNamed(name);
    if (region) {
        engine::Log::Info("加载关卡region：" + name);
        region->SetActive(true);
        for (engine::Transform* child : regionRoot->GetTransform()->Children())
            if (child->GetGameObject() != region) child->GetGameObject()->SetActive(false);
    } else {
        engine::Log::Error("配置错误的关卡region,尝试读取index为0的节点：" + name);
        // When the chosen name was already names[0], this repeats the failed search and ends in
        // the null return below.
        region = childNamed(names[0]);
        if (!region) {
            engine::Log::Error("关卡未配置任何region");
            return nullptr;
        }
        region->SetActive(true);
    }
    // Comes last, so the wave manager receives a region that has already been activated.
    MissionWaveMgr::MissionInitFinish(region, bInsert);
    return region;
}
