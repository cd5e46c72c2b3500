#pragma once
// A box set on a scene object in the editor (local centre and extents); worldBounds is
// the smallest axis-aligned box around it after the object's rotation and scale.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

class BoxBounds : public engine::Component {
    ENGINE_COMPONENT(BoxBounds, engine::Component)
public:
    engine::Bounds localBounds;

    engine::Bounds worldBounds() const;
};
