#pragma once
// One of the main city's bottom buttons, as far as the feature locks use it: its icon,
// its lock image and the root of its normal content. A click counts and then runs the
// action waiting for its tab page, as if the page had just been shown; the main-city
// screens replace the counting with the page itself.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_Image.h"

class UiBottomBtnBind {
public:
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Image> UnLockImg;
    engine::Ref<engine::GameObject> Root;
    // The view's action field of this button's tab page (null: none); run once, then cleared.
    std::function<void()>* TabAction = nullptr;
    int Clicks = 0;

    void OnBtnClick() {
        ++Clicks;
        if (!TabAction || !*TabAction) return;
        std::function<void()> action = std::move(*TabAction);
        *TabAction = nullptr;
        action();
    }

    // The widgets under parent, named after the button.
    void Make(engine::Transform* parent, const std::string& name) {
        engine::RectTransform* btn = engine::RectTransform::Create(name, parent);
        engine::RectTransform* root = engine::RectTransform::Create("Root", btn);
        Root = root->GetGameObject();
        Icon = engine::RectTransform::Create("Icon", root)->GetGameObject()->AddComponent<XUI_Image>();
        UnLockImg = engine::RectTransform::Create("UnLockImg", btn)->GetGameObject()->AddComponent<XUI_Image>();
    }
};
