#pragma once
// The bundled scene flow (content/ mounted, the launcher scene's UI root instantiated and
// kept across scenes, XUI_Manager initialised on it) on the controlled clock. Frame()
// steps one frame and then ticks the UI manager, as the world tick does once it is ready.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Manager.h"

class ViewsOnLayersAcrossSceneChange : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        std::ifstream in("content/launcher/launcher.corvex");
        ASSERT_TRUE(in) << "run from the repository root";
        std::stringstream text;
        text << in.rdbuf();
        auto scene = engine::TemplateReader::ReadScene(text.str(), "launcher/launcher.corvex");
        ASSERT_NE(scene, nullptr);
        for (const engine::ObjectDesc& root : scene->Desc()->roots) {
            if (root.name != "UIRoot") continue;
            engine::GameObject* go = engine::Instantiate(root);
            ASSERT_NE(go, nullptr);
            engine::Scenes::KeepAcrossScenes(go);
            uiBind = go->GetComponent<XUIManagerBind>();
        }
        ASSERT_NE(uiBind, nullptr);
        XUI_Manager::Init(uiBind);
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            XUI_Manager::Update();
        }
    }

    XUIManagerBind* uiBind = nullptr;
};
