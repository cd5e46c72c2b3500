/*
 * Keeps a list of announced danger areas and switches one warning object to match the hero's
 * position. The start event adds an entry, the end event removes one, and Update tests the hero
 * against whatever is left. The list is the only link between events and display, so several areas
 * can overlap and the warning goes out once the hero is outside all of them.
 */
#include "game/ui/battle/UIBattleTips.h"

#include <any>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventName.h"

ENGINE_REGISTER_COMPONENT(UIBattleTipsBind) { r.Field("GrenadesTips", &UIBattleTipsBind::GrenadesTips); }

ENGINE_REGISTER_COMPONENT(UIBattleTips) {}

void UIBattleTips::OnLoadFinish() {
    HOTFIX(UIBattleTips, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIBattleTipsBind>();
    if (!_bind) Dbg::LogError("UIBattleTips: the template has no UIBattleTipsBind");
    if (engine::GameObject* warn = _bind ? _bind->GrenadesTips.Get() : nullptr) warn->SetActive(false);
    GameEventCenter::AddListener(GameEventName::GrenadesStartWarning, {this, &UIBattleTips::OnGrenadesStartWarning});
    GameEventCenter::AddListener(GameEventName::GrenadesEndWarning, {this, &UIBattleTips::OnGrenadesEndWarning});
    // Lets OnDestroyed remove the listeners only if loading got far enough to add them.
    _listening = true;
}

void UIBattleTips::OnDestroyed() {
    HOTFIX(UIBattleTips, OnDestroyed);
    XUI_Instance::OnDestroyed();
    _grenadesTips.clear();
    if (_listening) {
        GameEventCenter::RemoveListener(GameEventName::GrenadesStartWarning,
                                        {this, &UIBattleTips::OnGrenadesStartWarning});
        GameEventCenter::RemoveListener(GameEventName::GrenadesEndWarning, {this, &UIBattleTips::OnGrenadesEndWarning});
    }
    _listening = false;
}

void UIBattleTips::OnGrenadesStartWarning(const EventArg& arg) {
    HOTFIX(UIBattleTips, OnGrenadesStartWarning, arg);
    // The pointer form of any_cast gives null on a wrong type instead of throwing. Types must
    // match exactly: a double radius or a 64-bit id is refused.
    const auto* values = std::any_cast<std::vector<std::any>>(&arg);
    const engine::Vector3* center = values && values->size() >= 3 ? std::any_cast<engine::Vector3>(&(*values)[0])
                                                                  : nullptr;
    const float* radius = center ? std::any_cast<float>(&(*values)[1]) : nullptr;
    // Each step needs the one before, so a non-null id proves that centre and radius were read
    // too, and one check covers all three.
    const int32_t* id = radius ? std::any_cast<int32_t>(&(*values)[2]) : nullptr;
    if (!id) {
        Dbg::LogError("UIBattleTips: GrenadesStartWarning wants {centre, radius, id}");
        return;
    }
    // Ids are not compared with those already listed; a repeated id gets an entry of its own.
    _grenadesTips.push_back({*id, *radius, *center});
}

void UIBattleTips::OnGrenadesEndWarning(const EventArg& arg) {
    HOTFIX(UIBattleTips, OnGrenadesEndWarning, arg);
    const int32_t* id = std::any_cast<int32_t>(&arg);
    if (!id) {
        Dbg::LogError("UIBattleTips: GrenadesEndWarning wants the id");
        return;
    }
    // The latest entry of the id goes first.
    for (size_t i = _grenadesTips.size(); i-- > 0;) {
        if (_grenadesTips[i].Id == *id) {
            // One end event removes one entry, so an id announced twice needs two of them. An
            // unknown id changes nothing.
            _grenadesTips.erase(_grenadesTips.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool UIBattleTips::InDanger(const engine::Vector3& position) {
    HOTFIX(UIBattleTips, InDanger, position);
    for (const GrenadesTipsData& area : _grenadesTips) {
        const float dx = position.x - area.Center.x;
        const float dz = position.z - area.Center.z;
        // Comparing squares avoids the root. With radius 5, an offset of 3 and 4 gives 25 < 25, so
        // the edge is outside; 3 and 3 gives 18, inside.
        if (dx * dx + dz * dz < area.Radius * area.Radius) return true;
    }
    return false;
}

void UIBattleTips::Update() {
    HOTFIX(UIBattleTips, Update);
    XUI_Instance::Update();
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    const bool danger = InDanger(hero->GetTransform()->Position());
    engine::GameObject* warn = _bind ? _bind->GrenadesTips.Get() : nullptr;
    // Touches the object only when its state has to change, not in every frame.
    if (warn && warn->ActiveSelf() != danger) warn->SetActive(danger);
}
