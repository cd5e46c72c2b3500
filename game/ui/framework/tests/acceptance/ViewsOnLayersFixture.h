#pragma once
// Views on the UI layers of the launcher scene's UI root across the bundled scene flow:
// fixture views with templates packed beside content/ui, each hook written to one trace as
// "View.Hook@Layer". Frame() steps one frame and then ticks the UI manager, as the world
// tick does once it is ready.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/framework/testing/TestUiRoot.h"

class ViewsOnLayersAcrossSceneChange : public SceneFlowFixture {
public:
    // The trace of the whole run.
    static std::vector<std::string>& Trace() {
        static std::vector<std::string> trace;
        return trace;
    }
    // The layer a view is shown on ("-" when under none).
    static std::string LayerOf(const engine::Component* view) {
        const engine::Transform* parent = view->GetTransform()->Parent();
        for (XUI_Layer layer : TestUiRoot::Layers) {
            if (parent && parent == XUI_Manager::GetCanvas(layer)) return XUI_LayerName(layer);
        }
        return "-";
    }
    static void Note(const std::string& what) { Trace().push_back(what); }

protected:
    void SetUp() override {
        for (const char* name : {"CityPanel", "CityTip", "CityPopup"}) {
            extraTemplates[std::string("ui/prefabsx/test/") + name + ".prefab"] = TestUiRoot::Template(name);
        }
        launcherUiRoot = true;
        SceneFlowFixture::SetUp();
        Trace().clear();
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            XUI_Manager::Update();
        }
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        SceneFlowFixture::TearDown();
    }
    void EnterMainCity() {
        bool arrived = false;
        SceneLoader::EnterMainCity([&] { arrived = true; });
        ASSERT_TRUE(StepUntil([&] { return arrived; }, 400));
    }
};

// In a fixture view's body: the hooks write themselves to the trace.
#define VIEWS_ON_LAYERS_HOOKS(Self, Base)                                                                       \
    void OnLoadFinish() override {                                                                              \
        Base::OnLoadFinish();                                                                                   \
        ViewsOnLayersAcrossSceneChange::Note(#Self ".OnLoadFinish");                                            \
    }                                                                                                           \
    void OnShow() override {                                                                                    \
        Base::OnShow();                                                                                         \
        ViewsOnLayersAcrossSceneChange::Note(#Self ".OnShow@" + ViewsOnLayersAcrossSceneChange::LayerOf(this)); \
    }

class CityPanel : public XUI_Instance {
    ENGINE_COMPONENT(CityPanel, XUI_Instance)
public:
    VIEWS_ON_LAYERS_HOOKS(CityPanel, XUI_Instance)
};
class CityTip : public XUI_Instance {
    ENGINE_COMPONENT(CityTip, XUI_Instance)
public:
    VIEWS_ON_LAYERS_HOOKS(CityTip, XUI_Instance)
};
class CityPopup : public XUI_OpenView {
    ENGINE_COMPONENT(CityPopup, XUI_OpenView)
public:
    VIEWS_ON_LAYERS_HOOKS(CityPopup, XUI_OpenView)
};
// Registered with a template that is not there.
class MissingPanel : public XUI_Instance {
    ENGINE_COMPONENT(MissingPanel, XUI_Instance)
};
