#pragma once
// The season window: one open season's name, description, banner and time left, a row of
// tabs ("Main", one per task group, "Rank") and under them one page at a time. Each show
// fetches the season's rank list first (Loading shown meanwhile); the tabs come with the
// answer. It changes no season data itself.
//
//   UiSeasonView::Show(seasonId);      // the season list, the goto jump
//
// Each show opens a new window. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/RankListItemData.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiSeasonTabBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class UiSeasonViewBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonViewBind, engine::Component)
public:
    engine::Ref<XUI_Text> SeasonName;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<XUI_Button> BtnHelp;
    engine::Ref<XUI_Image> TitleBg;
    engine::Ref<XUI_Text> LeftTime;
    engine::Ref<XUI_Text> Desc;
    // The template of one tab (it carries a UiSeasonTabBind).
    engine::Ref<engine::GameObject> TabInstance;
    // Where the pages go.
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::Transform> TabGrid;
    // Shown while the rank list is fetched.
    engine::Ref<engine::GameObject> Loading;
};

class UiSeasonView : public XUI_OpenView {
    ENGINE_COMPONENT(UiSeasonView, XUI_OpenView)
public:
    enum class ESeasonTab : int32_t { Reward = 0, Task = 1, Rank = 2 };

    static void Show(int32_t seasonId);

    void OnClickTab(int32_t index, ESeasonTab tabType, int32_t questTabId);
    void InitTabs();
    void DestroyTabs();
    // The header, from the season's row and record.
    void Refresh();
    void OnRankList(bool ok, const std::vector<RankListItemData>* list, int32_t myRank);
    void OnClickClose();
    void OnClickHelp();

    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;

    int32_t seasonId = 0;
    engine::Ref<UiSeasonViewBind> uiBind;
    std::vector<engine::Ref<UiSeasonTabBind>> tabList;
    int32_t curTabIndex = -1;
    engine::Ref<XUI_Instance> curOpenTab;
    std::vector<RankListItemData> RankList;
    int32_t MyRank = 0;
};

// One tab of the season window.
class UiSeasonTabBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonTabBind, engine::Component)
public:
    using ClickAction = std::function<void(int32_t index, UiSeasonView::ESeasonTab tabType, int32_t questTabId)>;

    engine::Ref<XUI_Image> ImgSelect;
    engine::Ref<XUI_Image> ImgNotSelect;
    engine::Ref<XUI_Image> ImgDisable;
    engine::Ref<XUI_Image> RedDot;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Button> Btn;

    int32_t SeasonId = 0;
    int32_t Index = 0;
    UiSeasonView::ESeasonTab TabType = UiSeasonView::ESeasonTab::Reward;
    // The task group of a task tab, 0 otherwise.
    int32_t QuestTabId = 0;
    ClickAction onClick;

    void SetInfo(int32_t seasonId, int32_t index, const std::string& name, UiSeasonView::ESeasonTab tabType,
                 int32_t questTabId, engine::Transform* parent, bool enable, ClickAction onClick);
    void SetSelect(bool b);
    // The reward tab's dot: boxes reached and not taken.
    void RefreshRedDot(const EventArg& arg);
    void OnClickBtn();

    void OnCreate() override;
    void OnDestroyed() override;
};
