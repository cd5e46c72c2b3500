/*
 * Plays the opening story as three tween sequences chained by their completion handlers, and holds
 * the scene flow until the view is closed. StoryRoutine shows the view, gives it a close action
 * and starts it; taps then reach OnClickBg, which finishes the running part or calls CloseView.
 * isPlaying tells these two cases apart: ShowStory raises it and StoryEnd drops it. The close
 * action has to be set before the closing tap, because CloseView closes the view only when it
 * finds one. The comic variant runs on its own tweens but shares isPlaying, StoryEnd and the
 * stopped clock.
 */
#include "game/tutorial/UIFirstGameGuide.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipIconData.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIFirstGameGuideBind) {
    r.Field("BgButton", &UIFirstGameGuideBind::BgButton);
    r.Field("time", &UIFirstGameGuideBind::time);
    r.Field("Image", &UIFirstGameGuideBind::Image);
    r.Field("Tip", &UIFirstGameGuideBind::Tip);
    r.Field("firstImage", &UIFirstGameGuideBind::firstImage);
    r.Field("secondImage", &UIFirstGameGuideBind::secondImage);
    r.Field("firstLine", &UIFirstGameGuideBind::firstLine);
    r.Field("secondLine", &UIFirstGameGuideBind::secondLine);
    r.Field("thirdLine", &UIFirstGameGuideBind::thirdLine);
}

ENGINE_REGISTER_COMPONENT(UIFirstGameGuide) {}

namespace {

void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

// A fade of the widget's alpha on the story's sequence; nothing for a missing widget.
void AppendFade(engine::Sequence& s, engine::Graphic* g, float alpha, float seconds) {
    // A missing widget still uses up its seconds, so the steps behind it keep their timing.
    if (g) s.Append(engine::UiTweens::Fade(g, alpha, seconds));
    else s.AppendInterval(seconds);
}

// A new player has no finished step yet: the last owned gun of the whole list goes from
// the bag into its slot, and the seasons are fetched, before the story covers the city.
void PrepareNewPlayer() {
    if (!GuideMgr::guideData().finishedGuide.value_or(std::vector<int32_t>{}).empty()) return;
    std::shared_ptr<SlotInfo> owned;
    for (const EquipIconData& gun : EquipDataMgr::GetGunList(0))
        if (gun.Slot) owned = gun.Slot;
    if (owned) EquipDataMgr::AutoEquipFromBag(owned);
    SeasonDataMgr::Refresh();
}

// The finishing action of the played story.
void StoryPlayed() {
    // The step is set before the save, since StoryRoutine tests it on the next start and would
    // otherwise play the story again.
    GuideMgr::guideData().storyStep = 1;
    PlayerDataMgr::SavePlayerData();
    LockDataMgr::GoToView(EGoto::StreetMap, 0);
}

engine::Routine StoryRoutine() {
    if (GuideMgr::guideData().storyStep >= 1) co_return;
    PrepareNewPlayer();
    auto finished = std::make_shared<bool>(false);
    auto view = std::make_shared<engine::Ref<UIFirstGameGuide>>();
    std::function<void(UIFirstGameGuide*)> delivered = [finished, view](UIFirstGameGuide* v) {
        if (!v) return;
        *view = engine::Ref<UIFirstGameGuide>(v);
        // finished is raised last, so the waiting routine goes on only once the step is saved and
        // the jump to the street map was asked for.
        v->SetCloseAction([finished] {
            StoryPlayed();
            *finished = true;
        });
        v->ShowStory();
    };
    // Named, not a temporary of the co_await expression (g++ 12 destroys those twice).
    engine::Routine show = XUI_Manager::YieldShow<UIFirstGameGuide>(std::move(delivered));
    co_await show;
    // Covers a delivery of null as well as a callback that never ran, since view stays empty in
    // both cases.
    if (!view->Get()) {
        engine::Log::Error("UIFirstGameGuide: the story view cannot be shown; it stays due");
        co_return;
    }
    // A view destroyed unclosed (its scene cleared) leaves the story due for the next start.
    const engine::WaitUntil closed([finished, view] { return *finished || !view->Get(); });
    co_await closed;
}

}  // namespace

engine::Routine UIFirstGameGuide::TryShow() {
    HOTFIX_STATIC(UIFirstGameGuide, TryShow);
    return StoryRoutine();
}

void UIFirstGameGuide::DebugShow() {
    HOTFIX_STATIC(UIFirstGameGuide, DebugShow);
    XUI_Manager::Show<UIFirstGameGuide>([](UIFirstGameGuide* view) {
        // An empty lambda still counts as an action; with none set, CloseView would return before
        // closing the view.
        view->SetCloseAction([] {});
        view->ShowStory();
    });
}

void UIFirstGameGuide::SetCloseAction(std::function<void()> action) {
    HOTFIX(UIFirstGameGuide, SetCloseAction, action);
    _onClose = std::move(action);
}

void UIFirstGameGuide::OnLoadFinish() {
    HOTFIX(UIFirstGameGuide, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIFirstGameGuideBind>();
    if (!_uiBind) {
        engine::Log::Error("UIFirstGameGuide: the template has no UIFirstGameGuideBind");
        return;
    }
    if (XUI_Button* bg = _uiBind->BgButton.Get()) bg->onClick.AddListener(this, &UIFirstGameGuide::OnClickBg);
}

void UIFirstGameGuide::OnShow() {
    HOTFIX(UIFirstGameGuide, OnShow);
    XUI_FullView::OnShow();
    Sound::PlayMusic(StoryMusic, true, 1.0f);
}

void UIFirstGameGuide::ShowStory() {
    HOTFIX(UIFirstGameGuide, ShowStory);
    isPlaying = true;
    // The clock is stopped directly here and comes back through CalcTimeScale in CloseView; the
    // story's sequences run on unscaled time for this reason.
    engine::Time::SetTimeScale(0);
    PlayPart(0);
}

// Builds one part as a sequence and lets its completion start the next. Untouched, part 0 takes
// 1.0 + 0.2 + 1.0 = 2.2 seconds, part 1 takes 3.0 + 0.5 + 1.0 = 4.5 and part 2 takes 8.0 + 0.5 +
// 1.0 = 9.5, so the hint appears after 16.2 seconds. Without a bind there is nothing to fade and
// the story ends at once, leaving the next tap to close it.
void UIFirstGameGuide::PlayPart(int32_t part) {
    HOTFIX(UIFirstGameGuide, PlayPart, part);
    UIFirstGameGuideBind* b = _uiBind.Get();
    if (!b) {
        StoryEnd();
        return;
    }
    engine::Sequence s = engine::Tweens::NewSequence();
    // The tween callbacks hold a Ref instead of this, so one that fires after the view is gone
    // finds null and does nothing.
    engine::Ref<UIFirstGameGuide> self(this);
    if (part == 0) {
        s.AppendCallback([self] {
            if (UIFirstGameGuide* v = self.Get()) SetShown(v->_uiBind->firstImage.Get(), true);
        });
        AppendFade(s, b->firstImage.Get(), 1, 1.0f);
        s.AppendInterval(0.2f);
        AppendFade(s, b->firstLine.Get(), 1, 1.0f);
    } else if (part == 1) {
        s.AppendInterval(3.0f);
        s.AppendCallback([self] {
            if (UIFirstGameGuide* v = self.Get()) SetShown(v->_uiBind->secondImage.Get(), true);
        });
        AppendFade(s, b->firstLine.Get(), 0, 0.5f);
        AppendFade(s, b->secondLine.Get(), 1, 1.0f);
    } else {
        s.AppendInterval(8.0f);
        AppendFade(s, b->secondLine.Get(), 0, 0.5f);
        AppendFade(s, b->thirdLine.Get(), 1, 1.0f);
    }
    s.SetUpdate(engine::TweenTime::Unscaled);
    s.OnComplete([self, part] {
        UIFirstGameGuide* v = self.Get();
        if (!v) return;
        if (part < 2) v->PlayPart(part + 1);
        else v->StoryEnd();
    });
    // The array keeps each part so that CloseView and KillTweens can kill them, while
    // _playingTween is the one a tap completes.
    _sequence[static_cast<size_t>(part)] = s;
    _playingTween = s;
}

void UIFirstGameGuide::StoryEnd() {
    HOTFIX(UIFirstGameGuide, StoryEnd);
    isPlaying = false;
    if (_uiBind && _uiBind->Tip) _uiBind->Tip->SetActive(true);
}

void UIFirstGameGuide::OnClickBg() {
    HOTFIX(UIFirstGameGuide, OnClickBg);
    if (!isPlaying) {
        CloseView();
        return;
    }
    // The second part activates its picture on a timer that the jump may pass over.
    if (_uiBind && _playingTween == _sequence[1]) SetShown(_uiBind->secondImage.Get(), true);
    // Completing runs the part's OnComplete, which starts the next part or ends the story. A tap
    // one second into part 1 therefore shows the second picture and line at once and starts the 8
    // second wait of part 2.
    if (_playingTween.IsActive()) _playingTween.Complete();
    else if (!_uiBind) StoryEnd();
}

void UIFirstGameGuide::CloseView() {
    HOTFIX(UIFirstGameGuide, CloseView);
    Dbg::Log("CloseView:" + std::to_string(engine::Time::TimeScale()));
    // Back to the product of the time-scale factors rather than a bare 1: a pause source
    // set during the story (an advert, say) must keep holding the clock.
    TimeScaleManager::CalcTimeScale();
    for (engine::Sequence& s : _sequence) s.Kill();
    // The action is moved out before it runs, so further taps during the closing delay find none
    // and return; it cannot run twice.
    std::function<void()> action = std::exchange(_onClose, nullptr);
    if (!action) return;
    action();
    engine::Ref<UIFirstGameGuide> self(this);
    // The view stays up for CloseDelay, half a second, after the action, so the jump is asked for
    // while the story is still open. The handle is kept so that KillTweens can cancel the call.
    _closeCall = engine::Tweens::DelayedCall(
        CloseDelay,
        [self] {
            if (UIFirstGameGuide* v = self.Get()) XUI_Manager::Close(v, nullptr);
        },
        true);
}

// ---- The comic variant ----

void UIFirstGameGuide::ShowGuide() {
    HOTFIX(UIFirstGameGuide, ShowGuide);
    isPlaying = true;
    engine::Time::SetTimeScale(0);
    std::vector<XUI_Image*> pictures;
    if (_uiBind)
        for (const auto& p : _uiBind->Image) pictures.push_back(p.Get());
    // Pads or cuts the list to three, so the fixed indexes below are valid; with one picture set,
    // the other two steps run on null and only take their time.
    pictures.resize(3, nullptr);
    engine::Ref<UIFirstGameGuide> self(this);
    ComicStep(pictures[0], ComicStartAlpha, [self, pictures] {
        UIFirstGameGuide* v = self.Get();
        if (!v) return;
        v->ComicStep(pictures[1], ComicStartAlpha, [self, pictures] {
            UIFirstGameGuide* v1 = self.Get();
            if (!v1) return;
            v1->ComicStep(pictures[2], ComicStartAlpha, [self] {
                if (UIFirstGameGuide* v2 = self.Get()) v2->StoryEnd();
            });
        });
    });
}

// Fades one picture from startAlpha to 1, then waits before calling next. The wait is 2.0 - fade,
// so a step lasts 2 seconds in all: a fade of 0.5 is followed by 1.5. A null picture keeps the
// same timing, because the tween runs on the shared alpha value and not on the picture's own
// colour.
void UIFirstGameGuide::ComicStep(XUI_Image* picture, float startAlpha, std::function<void()> next) {
    HOTFIX(UIFirstGameGuide, ComicStep, picture, startAlpha, next);
    _tweener.Kill();
    delayAction = nullptr;
    showImage = nullptr;
    if (!isPlaying) return;
    const float fade = _uiBind ? _uiBind->time : 1.0f;
    engine::Ref<UIFirstGameGuide> self(this);
    engine::Ref<XUI_Image> image(picture);
    auto alpha = std::make_shared<float>(startAlpha);
    if (XUI_Image* img = image.Get()) {
        img->GetGameObject()->SetActive(true);
        engine::Color c = img->GetColor();
        c.a = startAlpha;
        img->SetColor(c);
    }
    _tweener = engine::Tweens::To([alpha] { return *alpha; },
                                  [self, image, alpha, next](float a) {
                                      *alpha = a;
                                      UIFirstGameGuide* v = self.Get();
                                      if (!v) return;
                                      if (XUI_Image* img = image.Get()) {
                                          engine::Color c = img->GetColor();
                                          c.a = a;
                                          img->SetColor(c);
                                      }
                                      v->showImage = image;
                                      v->delayAction = [self, next] {
                                          if (UIFirstGameGuide* w = self.Get()) w->isClick = false;
                                          if (next) next();
                                      };
                                  },
                                  1.0f, fade)
                   .SetUpdate(engine::TweenTime::Unscaled)
                   .OnUpdate([self] {
                       UIFirstGameGuide* v = self.Get();
                       // Serves a speed-up that came before delayAction was set: the flag left by
                       // SpeedUpDisplay finishes the fade on the tween's next update.
                       if (!v || !v->isClick) return;
                       v->isClick = false;
                       v->_tweener.Complete();
                   })
                   .OnComplete([self, next, fade] {
                       UIFirstGameGuide* v = self.Get();
                       if (!v) return;
                       v->_tween = engine::Tweens::DelayedCall(
                           2.0f - fade,
                           [next] {
                               if (next) next();
                           },
                           true);
                   });
}

void UIFirstGameGuide::SpeedUpDisplay() {
    HOTFIX(UIFirstGameGuide, SpeedUpDisplay);
    isClick = true;
    // The pending wait is killed because delayAction calls the same next, which would otherwise
    // run twice.
    _tween.Kill();
    if (XUI_Image* img = showImage.Get()) {
        engine::Color c = img->GetColor();
        c.a = 1;
        img->SetColor(c);
    }
    // A copy is called, since next can lead into ComicStep, which clears delayAction while the
    // function would still be running.
    if (auto action = delayAction) action();
}

void UIFirstGameGuide::KillTweens() {
    HOTFIX(UIFirstGameGuide, KillTweens);
    for (engine::Sequence& s : _sequence) s.Kill();
    _closeCall.Kill();
    _tweener.Kill();
    _tween.Kill();
}

void UIFirstGameGuide::OnDestroyed() {
    HOTFIX(UIFirstGameGuide, OnDestroyed);
    KillTweens();
    XUI_FullView::OnDestroyed();
}
