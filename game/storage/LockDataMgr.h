#pragma once
// The feature locks of the main city: whether a feature is open (computed from the
// profile's mission counters and the purchase switch at each call), locking the main
// city's widgets of a feature and unlocking them with a flight that announces it, and
// the jumps to main-city destinations that task links, result screens and guides ask.
//
//   if (LockDataMgr::CheckIsUnLocked(ESystemType::EndlessFight)) ...
//   LockDataMgr::GoToView(EGoto::Hero, streetId);
//
// Locking, flights and jumps act only while the main-city view exists; otherwise they do
// nothing and run no callback.

#include <cstdint>
#include <functional>
#include <string>

#include "game/config/SeasonDeploy.h"  // EGoto, the destinations of a jump

class LockData;
class UiBottomBtnBind;
class XUI_Button;
class XUI_Image;

// The features a lock opens.
enum class ESystemType : int32_t {
    None = 0,
    Box = 1,
    Shop = 3,
    Equip = 4,
    Mail = 8,
    EndlessFight = 11,
    Sign7Day = 12,
    Hero = 13,
    RealComment = 14,
    FullAdShow = 17,
    HOME_PVP = 22,
};

class LockDataMgr {
public:
    using Callback = std::function<void()>;

    // The profile's lock record, made (and the profile marked for saving) when it has
    // none; null without a profile.
    static LockData* Data();

    static bool CheckIsUnLocked(ESystemType type);
    // isNew is always false.
    static bool CheckIsUnLocked(ESystemType type, bool& isNew);

    // Shows the button's lock image and hides its normal content.
    static void LockBottomBtn(UiBottomBtnBind* btn);
    // Locks the main-city widget of the feature.
    static void Hide(ESystemType type);
    // Locks the feature's widget, then flies its icon with the feature's caption onto it
    // and unlocks it. A feature without a flight (EndlessFight among them) is unlocked at
    // once; onComplete runs in every case once the main-city view exists.
    static void FlyOpenAnimation(ESystemType type, Callback onComplete);
    static void FlyBottomBtn(UiBottomBtnBind* btn, const std::string& text, Callback onComplete);
    static void FlyNormalBtn(XUI_Button* button, const std::string& text, Callback onComplete);
    static void FlyNormalImage(XUI_Image* image, const std::string& text, Callback onComplete);

    static void GoToView(EGoto e, int32_t param);

    // The flight's settings: UI layer Tips, start scale, scale, move and wait times.
    static constexpr float FlyStartScale = 2.0f;
    static constexpr float FlyScaleTime = 0.3f;
    static constexpr float FlyMoveTime = 1.0f;
    static constexpr float FlyWaitTime = 0.1f;
};
