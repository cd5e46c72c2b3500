#pragma once
// Helpers for the aim and throw skills' tests: a recorder of the HUD events, an effect
// factory that makes circles (a renderer with "_TintColor" under an Effect), and a ground
// slab on the ground layer.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/presentation/EffectFactory.h"

namespace aimtest {

// Every send of the warning events, with the frame's game time.
struct HudEvents {
    struct Entry {
        std::string name;
        std::any arg;
    };
    static inline std::vector<Entry> log;

    HudEvents() {
        log.clear();
        GameEventCenter::AddListener(GameEventName::GrenadesStartWarning, &OnStart);
        GameEventCenter::AddListener(GameEventName::GrenadesEndWarning, &OnEnd);
        GameEventCenter::AddListener(GameEventName::FindAimCircle, &OnFind);
        GameEventCenter::AddListener(GameEventName::AutoClickRollBtn, &OnRoll);
    }
    ~HudEvents() {
        GameEventCenter::RemoveListener(GameEventName::GrenadesStartWarning, &OnStart);
        GameEventCenter::RemoveListener(GameEventName::GrenadesEndWarning, &OnEnd);
        GameEventCenter::RemoveListener(GameEventName::FindAimCircle, &OnFind);
        GameEventCenter::RemoveListener(GameEventName::AutoClickRollBtn, &OnRoll);
        log.clear();
    }
    static int Count(const std::string& name) {
        int n = 0;
        for (const Entry& e : log) n += e.name == name;
        return n;
    }
    static const Entry* Last(const std::string& name) {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // The tip id of the last start warning (centre, radius, id), or -1.
    static int LastStartId() {
        const Entry* e = Last(GameEventName::GrenadesStartWarning);
        auto* v = e ? std::any_cast<std::vector<std::any>>(&e->arg) : nullptr;
        return v && v->size() == 3 ? std::any_cast<int32_t>((*v)[2]) : -1;
    }
    static int LastEndId() {
        const Entry* e = Last(GameEventName::GrenadesEndWarning);
        auto* v = e ? std::any_cast<int32_t>(&e->arg) : nullptr;
        return v ? *v : -1;
    }

private:
    static void OnStart(const EventArg& a) { log.push_back({GameEventName::GrenadesStartWarning, a}); }
    static void OnEnd(const EventArg& a) { log.push_back({GameEventName::GrenadesEndWarning, a}); }
    static void OnFind(const EventArg& a) { log.push_back({GameEventName::FindAimCircle, a}); }
    static void OnRoll(const EventArg& a) { log.push_back({GameEventName::AutoClickRollBtn, a}); }
};

// The effect factory hands out circles: at once, or held until Deliver when holding.
struct CircleFactory {
    static inline std::vector<EffectFactory::CreatedNotify> pending;
    static inline std::vector<std::string> asked;
    static inline bool hold = false;

    CircleFactory() {
        pending.clear();
        asked.clear();
        hold = false;
        EffectFactory::SetCreator([](const std::string& name, EffectFactory::CreatedNotify notify) {
            asked.push_back(name);
            if (hold) {
                pending.push_back(std::move(notify));
                return;
            }
            notify(Make(name));
        });
    }
    ~CircleFactory() {
        EffectFactory::SetCreator(nullptr);
        pending.clear();
    }
    static Effect* Make(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        Effect* effect = go->AddComponent<Effect>();
        engine::GameObject* child = engine::GameObject::Create("circle");
        child->GetTransform()->SetParent(go->GetTransform(), false);
        auto* renderer = child->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Particles/Additive"));
        material->SetColor("_TintColor", engine::Color::White);
        renderer->SetSharedMaterial(material);
        return effect;
    }
    static Effect* Deliver(size_t i) {
        Effect* effect = Make("late");
        pending.at(i)(effect);
        return effect;
    }
};

// A wide slab whose top lies at height y, on the ground layer.
inline engine::GameObject* MakeGround(float y = 0, int32_t layer = engine::Layers::Ground) {
    engine::GameObject* go = engine::GameObject::Create("Ground");
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(engine::Vector3(0, y - 0.5f, 0));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(400, 1, 400));
    return go;
}

}  // namespace aimtest
