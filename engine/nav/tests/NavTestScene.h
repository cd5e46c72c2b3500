#pragma once
// The small scene the navigation tests share: a 20 x 10 floor on the ground
// layer, split along x = 0 by two walls (running past its edges) with a 1.5 m gap
// between them at z = 0.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

namespace engine::navtest {

inline constexpr Vector3 West{-6.0f, 0.0f, 3.0f};
inline constexpr Vector3 East{6.0f, 0.0f, 3.0f};

inline GameObject* Box(const char* name, int layer, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

struct GapScene {
    GameObject* floor = nullptr;
    GameObject* southWall = nullptr;
    GameObject* northWall = nullptr;

    GapScene() {
        floor = Box("Floor", Layers::Ground, {0, -0.5f, 0}, {20, 1, 10});
        southWall = Box("SouthWall", Layers::Obstacle, {0, 1, -3.375f}, {0.4f, 2, 5.25f});
        northWall = Box("NorthWall", Layers::Obstacle, {0, 1, 3.375f}, {0.4f, 2, 5.25f});
    }
    // Slides the north wall south so that it shuts the gap.
    void CloseGap() { northWall->GetTransform()->SetPosition({0, 1, 2.5f}); }
};

inline NavData Bake(const NavSettings& settings = {}) {
    NavData data;
    std::string error;
    if (!BakeNavData(NavGeometry::FromColliders(settings.layerMask), settings, data, error))
        ADD_FAILURE() << "bake failed: " << error;
    return data;
}

// Whether some corner lies in the gap (near x = 0, between the walls).
inline bool ThroughGap(const std::vector<Vector3>& corners) {
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const Vector3 a = corners[i], b = corners[i + 1];
        if ((a.x < 0) == (b.x < 0)) continue;
        const float t = -a.x / (b.x - a.x);
        const float z = a.z + (b.z - a.z) * t;
        return z > -0.75f && z < 0.75f;
    }
    return false;
}

}  // namespace engine::navtest
