// The fixed view registry: its rows, shared templates, the widget paths, first
// registration wins and the error for an unregistered class.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/XUI_Manager.h"

// Registered by the tests themselves, once through its type and once by name alone.
class TvRegistered : public XUI_Instance {
    ENGINE_COMPONENT(TvRegistered, XUI_Instance)
};
// Never gets a row, so looking it up takes the error path.
class TvNobody : public XUI_Instance {
    ENGINE_COMPONENT(TvNobody, XUI_Instance)
};
ENGINE_REGISTER_COMPONENT(TvRegistered) {}
ENGINE_REGISTER_COMPONENT(TvNobody) {}

TEST(ViewRegistry, HoldsEveryRowUnderUiPrefabsxByLayerAndLoadType) {
    // The registry is static and other tests add rows to it, so it is emptied first; otherwise the
    // exact count below would depend on what ran before.
    XUI_Manager::RegisteredUi.clear();
    XUI_List::RegisterUI();
    // The groups below add up to the same number. Adding or removing a view means changing this
    // count and the entry for its layer and load type.
    ASSERT_EQ(XUI_Manager::RegisteredUi.size(), 165u);
    std::map<std::pair<XUI_Layer, XUI_LoadType>, int> groups;
    for (const auto& [name, info] : XUI_Manager::RegisteredUi) {
        EXPECT_EQ(info.TypeName, name);
        // A search from the back limited to position 0 can only match at the start, so this checks
        // the prefix.
        EXPECT_EQ(info.ViewPath.rfind("ui/prefabsx/", 0), 0u) << name;
        ++groups[{info.Layer, info.LoadType}];
    }
    using L = XUI_Layer;
    using T = XUI_LoadType;
    // Both maps are compared whole, so a layer and load type pair not listed here must have no
    // rows at all. There is no Multi row on Guide, for example.
    const std::map<std::pair<XUI_Layer, XUI_LoadType>, int> expected = {
        {{L::Bg, T::Single}, 1},       {{L::SelfHurt, T::Multi}, 2}, {{L::Main, T::Single}, 21},
        {{L::Main, T::Multi}, 18},     {{L::View3D, T::Single}, 16}, {{L::View3D, T::Multi}, 5},
        {{L::ViewTop, T::Single}, 21}, {{L::ViewTop, T::Multi}, 31}, {{L::Tips, T::Single}, 27},
        {{L::Tips, T::Multi}, 19},     {{L::Guide, T::Single}, 1},   {{L::Loding, T::Single}, 2},
        {{L::Loding, T::Multi}, 1}};
    EXPECT_EQ(groups, expected);

    struct Row {
        const char* name;
        const char* path;
        XUI_Layer layer;
        XUI_LoadType loadType;
    };
    // A sample of rows checked field by field. UIDialog and UIDialogTop share one template but sit
    // on different layers, so a template path does not identify a view; the class name does.
    for (const Row& r : {
             Row{"UiMissionLoadingView", "ui/prefabsx/loading/missionLoadingView.prefab", L::Loding, T::Multi},
             Row{"UIDialog", "ui/prefabsx/common/UIDialog.prefab", L::Tips, T::Single},
             Row{"UIDialogTop", "ui/prefabsx/common/UIDialog.prefab", L::Loding, T::Single},
             Row{"UIStreetBoxPreview", "ui/prefabsx/Street/UIStreetBoxPreview.prefab", L::ViewTop, T::Multi},
             Row{"UiMainCityBg", "ui/prefabsx/maincity/UiMainCityBg.prefab", L::Bg, T::Single},
             Row{"UiGoldPower", "ui/prefabsx/maincity/UiGoldPower.prefab", L::View3D, T::Single},
             Row{"UILuckyBuffGeted", "ui/prefabsx/battle/buffPanel/UIRougeLikeBuffGeted.prefab", L::ViewTop, T::Single},
             Row{"UiWaveTestView", "ui/prefabsx/debug/MissionDebugView.prefab", L::Tips, T::Single},
             Row{"UIGuide", "ui/prefabsx/guide/UIGuide.prefab", L::Guide, T::Single},
         }) {
        auto it = XUI_Manager::RegisteredUi.find(r.name);
        // Stops the test on a missing name, as the iterator is dereferenced right after.
        ASSERT_NE(it, XUI_Manager::RegisteredUi.end()) << r.name;
        EXPECT_EQ(it->second.ViewPath, r.path) << r.name;
        EXPECT_EQ(it->second.Layer, r.layer) << r.name;
        EXPECT_EQ(it->second.LoadType, r.loadType) << r.name;
    }
    // These constants hold the full path with its prefix, while paths passed to the `_` helper are
    // written without it.
    EXPECT_STREQ(XUI_List::HurtNumPath, "ui/prefabsx/battle3DUI/xhurtNumber.prefab");
    EXPECT_STREQ(XUI_List::MainCharHud, "ui/prefabsx/missionUI/UiChrHpBar.prefab");
}

// A later registration is ignored as a whole and not merged: path and layer both stay those of the
// first call.
TEST(ViewRegistry, TheFirstRegistrationWinsAndUnregisteredClassesAreLogged) {
    XUI_List::_<TvRegistered>("a/First.prefab", XUI_Layer::Tips, XUI_LoadType::Multi);
    XUI_List::_<TvRegistered>("b/Second.prefab", XUI_Layer::Main, XUI_LoadType::Single);
    const XUIInfo* info = XUI_Manager::GetUiInfo<TvRegistered>();
    ASSERT_TRUE(info);
    // The helper puts "ui/prefabsx/" in front, so "a/First.prefab" becomes
    // "ui/prefabsx/a/First.prefab".
    EXPECT_EQ(info->ViewPath, "ui/prefabsx/a/First.prefab");
    EXPECT_EQ(info->Layer, XUI_Layer::Tips);
    EXPECT_EQ(info->ResolveType(), &TvRegistered::StaticType());

    engine::LogCapture log;
    // The look-up returns null and logs the class name, so callers have to check the result.
    EXPECT_EQ(XUI_Manager::GetUiInfo<TvNobody>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "UI未注册，请在XUI_LIST中注册:TvNobody"));
}

// Rows can be registered by name without a type, so the list needs no knowledge of the view
// classes. The type is found from the name when it is asked for.
TEST(ViewRegistry, RowsFindTheirClassByNameOnceItExists) {
    XUI_Manager::RegisteredUi.clear();
    XUI_List::RegisterUI();
    const XUIInfo& row = XUI_Manager::RegisteredUi.at("UiMissionView");
    EXPECT_EQ(row.Type, nullptr);
    // Registered with a null type and a full path, as R adds no prefix. ResolveType then has only
    // the name to go by.
    XUI_Manager::R("TvRegistered", nullptr, "ui/prefabsx/x.prefab", XUI_Layer::Main, XUI_LoadType::Single);
    EXPECT_EQ(XUI_Manager::RegisteredUi.at("TvRegistered").ResolveType(), &TvRegistered::StaticType());
}

// Loading a view adds its class to the copy of the template: a template that carries the
// class itself ends up with two, the first of them never loaded, and every look-up by
// type finds that one.
TEST(ViewRegistry, NoTemplateCarriesItsOwnViewClass) {
    XUI_Manager::RegisteredUi.clear();
    XUI_List::RegisterUI();
    for (const auto& [name, info] : XUI_Manager::RegisteredUi) {
        std::ifstream file("content/" + info.ViewPath);
        // Rows whose template is not found under the content folder are skipped, so the check
        // covers the templates that are present.
        if (!file) continue;
        std::stringstream text;
        text << file.rdbuf();
        // Looks for the exact text with no space after the colon, for example "type":"UIGuide" in
        // the template of UIGuide.
        EXPECT_EQ(text.str().find("\"type\":\"" + name + "\""), std::string::npos) << info.ViewPath;
    }
}
