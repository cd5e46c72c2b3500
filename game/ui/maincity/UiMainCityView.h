#pragma once
// The main city page, as far as the scene flow and the feature locks use it. A bare view
// until the main-city screens build it: its five bottom buttons are made in code, and
// Show reports ShowSteps in increments of ShowStep, one frame apart, so the loading
// view's progress can be followed; once the page has loaded, the street model selects the
// current street and the item service composes waiting debris on its next tick.

#include <functional>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/maincity/UiBottomBtnBind.h"

class UiMainCityView : public XUI_Instance {
    ENGINE_COMPONENT(UiMainCityView, XUI_Instance)
public:
    // The unscaled real time at the start of the last return to the main city.
    static inline float startLoadTime = 0.0f;
    static inline int ShowSteps = 2;
    static inline float ShowStep = 0.25f;

    // Opens the main city page, reporting its progress in increments.
    static engine::Routine Show(std::function<void(float)> progress) {
        for (int i = 0; i < ShowSteps; ++i) {
            co_await engine::NextFrame();
            if (progress) progress(ShowStep);
        }
        StreetDataMgr::Init();
        ItemMgr::OnEnterMainView();
    }
    // Queues the offer to resume an interrupted mission when there is one.
    static void TryInsertMission() { ++TryInsertMissionCount; }
    static inline int TryInsertMissionCount = 0;

    // World positions of the equipment, fight and hero tab buttons (their fixed places
    // while the page has no template).
    static engine::Vector3 Equip() { return {174.0f, -578.0f, 0.0f}; }
    static engine::Vector3 Fight() { return {0.0f, -578.0f, 0.0f}; }
    static engine::Vector3 Hero() { return {-298.0f, -578.0f, 0.0f}; }

    UiBottomBtnBind BtnShop;
    UiBottomBtnBind BtnEquip;
    UiBottomBtnBind BtnFight;
    UiBottomBtnBind BtnHero;
    UiBottomBtnBind BtnStreetMap;
    // Run with the hero, gun, fight and street map tab pages once they are shown.
    std::function<void()> BtnHeroAction;
    std::function<void()> BtnEquipAction;
    std::function<void()> BtnFightAction;
    std::function<void()> BtnStreetMapAction;

    void OnCreate() override {
        XUI_Instance::OnCreate();
        engine::Transform* t = GetGameObject()->GetTransform();
        BtnShop.Make(t, "BtnShop");
        BtnEquip.Make(t, "BtnEquip");
        BtnFight.Make(t, "BtnFight");
        BtnHero.Make(t, "BtnHero");
        BtnStreetMap.Make(t, "BtnStreetMap");
        BtnHero.TabAction = &BtnHeroAction;
        BtnEquip.TabAction = &BtnEquipAction;
        BtnFight.TabAction = &BtnFightAction;
        BtnStreetMap.TabAction = &BtnStreetMapAction;
    }
};
