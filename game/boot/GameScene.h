#pragma once
// The root of the current scene. Objects that other systems create for the scene
// go under GameScene::Root().
//
// Header only for now: the kernel reads the root and must not link the boot room
// (boot builds on the kernel). The scene flow sets the root when a scene root
// becomes active and clears it when the scene is left.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GameScene {
public:
    // The transform of the active scene root's object; null when there is no active
    // scene or its object is gone.
    static engine::Transform* Root() { return root_.Get(); }
    static void SetRoot(engine::Transform* root) { root_ = root; }

private:
    static inline engine::Ref<engine::Transform> root_;
};
