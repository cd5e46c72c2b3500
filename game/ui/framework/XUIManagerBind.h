#pragma once
// The bind component of the UI root in the launcher scene: each layer's parent rect
// (views go under it) and canvas (clearing a layer destroys the canvas object's
// children). The layer maps are filled by whoever builds the root.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_Manager.h"

class XUIManagerBind : public engine::Component {
    ENGINE_COMPONENT(XUIManagerBind, engine::Component)
public:
    std::map<XUI_Layer, engine::Ref<engine::RectTransform>> CanvasParentList;
    std::map<XUI_Layer, engine::Ref<engine::Canvas>> CanvasList;
};
