/*
 * Gives view tests an engine, a database of packed templates and a UI root, along with a log of
 * what the views did. Start builds these in order and TearDown takes them down again, the engine
 * before the packed files. Views that use TRACED_VIEW_HOOKS append to the shared Trace list, which
 * tests compare with an expected sequence. Step and StepUntil advance the frames that queued loads
 * and animations need.
 */
#pragma once
// Views over a UI root built in code, with fixture templates packed into bundles and a
// trace of the hooks each fixture view runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ui/framework/XUI_FullView.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/framework/testing/TestUiRoot.h"

// What the fixture views did, in order: "Name.Hook".
inline std::vector<std::string>& Trace() {
    // The list lives as long as the process and is shared by the tests, so Start empties it.
    static std::vector<std::string> trace;
    return trace;
}

// In a fixture view's body: records its hooks (OnLoadFinish notes whether UiInfo was
// set; OnShow notes the parent it was shown under).
#define TRACED_VIEW_HOOKS(Self, Base)                                                                     \
    void OnCreate() override {                                                                            \
        Base::OnCreate();                                                                                 \
        Trace().push_back(#Self ".Create");                                                               \
    }                                                                                                     \
    void OnLoadFinish() override {                                                                        \
        Base::OnLoadFinish();                                                                             \
        Trace().push_back(std::string(#Self ".OnLoadFinish") + (UiInfo.ViewPath.empty() ? "" : "+info")); \
    }                                                                                                     \
    void OnShow() override {                                                                              \
        Base::OnShow();                                                                                   \
        const engine::Transform* parent = GetTransform()->Parent();                                       \
        Trace().push_back(std::string(#Self ".OnShow@") + (parent ? parent->Name() : std::string("-")));  \
    }

// A derived fixture calls Start from SetUp before it uses any member; until then the pointers are
// null.
class ViewFixture : public ::testing::Test {
protected:
    // Templates below "ui/prefabsx/test/": name -> template text.
    void Start(const std::map<std::string, std::string>& templates) {
        std::map<std::string, std::string> files;
        for (const auto& [name, text] : templates) files["ui/prefabsx/test/" + name] = text;
        packed_ = std::make_unique<PackedTemplates>(files);
        ASSERT_TRUE(packed_->ok()) << packed_->error();
        // Each step advances 1/30 of a second, so StepUntil's default of 30 frames covers one
        // second.
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        packed_->StartDatabase();
        bind_ = TestUiRoot::Make();
        Trace().clear();
    }
    void TearDown() override {
        // A test may have changed the time scale, for instance to 0, so it is put back to 1 while
        // the engine still exists.
        engine::Time::SetTimeScale(1.0f);
        engine_.reset();
        packed_.reset();
    }
    void Step(int frames = 1) { engine_->Step(frames); }
    template <class F>
    bool StepUntil(F done, int frames = 30) {
        // The condition is tested before each step and once after the last, so one that already
        // holds costs no frame.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine_->Step(1);
        }
        return done();
    }
    static std::string Path(const std::string& name) { return "ui/prefabsx/test/" + name; }
    static engine::RectTransform* Layer(XUI_Layer layer) { return XUI_Manager::GetCanvas(layer); }

    std::unique_ptr<PackedTemplates> packed_;
    std::unique_ptr<engine::Engine> engine_;
    XUIManagerBind* bind_ = nullptr;
};
