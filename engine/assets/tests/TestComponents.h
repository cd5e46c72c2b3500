/*
 * Gives tests a component with a field for each kind of reference they bind: object, transform,
 * its own type, template and sprite, single or in a list. Its two hooks append to the log returned
 * by HookLog, so a test can check which objects were created and destroyed, and in what order.
 */
#pragma once
// Components and helpers shared by this module's tests.

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace assets_test {

// Hook calls, "<object>.<hook>", in order.
std::vector<std::string>& HookLog();

class GunSlotBind : public engine::Component {
    ENGINE_COMPONENT(GunSlotBind, engine::Component)
public:
    int32_t ammo = 0;
    std::string label;
    engine::Ref<engine::Transform> Muzzle;
    engine::Ref<engine::GameObject> Grip;
    // Points at the component's own type, so two of these can refer to each other.
    engine::Ref<GunSlotBind> Peer;
    std::vector<engine::Ref<engine::Transform>> Points;
    engine::AssetRef<engine::TemplateAsset> Effect;
    std::vector<engine::AssetRef<engine::TemplateAsset>> Effects;
    engine::AssetRef<engine::Sprite> Icon;
    engine::AssetRef<engine::Sprite> Frame;

    // An object named "Gun" logs "Gun.Create".
    void OnCreate() override { assets_test::HookLog().push_back(Name() + ".Create"); }
    void OnDestroyed() override { assets_test::HookLog().push_back(Name() + ".Destroyed"); }
};

// Writes a file below <root>/Assets/resourcex/, creating folders.
void WriteResource(const std::string& root, const std::string& resourcePath, const std::string& text);

}  // namespace assets_test
