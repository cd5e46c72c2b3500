#pragma once
// The main city's Fight tab page, a bare page as far as the shell and the feature locks use it: its mail button
// (made in code) and the two steps the jumps ask of it, counted until the page is built.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_FullView.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UIMailBtnBind.h"

class UiFightView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UiFightView, XUI_MainCityTab)
public:
    engine::Ref<XUI_Button> MailBtn;
    int PvPFingers = 0;
    int BoxRewards = 0;

    // Shows the guide finger on the versus entry.
    void ShowPvPFinger() { ++PvPFingers; }
    // Takes the main box's reward.
    void GetBoxReward() { ++BoxRewards; }

    void OnCreate() override {
        XUI_MainCityTab::OnCreate();
        engine::RectTransform* btn = engine::RectTransform::Create("MailBtn", GetGameObject()->GetTransform());
        MailBtn = btn->GetGameObject()->AddComponent<XUI_Button>();
        engine::RectTransform* img = engine::RectTransform::Create("ImageDisplay", btn);
        MailBtn->DisplayImage = img->GetGameObject()->AddComponent<XUI_Image>();
        // The mail button's own behaviour, bound before it wakes up.
        engine::RectTransform* dot = engine::RectTransform::Create("RedDot", btn);
        dot->GetGameObject()->AddComponent<XUI_Image>();
        btn->GetGameObject()->SetActive(false);
        MailBind = btn->GetGameObject()->AddComponent<UIMailBtnBind>();
        MailBind->Btn = MailBtn;
        MailBind->RedDot = dot->GetGameObject();
        btn->GetGameObject()->SetActive(true);
    }
    engine::Ref<UIMailBtnBind> MailBind;
};
