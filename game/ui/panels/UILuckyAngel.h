#pragma once
// The angel between waves: a random buff, or a heal of a share of the base maximum hit
// points. The buff is handed to the lucky bonus list, which adds it and runs the finish
// action; the heal runs the finish action itself. Holds the pause source Lucky while open;
// auto play takes the buff.
//
//   UILuckyAngel::ShowInfo([] { NextStep(); });

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class LuckyAngelBuffDeploy;
class LuckyAngelCureDeploy;
class UIBuffBigIconBind;

class UILuckyAngelBind : public engine::Component {
    ENGINE_COMPONENT(UILuckyAngelBind, engine::Component)
public:
    engine::Ref<UIBuffBigIconBind> Buff1;
    engine::Ref<UIBuffBigIconBind> Buff2;
};

class UILuckyAngel : public XUI_OpenView {
    ENGINE_COMPONENT(UILuckyAngel, XUI_OpenView)
public:
    using Action = std::function<void()>;

    static void ShowInfo(Action OnEventFinishAction);

    void OnClickBuff();
    void OnClickCure();
    LuckyAngelBuffDeploy* RandomBuff();
    float GetProb(LuckyAngelBuffDeploy* deploy);
    // The heal of heal row 1 for the hero now: Percent of its base maximum, truncated.
    int64_t CureAmount();

    UILuckyAngelBind* Bind() const { return _uiBind.Get(); }
    LuckyAngelBuffDeploy* BuffDeploy() const { return _angelBuffDeploy; }
    Action OnEventFinishAction;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnEnable() override;
    void OnBeforeClose() override;

private:
    // Closes, then runs the finish action (once per showing) when run is set.
    void End(bool runFinish);

    engine::Ref<UILuckyAngelBind> _uiBind;
    LuckyAngelBuffDeploy* _angelBuffDeploy = nullptr;
    LuckyAngelCureDeploy* _angelCureDeploy = nullptr;
    std::vector<LuckyAngelBuffDeploy*> _randomBuffList;
    bool _done = false;
};
