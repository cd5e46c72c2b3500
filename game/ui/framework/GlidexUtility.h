#pragma once
// Short UI presentations of one picture or text: a scale pulse on a widget, an image copy
// flying straight or along a curve to a target, a flying text, and a new-feature icon
// shown large over a dimmed screen before it flies to its button.
//
//   GlidexUtility::FlyImage(icon, from, to, XUI_Layer::Tips, 0.8f, [] { ... });
//
// Every call builds its own objects under the layer's canvas and destroys them at its
// end; nothing is pooled or can be cancelled. Positions are world positions.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/ui/framework/XUI_Manager.h"

namespace engine {
class RectTransform;
}
class XUI_Image;
class XUI_Text;

class GlidexUtility {
public:
    using Callback = std::function<void()>;

    // Scales the object to 1.3 and back, 0.3 s each way, in unscaled time.
    static void DoScaleAni(engine::GameObject* image);
    static void FlyImage(XUI_Image* sourceImage, engine::Vector3 startPos, engine::Vector3 endPos, XUI_Layer uiLayer,
                         float moveTime, Callback onComplete);
    // Along a quadratic curve whose control point is the end turned 60 degrees
    // counter-clockwise about the start; starts after delay seconds of game time.
    static void FlyBezierImage(XUI_Image* sourceImage, engine::Vector3 startPos, engine::Vector3 endPos,
                               XUI_Layer uiLayer, float moveTime, float delay, Callback onComplete);
    static void PlayTextAnimation(const std::string& text, engine::Vector3 startPos, engine::Vector3 endPos,
                                  XUI_Layer uiLayer, int fontSize, engine::Color color, float startScale,
                                  float scaleTime, float moveTime, float waitTime);
    // Sends "StartFlyingImage" and "EndFlyingImage" around the flight; the overlay blocks
    // taps while it exists and is destroyed before onComplete runs.
    static void PlayTweenOperator(XUI_Image* sourceImage, const std::string& text, engine::Vector3 endPos,
                                  XUI_Layer uiLayer, float startScale, float scaleTime, float moveTime, float waitTime,
                                  Callback onComplete);

    // Flies copies of the item's icon from the layer's centre to where the item is shown
    // (the currency bar, the main city's tab buttons). isIndependentUpdate: unscaled time.
    // An unknown item is logged and flies nothing.
    static void PlayAnimation(int32_t itemId, int64_t itemCount, XUI_Layer uiLayer, bool isIndependentUpdate);
    static void DoGoldAni(engine::Vector2 size, int64_t goldCount, engine::GameObject* itemClone,
                          engine::RectTransform* canvas, bool isIndependentUpdate);
    static void DoMoneyAni(engine::Vector2 size, int64_t moneyCount, engine::GameObject* itemClone,
                           engine::RectTransform* canvas, bool isIndependentUpdate);
    static void DoCommonAni(engine::Vector2 size, int64_t itemCount, engine::Vector3 end, engine::GameObject* itemClone,
                            engine::RectTransform* canvas, bool isIndependentUpdate);

private:
    // A new object on object layer 5 under the layer's canvas (local values kept).
    static engine::GameObject* NewFlyingObject(const char* name, XUI_Layer uiLayer);
    // The image of obj showing the source's sprite and colour, raycast off, anchored centre.
    static XUI_Image* AddSourceImage(engine::GameObject* obj, XUI_Image* sourceImage);
    static XUI_Text* AddText(engine::GameObject* obj, const std::string& text, int fontSize, engine::Color color);
    // 1.8 and back, 0.3 s each way, unscaled; then onEnd.
    static void EndPulse(engine::GameObject* obj, Callback onEnd);
};
