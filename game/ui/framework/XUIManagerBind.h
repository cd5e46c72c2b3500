#pragma once
// The bind component of the UI root in the launcher scene. Its canvases by layer come
// with the view layers; for now it marks the UI root object.

#include "engine/core/Component.h"

class XUIManagerBind : public engine::Component {
    ENGINE_COMPONENT(XUIManagerBind, engine::Component)
public:
};
