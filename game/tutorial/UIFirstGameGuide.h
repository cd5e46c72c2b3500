#pragma once
// The first-game story: the first time a player reaches the main city, two pictures and
// three lines fade in one after another while the game clock stands still (time scale
// 0, every sequence on unscaled time). A tap on the background completes the running
// part; a tap once everything is shown closes the story, marks it played (storyStep 1)
// and jumps to the street map.
//
//   co_await UIFirstGameGuide::TryShow();   // the scene flow, right after the main city
//
// The comic variant (ShowGuide, SpeedUpDisplay) fades the pictures of Image one by one;
// no path of the game plays it.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_FullView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class GameObject;
}

class UIFirstGameGuideBind : public engine::Component {
    ENGINE_COMPONENT(UIFirstGameGuideBind, engine::Component)
public:
    engine::Ref<XUI_Button> BgButton;
    // Fade time of a comic picture.
    float time = 1.0f;
    // The comic variant's pictures.
    std::vector<engine::Ref<XUI_Image>> Image;
    // The hint shown while the story waits for its last tap.
    engine::Ref<engine::GameObject> Tip;
    engine::Ref<XUI_Image> firstImage;
    engine::Ref<XUI_Image> secondImage;
    engine::Ref<XUI_Text> firstLine;
    engine::Ref<XUI_Text> secondLine;
    engine::Ref<XUI_Text> thirdLine;
};

class UIFirstGameGuide : public XUI_FullView {
    ENGINE_COMPONENT(UIFirstGameGuide, XUI_FullView)
public:
    static constexpr int32_t StoryMusic = 1206;
    static constexpr float CloseDelay = 0.5f;
    static constexpr float ComicStartAlpha = 0.1333333f;

    // Plays the story when it has not been played; ends when it has been closed (at once
    // when it is not due, or when the view cannot be shown, logged).
    static engine::Routine TryShow();
    // Plays the story with an empty close action, leaving the save alone (cheat panel).
    static void DebugShow();

    // The action run once when the story is closed.
    void SetCloseAction(std::function<void()> action);
    void ShowStory();
    void ShowGuide();
    void SpeedUpDisplay();
    // The background: completes the running part, or closes when nothing runs.
    void OnClickBg();
    void CloseView();

    UIFirstGameGuideBind* Bind() const { return _uiBind.Get(); }
    bool IsPlaying() const { return isPlaying; }

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

private:
    void PlayPart(int32_t part);
    void StoryEnd();
    void ComicStep(XUI_Image* picture, float startAlpha, std::function<void()> next);
    void KillTweens();

    engine::Ref<UIFirstGameGuideBind> _uiBind;
    std::function<void()> _onClose;
    bool isPlaying = false;
    std::array<engine::Sequence, 3> _sequence;
    engine::Sequence _playingTween;
    engine::Tween _closeCall;
    // The comic variant.
    bool isClick = false;
    engine::Tween _tweener;
    engine::Tween _tween;
    std::function<void()> delayAction;
    engine::Ref<XUI_Image> showImage;
};
