#pragma once
// The doubling offer after a rogue-like pick: the chosen buff once as taken and once
// doubled; the player takes it plain or watches an ad to get it twice. When doubling is
// not possible the offer is skipped and the buff is taken at once. Holds the pause source
// BuffGet from its activation until its closing starts; in auto play it takes the plain
// buff. Its template is shared with the lucky bonus list.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIBuffBigIconBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UIRougeLikeBuffGetedBind : public engine::Component {
    ENGINE_COMPONENT(UIRougeLikeBuffGetedBind, engine::Component)
public:
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Button> AdBtn;
    engine::Ref<UIBuffBigIconBind> NoramlItem;
    engine::Ref<UIBuffBigIconBind> AdItem;
    engine::Ref<engine::GameObject> DoubleBuffItem;
    engine::Ref<engine::GameObject> AdBg;
    engine::Ref<engine::GameObject> ExtraBuffItem;
    engine::Ref<XUI_Button> ExtraBuffBtn;
    engine::Ref<engine::GameObject> ExtraItem;
    engine::Ref<engine::GameObject> NormalBuffItem;
    engine::Ref<XUI_Text> Title;
};

class UIRougeLikeBuffGeted : public XUI_OpenView {
    ENGINE_COMPONENT(UIRougeLikeBuffGeted, XUI_OpenView)
public:
    using Action = std::function<void()>;

    // Opens the offer, or applies the pick at once when doubling is not possible.
    static void TryShow(int32_t index, int32_t buffId, Action onFinish);
    // Whether the doubling may be offered for the buff.
    static bool CheckCanAd(int32_t buffId);
    // The first mission's wave 6 while guide 9704 is not finished: always offered, free.
    static bool IsTutorialCase();
    // Applies the pick through the mission's rogue-like manager.
    static void AddBuff(int32_t index, bool ad);
    // The next choice while picks are due, else finishedAction.
    static void OnFinished(Action finishedAction);

    void UpdateItems(int32_t index, int32_t buffId);
    void ItemClick();
    void ItemAdClick();
    void OnAdSuccess();
    // The plain pick without a play event.
    void GetAllBuff();

    UIRougeLikeBuffGetedBind* Bind() const { return _uiBind.Get(); }
    Action OnEventFinishAction;
    int32_t Index = 0;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnBeforeClose() override;
    void OnEnable() override;

private:
    engine::Ref<UIRougeLikeBuffGetedBind> _uiBind;
    int32_t _buffId = 0;
};
