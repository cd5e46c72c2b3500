#pragma once
// Developer drawing over the main city, driven by the desktop keyboard: Z toggles a
// column counting, per UI layer, the widgets that catch touches (to find widgets that
// block input where they should not); D writes the purchase record to the debug log.
//
// The bundled main-city scene carries it; outside developer builds it switches itself
// off when created.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class MainCityGUIDebug : public engine::Component {
    ENGINE_COMPONENT(MainCityGUIDebug, engine::Component)
public:
    // (layer name, touch targets) for every layer canvas of the UI root, in its order.
    static std::vector<std::pair<std::string, int32_t>> CountRayCastTargets();
    void ShowRayCast();
    bool InShowRayCast() const { return _inShowRayCast; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnImmediateGui() override;

private:
    bool _inShowRayCast = false;
};
