#pragma once
// A hit-point bar of stacked layers (a boss bar). Each layer holds an equal share of
// the maximum; damage shortens the current layer at once, the lost part flashes and
// fades, then a trailing bar catches up at constant speed, and the counter ("x4")
// drops when the trailing bar leaves a layer. Only two layers exist as images: a
// used-up image is recycled as the layer two below.
//
//   bar->InitBar(1000, 1000, 4);   // "x4"
//   bar->ReduceBarValue(600);      // layers 1 and 2 gone, the third at 0.6
//
// Colours come from the colour template's boss styles: the last layer uses the first
// style, the one above it the second, and so on.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

class XUI_Image;
class XUI_NumberImage;
namespace engine {
class GameObject;
}

class XUI_MutilBar : public engine::Component {
    ENGINE_COMPONENT(XUI_MutilBar, engine::Component)
public:
    static constexpr float FLOAT_ZERO = 0.01f;

    // Parent of the flash pieces.
    engine::Ref<engine::GameObject> barList;
    // The flash piece template (full bar width, left-aligned with the bar).
    engine::Ref<XUI_Image> barAnimation;
    engine::Ref<XUI_NumberImage> barCount;
    // Left-pivoted: a smaller x-scale shortens them towards the left.
    engine::Ref<XUI_Image> frontBar;
    engine::Ref<XUI_Image> frontDragBar;
    engine::Ref<XUI_Image> backBar;
    engine::Ref<XUI_Image> backDragBar;

    void InitBar(float maxValue, float curValue, int32_t totalBarCount);
    void ReduceBarValue(float damage);
    // Layers left: ceiling of the current value over one layer's value.
    int32_t GetBarLeftCount() const;
    // Index 0 is the first layer's bar, 1 its trailing bar, 2 the next layer's bar...;
    // beyond the last layer the background colour.
    engine::Color GetBarColor(int32_t index) const;

    void OnUpdate() override;

    // State, read by tests and patch scripts.
    XUI_Image* CurOperaBar() const { return curOperaBar.Get(); }
    XUI_Image* CurOperaDragBar() const { return curOperaDragBar.Get(); }
    int32_t BarIndex(XUI_Image* image) const;
    float ScaleOffset() const { return _scaleOffset; }
    float ScaleSpeed() const { return _scaleSpeed; }
    float CurValue() const { return _curValue; }

private:
    void SortBars();
    void Recycle(XUI_Image* image);
    void SetBarColor(XUI_Image* image);
    // The value left in the current layer (a whole layer when it is empty).
    float CurrentLayerValue() const;
    void AddFlashPiece(float offset, float scale, bool first);
    void StartScaling();
    void ShowBarCount();

    float _scaleTime = 0.8f;
    float _flashTime = 0.2f;
    engine::Ref<XUI_Image> curOperaBar;
    engine::Ref<XUI_Image> curOperaDragBar;
    engine::Ref<XUI_Image> idleBar;
    engine::Ref<XUI_Image> idleDragBar;
    float _maxValue = 0;
    float _curValue = 0;
    int32_t _totalBarCount = 0;
    float _eachBarValue = 0;
    float _scaleOffset = 0;
    float _scaleSpeed = 0;
    bool _startScaling = false;
    int32_t _maxBarIndex = 0;
    float _barWidth = 0;
    std::map<XUI_Image*, int32_t> barIndexDic;
    std::vector<engine::Color> colorList;
    engine::Sequence mySequence;
    bool _hasSequence = false;
};
