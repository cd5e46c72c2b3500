#pragma once
// The devil between waves: a random buff that costs a share of the hero's current maximum
// hit points, refused, or taken for an ad without the cost and with an extra buff. The
// buffs are handed to the lucky bonus list, which adds them and runs the finish action; a
// refusal runs it itself. Holds the pause source Lucky while open; auto play takes the deal
// with its cost.
//
//   UILuckyDevil::ShowInfo([] { NextStep(); });

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class LuckyDevilBuffDeploy;
class LuckyDevilLostHpDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UILuckyDevilBind : public engine::Component {
    ENGINE_COMPONENT(UILuckyDevilBind, engine::Component)
public:
    std::vector<engine::Ref<XUI_Image>> Icon;
    engine::Ref<XUI_Text> LostStr;
    engine::Ref<XUI_Text> GetStr;
    std::vector<engine::Ref<XUI_Text>> Desc;
    engine::Ref<XUI_Button> Sure;
    engine::Ref<XUI_Button> Cancel;
    engine::Ref<XUI_Button> AdBtn;
};

class UILuckyDevil : public XUI_OpenView {
    ENGINE_COMPONENT(UILuckyDevil, XUI_OpenView)
public:
    using Action = std::function<void()>;

    static void ShowInfo(Action OnEventFinishAction);

    void OnClickOk();
    void OnWatchAd();
    void OnSure(int32_t extraBuffId, bool bLoseHp);
    void OnCancel();
    LuckyDevilBuffDeploy* RandomBuff();

    UILuckyDevilBind* Bind() const { return _uiBind.Get(); }
    LuckyDevilBuffDeploy* BuffDeploy() const { return _devilBuffDeploy; }
    Action OnEventFinishAction;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnEnable() override;
    void OnBeforeClose() override;

private:
    engine::Ref<UILuckyDevilBind> _uiBind;
    LuckyDevilBuffDeploy* _devilBuffDeploy = nullptr;
    LuckyDevilLostHpDeploy* _devilLostHpDeploy = nullptr;
    std::vector<LuckyDevilBuffDeploy*> _randomBuffList;
    bool _done = false;
};
