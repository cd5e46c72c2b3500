/*
 * Flies the boss heads of the guide view onto the streets of the street map, then closes the view
 * and hands control back to the caller. Show stores the caller's action and starts the animation,
 * which pairs heads with street positions and queues one delayed flight per pair through PlayOne.
 * Head 0 flies last, and its landing leads through CloseLater and CloseView to OnClose, which runs
 * the action. Queued calls and flights are kept in _tweens, so that a replay or the view's
 * destruction can kill them.
 */
#include "game/tutorial/UIStreetMapBossGuide.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UIStreetMapView.h"

ENGINE_REGISTER_COMPONENT(UIStreetMapBossGuideBind) {
    r.Field("bossID", &UIStreetMapBossGuideBind::bossID);
    r.Field("headImage", &UIStreetMapBossGuideBind::headImage);
    r.Field("ImgList", &UIStreetMapBossGuideBind::ImgList);
}

ENGINE_REGISTER_COMPONENT(UIStreetMapBossGuide) {}

void UIStreetMapBossGuide::Show(std::function<void()> action) {
    HOTFIX_STATIC(UIStreetMapBossGuide, Show, action);
    XUI_Manager::Show<UIStreetMapBossGuide>([action = std::move(action)](UIStreetMapBossGuide* view) {
        view->_onClose = action;
        view->PlayBossGuideAnim();
    });
}

void UIStreetMapBossGuide::OnLoadFinish() {
    HOTFIX(UIStreetMapBossGuide, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIStreetMapBossGuideBind>();
    // A missing bind is only logged: PlayBossGuideAnim then counts zero heads, and the view still
    // closes after a second.
    if (!_bind) engine::Log::Error("UIStreetMapBossGuide: the template has no UIStreetMapBossGuideBind");
}

std::vector<engine::Vector3> UIStreetMapBossGuide::StreetPositions() {
    HOTFIX_STATIC(UIStreetMapBossGuide, StreetPositions);
    UIStreetMapView* map = XUI_Manager::GetInstance<UIStreetMapView>();
    return map ? map->Get7StreetsPos() : std::vector<engine::Vector3>{};
}

void UIStreetMapBossGuide::PlayBossGuideAnim() {
    HOTFIX(UIStreetMapBossGuide, PlayBossGuideAnim);
    // A replay first kills what is still queued; otherwise the earlier run would move the same
    // heads and close the view too early.
    for (engine::Tween& t : _tweens) t.Kill();
    _tweens.clear();
    _streetPos = StreetPositions();
    const size_t heads = _bind ? _bind->ImgList.size() : 0;
    // The smallest count wins: 5 streets and 7 heads give flying = 5, so heads 0 to 4 fly while 5
    // and 6 stay hidden.
    const int32_t flying = static_cast<int32_t>(std::min({_streetPos.size(), heads, size_t(HeadCount)}));
    if (flying < HeadCount)
        engine::Log::Warning("UIStreetMapBossGuide: " + std::to_string(_streetPos.size()) + " streets and " +
                             std::to_string(heads) + " heads, " + std::to_string(flying) + " fly");
    // The code below uses _bind without a check and relies on this return: a null _bind gives
    // heads = 0 and so flying = 0.
    if (flying == 0) {
        CloseLater();
        return;
    }
    engine::Ref<UIStreetMapBossGuide> self(this);
    // Every head waits unseen until its flight starts; one without a street never shows.
    for (const engine::Ref<XUI_Image>& head : _bind->ImgList)
        if (XUI_Image* image = head.Get()) image->GetTransform()->SetLocalScale({0, 0, 0});
    for (int32_t i = 0; i < HeadCount; ++i) {
        // k runs from 6 down to 0 while the delay grows with i. With 5 flying, heads 6 and 5 are
        // skipped but keep their time slots, so head 4 starts at 1.6 s; head 0 has the 4.8 s slot
        // in either case.
        const int32_t k = HeadCount - 1 - i;
        if (k >= flying) continue;
        XUI_Image* head = _bind->ImgList[k].Get();
        if (!head) continue;
        std::function<void()> done;
        if (k == 0)
            done = [self] {
                if (UIStreetMapBossGuide* view = self.Get()) view->CloseLater();
            };
        PlayOne(head, head->GetTransform()->Position(), _streetPos[k], static_cast<float>(i) * FlightGap,
                std::move(done));
    }
}

void UIStreetMapBossGuide::PlayOne(XUI_Image* image, engine::Vector3 startPos, engine::Vector3 endPos, float delay,
                                   std::function<void()> onComplete) {
    HOTFIX(UIStreetMapBossGuide, PlayOne, image, startPos, endPos, delay, onComplete);
    // The callbacks run later, so they hold Refs and look the objects up again instead of keeping
    // raw pointers.
    engine::Ref<XUI_Image> head(image);
    engine::Ref<UIStreetMapBossGuide> self(this);
    _tweens.push_back(engine::Tweens::DelayedCall(
        delay,
        [self, head, startPos, endPos, onComplete = std::move(onComplete)] {
            XUI_Image* img = head.Get();
            UIStreetMapBossGuide* view = self.Get();
            if (!img || !view) return;
            // The head shows at full size, waits 0.5 s and flies for 0.5 s, so it lands 1 s after
            // this point. With starts 0.8 s apart, the next head appears 0.2 s before this one
            // lands.
            img->GetTransform()->SetLocalScale({1, 1, 1});
            Sound::PlayUIAudioOneShot(static_cast<UISoundId>(FlySound));
            auto progress = std::make_shared<float>(0.0f);
            view->_tweens.push_back(engine::Tweens::To([progress] { return *progress; },
                                                       [head, progress, startPos, endPos](float t) {
                                                           *progress = t;
                                                           XUI_Image* im = head.Get();
                                                           if (!im) return;
                                                           // At t = 0.25 the head has scale 0.75 and is a
                                                           // quarter of the way to its street; at t = 1 it has
                                                           // shrunk to nothing there.
                                                           const float s = 1 - t;
                                                           im->GetTransform()->SetLocalScale({s, s, s});
                                                           im->GetTransform()->SetPosition(startPos +
                                                                                           (endPos - startPos) * t);
                                                       },
                                                       1.0f, 0.5f)
                                        .SetDelay(0.5f)
                                        .OnComplete([onComplete] {
                                            if (onComplete) onComplete();
                                        }));
        },
        true));
}

void UIStreetMapBossGuide::CloseLater() {
    HOTFIX(UIStreetMapBossGuide, CloseLater);
    engine::Ref<UIStreetMapBossGuide> self(this);
    _tweens.push_back(engine::Tweens::DelayedCall(
        1.0f,
        [self] {
            if (UIStreetMapBossGuide* view = self.Get()) view->CloseView();
        },
        true));
}

void UIStreetMapBossGuide::CloseView() {
    HOTFIX(UIStreetMapBossGuide, CloseView);
    XUI_Manager::Close(this, nullptr);
}

void UIStreetMapBossGuide::OnClose(CloseNotify notify) {
    HOTFIX(UIStreetMapBossGuide, OnClose, notify);
    XUI_FullView::OnClose(std::move(notify));
    // Emptying _onClose before the call makes the action run at most once, even if it leads back
    // into OnClose.
    if (auto action = std::exchange(_onClose, nullptr)) action();
}

void UIStreetMapBossGuide::OnDestroyed() {
    HOTFIX(UIStreetMapBossGuide, OnDestroyed);
    for (engine::Tween& t : _tweens) t.Kill();
    _tweens.clear();
    XUI_FullView::OnDestroyed();
}
