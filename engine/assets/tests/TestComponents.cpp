/*
 * Holds the one hook log of the test process, writes resource files for tests and registers the
 * test component's fields by name.
 */
#include "engine/assets/tests/TestComponents.h"

#include <gtest/gtest.h>

#include "engine/text/File.h"

namespace assets_test {

std::vector<std::string>& HookLog() {
    // Built on the first call, so static initialisation order does not matter; entries pile up
    // until a test clears them.
    static std::vector<std::string> hooks;
    return hooks;
}

void WriteResource(const std::string& root, const std::string& resourcePath, const std::string& text) {
    engine::IoStatus s = engine::File::WriteAllText(root + "/Assets/resourcex/" + resourcePath, text);
    // A failed ASSERT returns from this helper only: the calling test runs on.
    ASSERT_TRUE(s.Ok()) << s.error;
}

}  // namespace assets_test

using assets_test::GunSlotBind;
ENGINE_REGISTER_COMPONENT(GunSlotBind) {
    r.Field("ammo", &GunSlotBind::ammo);
    r.Field("label", &GunSlotBind::label);
    r.Field("Muzzle", &GunSlotBind::Muzzle);
    r.Field("Grip", &GunSlotBind::Grip);
    r.Field("Peer", &GunSlotBind::Peer);
    r.Field("Points", &GunSlotBind::Points);
    r.Field("Effect", &GunSlotBind::Effect);
    r.Field("Effects", &GunSlotBind::Effects);
    r.Field("Icon", &GunSlotBind::Icon);
    r.Field("Frame", &GunSlotBind::Frame);
}
