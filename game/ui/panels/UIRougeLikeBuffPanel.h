#pragma once
// The rogue-like buff choice between waves: the mission's pending batch as cards, a
// re-roll by rewarded ad, and the chosen card handed to the doubling offer
// (UIRougeLikeBuffGeted). The chain runs while picks are due, then the caller's finish
// action once. Holds the pause source BuffSelect from its activation to its close; in
// auto play it picks a best-rarity card by itself.
//
//   UIRougeLikeBuffPanel::ShowInfo([event] { event->Finish(); });

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class RougeLikeMgr;
class RougeLikePoolDeploy;
class UIBuffBigIconBind;
class XUI_Button;
class XUI_Text;

class UIRougeLikeBuffPanelBind : public engine::Component {
    ENGINE_COMPONENT(UIRougeLikeBuffPanelBind, engine::Component)
public:
    std::vector<engine::Ref<UIBuffBigIconBind>> Items;
    engine::Ref<XUI_Button> BtnAd;
    engine::Ref<XUI_Text> Tips;
    engine::Ref<XUI_Button> DebugCloseButton;
    engine::Ref<XUI_Button> DebugRandom1000;
};

class UIRougeLikeBuffPanel : public XUI_Instance {
    ENGINE_COMPONENT(UIRougeLikeBuffPanel, XUI_Instance)
public:
    using Action = std::function<void()>;

    // Opens the choice; once it is there a new batch is drawn and shown.
    static void ShowInfo(Action onFinish);
    // Ascending rarity: the 3-star rows come last.
    static bool SortBuff(const RougeLikePoolDeploy* a, const RougeLikePoolDeploy* b);
    // The engine's random generator from the UTC clock in ticks, cut to 32 bits.
    static void Reseed();

    // The steps once the instance is ready: draw, cards, ad button, tip, auto pick.
    void OnReady(Action onFinish);
    // Sorts the first batch in place and shows one card per row.
    void UpdateItems();
    void UpdateTips();
    void OnClickAd();
    void OnAdOver();
    void ItemClick(int32_t index, int32_t buffId);
    // The automatic pick: a best-rarity card, 0.5 s of real time after the tap effect.
    void DelayItemClick();
    void OnDebugClose();
    void OnDebugRandom1000();

    UIRougeLikeBuffPanelBind* Bind() const { return _uiBind.Get(); }
    Action OnEventFinishAction;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;
    void OnEnable() override;

private:
    static ::RougeLikeMgr* Mgr();

    engine::Ref<UIRougeLikeBuffPanelBind> _uiBind;
};
