#pragma once
// The story and teaching views' world: the guide world of GuideFixture with the bundled
// templates of the story, the teaching layer, the touch tips and the operation guide,
// the time-scale factors reset, and helpers to find an open view and to step on either
// clock.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/File.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/presentation/Sound.h"
#include "game/tutorial/tests/GuideFixture.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace teachingtest {

using guidetest::Patch;

class TeachingFixture : public guidetest::GuideFixture {
protected:
    // The bundled templates below ui/prefabsx/guide/ that the test packs.
    virtual std::vector<std::string> Templates() const {
        return {"UIFirstGameGuide.prefab", "UINoviceTeaching.prefab", "UITouchTips.prefab", "UIOperateGuide.prefab"};
    }
    void BeforeEngine() override {
        std::map<std::string, std::string> files;
        for (const std::string& f : Templates())
            files["ui/prefabsx/guide/" + f] = engine::File::ReadAllText("content/ui/prefabsx/guide/" + f).value;
        packed = std::make_unique<PackedTemplates>(files);
        ASSERT_TRUE(packed->ok()) << packed->error();
    }
    void SetUp() override {
        GuideFixture::SetUp();
        packed->StartDatabase();
        TestUiRoot::Make();
        Sound::ResetForTesting();
        TimeScaleManager::ResetTimeScale();
        Step();
    }
    void TearDown() override {
        TimeScaleManager::ResetTimeScale();
        GuideFixture::TearDown();
        packed.reset();
    }
    void StepRealSeconds(double seconds) {
        const double until = static_cast<double>(engine::Time::UnscaledTime()) + seconds;
        while (static_cast<double>(engine::Time::UnscaledTime()) < until) Step();
    }
    // The open view of the class on its layer (views of several copies are not cached).
    template <class T>
    static T* Open(XUI_Layer layer = XUI_Layer::Tips) {
        T* view = XUI_Manager::GetCanvas(layer)->GetGameObject()->GetComponentInChildren<T>();
        return view && view->GetGameObject()->ActiveInHierarchy() ? view : nullptr;
    }
    template <class T>
    T* WaitOpen(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            if (T* v = Open<T>()) return v;
            Step();
        }
        return Open<T>();
    }

    std::unique_ptr<PackedTemplates> packed;
};

}  // namespace teachingtest
