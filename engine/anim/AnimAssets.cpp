// The readers of controllers, override controllers and clips, registered with
// the asset kinds at start-up.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetKinds.h"

namespace engine {

namespace {

const bool registered = [] {
    AssetKinds::Register("controller", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return AnimatorController::Read(AsText(d.bytes), d.path, error);
    });
    AssetKinds::Register("override", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return AnimatorOverrideController::Read(AsText(d.bytes), error);
    });
    AssetKinds::Register("clip", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return AnimationClip::Read(AsText(d.bytes), d.path, error);
    });
    return true;
}();

}  // namespace

}  // namespace engine
