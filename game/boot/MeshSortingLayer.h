#pragma once
// Puts every renderer below its object (inactive ones included) on a named
// sorting layer and order when the object is created.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

// The engine's sorting layers carry these names.
enum class ESortingLayer : int32_t { Splash = 0, Main = 1, View = 2, ViewTop = 3, Tips = 4, Loading = 5, Default = 6 };
ENGINE_ENUM(ESortingLayer, Splash, Main, View, ViewTop, Tips, Loading, Default)

class MeshSortingLayer : public engine::Component {
    ENGINE_COMPONENT(MeshSortingLayer, engine::Component)
public:
    int32_t SortingOrder = 1;
    ESortingLayer SortingLayer = ESortingLayer::Default;

    void OnCreate() override;
};
