/*
 * Throws spent cartridge cases from a fixed stock instead of creating one per shot. CacheOnce
 * fills a list of cases for each distinct model, and OnShoot on the factory walks that list in a
 * ring, so a new shot takes the case used longest ago. A case has physics only for about a second
 * after its shot and then lies still until its next turn. CacheOnce must have run before shots
 * show anything, and ClearAll makes it possible to run it again.
 */
#include "game/weapons/bullets/CartridgeCaseFactroy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/IHuman.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/guns/Gun.h"

ENGINE_REGISTER_COMPONENT(CartridgeCase) {}

void CartridgeCase::Init() {
    HOTFIX(CartridgeCase, Init);
    GameObjectTools::SetLayer(GetGameObject()->GetTransform(), Layers::Entity);
    Physics_Mgr* mgr = Physics_GameObject::AddPhysicsMgr(GetGameObject());
    PhysicsMgr = mgr;
    // A case in stock must not fall or be pushed about, so its body stays off until a shot.
    if (mgr) mgr->SetRigidEnabled(false);
}

void CartridgeCase::OnShoot(Gun* gun, engine::Transform* ejection) {
    HOTFIX(CartridgeCase, OnShoot, gun, ejection);
    const bool self = gun && gun->Human && gun->Human->CheckIsSelf();
    GameObjectTools::SetLayer(GetGameObject()->GetTransform(), self ? Layers::CharacterFps : Layers::Default);
    Physics_Mgr* mgr = PhysicsMgr.Get();
    // The body is switched on before the impulse below, which is meant for a moving body.
    if (mgr) mgr->SetRigidEnabled(true);
    if (ejection) GetGameObject()->GetTransform()->SetPosition(ejection->Position());
    GunCartridgeDeploy* row = gun && gun->Deploy ? gun->Deploy->CartridgeDeploy() : nullptr;
    const float power = row ? row->CartridgePower : 0.0f;
    // A CartridgePower of 10 gives an impulse between 2 and 5; without a row the power is 0 and
    // the case gets no push.
    const float s = engine::Random::Range(0.2f * power, 0.5f * power);
    const engine::Vector3 forward = ejection ? ejection->Forward() : engine::Vector3::Forward;
    if (mgr) mgr->AddForce(forward * s, engine::ForceMode::Impulse);
    _shootTime = engine::Time::GameTime();
}

void CartridgeCase::OnUpdate() {
    HOTFIX(CartridgeCase, OnUpdate);
    // A _shootTime of 0 means at rest. A case shot at 12.0 keeps moving up to and including 13.0
    // and is stopped on the first update after that. Being shot again earlier restarts the second.
    if (_shootTime <= 0 || engine::Time::GameTime() - _shootTime <= 1.0f) return;
    if (Physics_Mgr* mgr = PhysicsMgr.Get()) mgr->SetRigidEnabled(false);
    _shootTime = 0;
}

void CartridgeCaseFactroy::CacheOnce() {
    HOTFIX_STATIC(CartridgeCaseFactroy, CacheOnce);
    // Leaving because of the quality setting does not set Cached, so a later call can still build
    // the stock.
    if (!XGameSetting::QualityLimit(XGameSetting::EQuality::Mid) || Cached) return;
    std::vector<std::string> paths;
    for (GunCartridgeDeploy* row : TableMgr::GetTable<GunCartridgeDeploy>()) {
        if (!row || row->Cartridge.empty()) continue;
        // Rows may share a model; each path is kept once, so they share one list of cases too.
        if (std::find(paths.begin(), paths.end(), row->Cartridge) == paths.end()) paths.push_back(row->Cartridge);
    }
    engine::GameObject* root = engine::GameObject::Create("CartridgeCaseRoot");
    for (const std::string& path : paths) {
        engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(path);
        std::vector<engine::Ref<CartridgeCase>> cases;
        for (int32_t i = 0; i < MaxCacheCount; ++i) {
            engine::GameObject* go = ResourcesDatabase::Instantiate(asset);
            if (!go) break;
            go->GetTransform()->SetParent(root->GetTransform(), false);
            auto* c = go->AddComponent<CartridgeCase>();
            c->Init();
            cases.push_back(c);
        }
        if (!cases.empty()) CacheDic[path] = std::move(cases);
    }
    Cached = true;
}

void CartridgeCaseFactroy::ClearAll() {
    HOTFIX_STATIC(CartridgeCaseFactroy, ClearAll);
    for (auto& [path, cases] : CacheDic)
        for (engine::Ref<CartridgeCase>& c : cases)
            if (CartridgeCase* cc = c.Get()) engine::Object::Destroy(cc->GetGameObject());
    CacheDic.clear();
    // Without this reset CacheOnce would return early and the emptied stock would stay empty.
    Cached = false;
    _currIdx = 0;
    _prevCartridge.clear();
}

void CartridgeCaseFactroy::OnShoot(Gun* gun, engine::Transform* ejection) {
    HOTFIX_STATIC(CartridgeCaseFactroy, OnShoot, gun, ejection);
    if (!XGameSetting::QualityLimit(XGameSetting::EQuality::Mid) || !Cached || !gun || !gun->Deploy) return;
    GunCartridgeDeploy* row = gun->Deploy->CartridgeDeploy();
    if (!row) return;
    auto it = CacheDic.find(row->Cartridge);
    if (it == CacheDic.end() || it->second.empty()) return;
    // One index serves all models, so a change of model starts at the first case of the new list.
    if (row->Cartridge != _prevCartridge) _currIdx = 0;
    std::vector<engine::Ref<CartridgeCase>>& cases = it->second;
    if (_currIdx >= static_cast<int32_t>(cases.size())) _currIdx = 0;
    CartridgeCase* c = cases[static_cast<size_t>(_currIdx)].Get();
    // With 3 cases the index runs 0, 1, 2, 0. It moves on even when the case here is gone, so a
    // destroyed one costs a single shot its effect and does not block the ring.
    _currIdx = (_currIdx + 1) % static_cast<int32_t>(cases.size());
    if (c) c->OnShoot(gun, ejection);
    _prevCartridge = row->Cartridge;
}
