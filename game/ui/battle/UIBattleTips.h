#pragma once
// The grenade danger tip: enemy skills announce the impact areas of their grenades,
// rockets and other area attacks ("GrenadesStartWarning" with {centre, radius, id}) and
// withdraw them ("GrenadesEndWarning" with the id); every frame the warning shows while
// the hero stands strictly inside any announced area, measured on x and z only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

// The widgets of the tip's template.
class UIBattleTipsBind : public engine::Component {
    ENGINE_COMPONENT(UIBattleTipsBind, engine::Component)
public:
    // The warning, active while the hero is in danger.
    engine::Ref<engine::GameObject> GrenadesTips;
};

// One announced area.
struct GrenadesTipsData {
    int32_t Id = 0;
    float Radius = 0;
    engine::Vector3 Center;
};

class UIBattleTips : public XUI_Instance {
    ENGINE_COMPONENT(UIBattleTips, XUI_Instance)
public:
    // The argument: std::vector<std::any>{engine::Vector3 centre, float radius, int32_t id}.
    void OnGrenadesStartWarning(const EventArg& arg);
    // The argument: the id (int32_t).
    void OnGrenadesEndWarning(const EventArg& arg);
    // Whether the point is strictly inside an announced area (height not counted).
    bool InDanger(const engine::Vector3& position);

    void OnLoadFinish() override;
    void Update() override;
    void OnDestroyed() override;

    UIBattleTipsBind* Bind() const { return _bind.Get(); }
    const std::vector<GrenadesTipsData>& GrenadesTips() const { return _grenadesTips; }

private:
    engine::Ref<UIBattleTipsBind> _bind;
    std::vector<GrenadesTipsData> _grenadesTips;
    bool _listening = false;
};
