/*
 * Manages one replacement head at a time, along with the effect that belongs to it. AddHeadPrefab
 * starts a load and its callback attaches the result, provided the unit still exists and no later
 * request or removal has changed the counter. RemoveHeadPrefab undoes both and also runs from
 * OnPreDestroy, so a reused unit starts with its own head.
 */
#include "game/enemies/MonsterHumanBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(MonsterHumanBase) {}

void MonsterHumanBase::AddHeadPrefab(const std::string& headPath, const std::string& dieEffectPath) {
    HOTFIX(MonsterHumanBase, AddHeadPrefab, headPath, dieEffectPath);
    // Remembered at once, not when the load ends, so a head-off during loading already plays the
    // new effect.
    _changeHeadDieEffect = dieEffectPath;
    // With requests 1 and 2 running, the counter is 2: whenever load 1 finishes, 1 differs from 2
    // and its head is destroyed.
    const uint32_t request = ++_headRequest;
    engine::Ref<MonsterHumanBase> self(this);
    ResourcesDatabase::Load(headPath, [self, request](engine::AssetPtr asset) {
        // Instantiated before the checks, so every early exit below with a head in hand has to
        // destroy it.
        engine::GameObject* head = asset ? ResourcesDatabase::Instantiate(asset) : nullptr;
        MonsterHumanBase* unit = self.Get();
        if (!unit) {
            // The unit is gone: nobody wears the head.
            if (head) engine::Object::Destroy(head);
            return;
        }
        if (!head) return;
        // A head taken off (or replaced) while it loaded is not put on afterwards.
        if (request != unit->_headRequest) {
            engine::Object::Destroy(head);
            return;
        }
        if (unit->_otherHead) engine::Object::Destroy(unit->_otherHead.Get());
        // Stored before the InCache test because RemoveHeadPrefab destroys whatever _otherHead
        // refers to.
        unit->_otherHead = head;
        if (unit->InCache) {
            unit->RemoveHeadPrefab();
            return;
        }
        head->SetLayer(Layers::Monster);
        GameObjectTools::SetChildLayer(head->GetTransform(), Layers::Monster);
        head->GetTransform()->SetParent(unit->GetCommonSlot(CommonSlot::HeadCollider), false);
        head->GetTransform()->SetLocalPosition(engine::Vector3::Zero);
        head->GetTransform()->SetLocalRotation(engine::Quaternion::Identity);
    });
}

void MonsterHumanBase::RemoveHeadPrefab() {
    HOTFIX(MonsterHumanBase, RemoveHeadPrefab);
    // Raised even when no head is worn, which cancels a load still under way.
    ++_headRequest;
    if (engine::GameObject* head = _otherHead.Get()) engine::Object::Destroy(head);
    _otherHead = nullptr;
    _changeHeadDieEffect.clear();
}

void MonsterHumanBase::PlaySpecialHeadEffect() {
    HOTFIX(MonsterHumanBase, PlaySpecialHeadEffect);
    std::string path = DefaultHeadEffect;
    if (!_changeHeadDieEffect.empty()) {
        path = _changeHeadDieEffect;
        _changeHeadDieEffect.clear();
    }
    EffectFactory::PlayAt(path, GetCommonSlot(CommonSlot::HeadCollider)->Position());
}

void MonsterHumanBase::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterHumanBase, OnEnterDie, type);
    MonsterBase::OnEnterDie(type);
}

void MonsterHumanBase::OnPreDestroy() {
    HOTFIX(MonsterHumanBase, OnPreDestroy);
    MonsterBase::OnPreDestroy();
    RemoveHeadPrefab();
}
