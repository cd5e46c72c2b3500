#pragma once
// The street-map boss guide: seven boss heads fly one by one, 0.8 s apart, from their
// places on the view onto the first seven streets of the map (the seventh street's head
// first); the view closes 1 s after the first street's head has landed and then runs
// its close action.
//
//   UIStreetMapBossGuide::Show([] { /* the street-map chain goes on */ });

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_FullView.h"

class XUI_Image;

class UIStreetMapBossGuideBind : public engine::Component {
    ENGINE_COMPONENT(UIStreetMapBossGuideBind, engine::Component)
public:
    std::vector<int32_t> bossID;
    engine::Ref<XUI_Image> headImage;
    // The seven heads, index k flying to street k + 1.
    std::vector<engine::Ref<XUI_Image>> ImgList;
};

class UIStreetMapBossGuide : public XUI_FullView {
    ENGINE_COMPONENT(UIStreetMapBossGuide, XUI_FullView)
public:
    static constexpr int32_t HeadCount = 7;
    static constexpr float FlightGap = 0.8f;
    static constexpr int32_t FlySound = 56;

    static void Show(std::function<void()> action);
    // The seven flights. A map with fewer streets (or a view with fewer heads) flies only
    // the heads that have both, logged, and closes as after the last flight.
    void PlayBossGuideAnim();
    void PlayOne(XUI_Image* image, engine::Vector3 startPos, engine::Vector3 endPos, float delay,
                 std::function<void()> onComplete);
    void CloseView();
    // The world positions of the street map's streets, in list order (none without a map).
    static std::vector<engine::Vector3> StreetPositions();

    UIStreetMapBossGuideBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    void CloseLater();

    engine::Ref<UIStreetMapBossGuideBind> _bind;
    engine::Sequence _sequence;
    std::vector<engine::Vector3> _streetPos;
    std::function<void()> _onClose;
    std::vector<engine::Tween> _tweens;
};
