/*
 * Offers a drawn buff or a heal and then lets the waiting chain go on. OnShow draws the buff and
 * loads the heal row, and the click handlers act on those stored rows, so a showing must come
 * before a press. A press that counts leaves through End, which sets _done, closes the view and
 * empties the finish action, running it unless the bonus list is to do so. ShowInfo clears _done,
 * so one showing yields one outcome.
 */
#include "game/ui/panels/UILuckyAngel.h"

#include <optional>
#include <utility>

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/G.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/LuckyDraw.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UILuckyBuffGeted.h"

ENGINE_REGISTER_COMPONENT(UILuckyAngelBind) {
    r.Field("Buff1", &UILuckyAngelBind::Buff1);
    r.Field("Buff2", &UILuckyAngelBind::Buff2);
}

ENGINE_REGISTER_COMPONENT(UILuckyAngel) {}

void UILuckyAngel::ShowInfo(Action OnEventFinishAction) {
    HOTFIX_STATIC(UILuckyAngel, ShowInfo, OnEventFinishAction);
    // The lambda is not mutable, so the captured action is const and gets copied into the view.
    // Clearing _done re-arms a view used by an earlier showing.
    XUI_Manager::Show<UILuckyAngel>([finish = std::move(OnEventFinishAction)](UILuckyAngel* view) {
        view->OnEventFinishAction = finish;
        view->_done = false;
    });
}

void UILuckyAngel::OnLoadFinish() {
    HOTFIX(UILuckyAngel, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UILuckyAngelBind>();
    UILuckyAngelBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UILuckyAngel: the template has no UILuckyAngelBind");
        return;
    }
    if (bind->Buff1 && bind->Buff1->Btn) bind->Buff1->Btn->onClick.AddListener(this, &UILuckyAngel::OnClickBuff);
    if (bind->Buff2 && bind->Buff2->Btn) bind->Buff2->Btn->onClick.AddListener(this, &UILuckyAngel::OnClickCure);
}

void UILuckyAngel::OnEnable() {
    HOTFIX(UILuckyAngel, OnEnable);
    XUI_OpenView::OnEnable();
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UILuckyAngel::OnBeforeClose() {
    HOTFIX(UILuckyAngel, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::Lucky);
}

int64_t UILuckyAngel::CureAmount() {
    HOTFIX(UILuckyAngel, CureAmount);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero || !_angelCureDeploy) return 0;
    // The product is cut toward zero: a Percent of 0.25 and a base maximum of 1001 give 250.25, so
    // 250. A float holds whole numbers exactly up to 16,777,216; a larger maximum may be rounded
    // before the multiplication.
    return static_cast<int64_t>(_angelCureDeploy->Percent * static_cast<float>(hero->AttrMgr()->GetOriginMaxHp()));
}

void UILuckyAngel::OnShow() {
    HOTFIX(UILuckyAngel, OnShow);
    XUI_OpenView::OnShow();
    UILuckyAngelBind* bind = _uiBind.Get();
    _angelBuffDeploy = RandomBuff();
    if (_angelBuffDeploy && bind && bind->Buff1)
        bind->Buff1->Refresh(_angelBuffDeploy->BuffId, nullptr, false, 0, false, nullptr);
    _angelCureDeploy = TableMgr::GetDeploy<LuckyAngelCureDeploy>(1);
    if (_angelCureDeploy && bind && bind->Buff2) {
        UIBuffBigIconBind* card = bind->Buff2.Get();
        if (card->Name) card->Name->SetText(_angelCureDeploy->Name);
        XUI_Utility::SetSprite(card->Icon.Get(), EImagePath::Icon, _angelCureDeploy->Icon, false);
        if (card->Desc) card->Desc->SetText(engine::Format(_angelCureDeploy->Desc, CureAmount()));
    }
    if (MissionAutoPlayMgr::IsAutoSelect() && bind && bind->Buff1) {
        engine::Ref<UILuckyAngel> self = this;
        UIEffectUtil::AutoBtnClick(bind->Buff1->Btn.Get(), [self] {
            if (UILuckyAngel* view = self.Get()) view->OnClickBuff();
        });
    }
    Sound::PlayUIAudioOneShot(UISoundId::UILuckyAngel_Show);
}

void UILuckyAngel::End(bool runFinish) {
    HOTFIX(UILuckyAngel, End, runFinish);
    _done = true;
    XUI_Manager::Close(this, nullptr);
    // The action moves to a local and the member is emptied before the call, so a finish action
    // that shows this panel again can store a new one without losing it here. The explicit nullptr
    // is needed because a moved-from std::function has an unspecified state.
    Action finish = std::move(OnEventFinishAction);
    OnEventFinishAction = nullptr;
    if (runFinish && finish) finish();
}

void UILuckyAngel::OnClickBuff() {
    HOTFIX(UILuckyAngel, OnClickBuff);
    if (_done) return;
    if (!_angelBuffDeploy) {
        // No bonus list would run the finish action: the chain goes on from here.
        Dbg::LogError("UILuckyAngel BuffDeploy == null");
        return End(true);
    }
    // Taken before the close, as End(false) empties the member without running it; the bonus list
    // runs this copy.
    Action finish = OnEventFinishAction;
    const int32_t buffId = _angelBuffDeploy->BuffId;
    // Closed first: the bonus list holds the same pause source, which this close clears.
    End(false);
    UILuckyBuffGeted::ShowInfo(buffId, "UILuckyAngel", std::move(finish), 0);
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
}

void UILuckyAngel::OnClickCure() {
    HOTFIX(UILuckyAngel, OnClickCure);
    Creature* hero = GamePlayer::ActiveCharacter();
    // Without a hero nothing ends: _done stays false and the panel stays open for another press.
    if (_done || !hero) return;
    if (!_angelCureDeploy) {
        Dbg::LogError("UILuckyAngel: no heal row 1");
        return End(true);
    }
    // Worked out again at the press, so it can differ from the figure OnShow wrote on the card if
    // the base maximum has changed since.
    const int64_t amount = CureAmount();
    UiHurtNumberX::CreateBuffTips(hero, engine::Format(G::R("回复血量+{0}"), XUI_Utility::TransNumTo_K_M(amount)),
                                  UiHurtNumberX::CureColor, 0, 0);
    hero->AttrMgr()->CureHp(amount, hero, false, true, 0, std::nullopt);
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
    End(true);
}

float UILuckyAngel::GetProb(LuckyAngelBuffDeploy* deploy) {
    HOTFIX(UILuckyAngel, GetProb, deploy);
    if (!deploy) return 0;
    // Mission 2 at wave 10 has its own column: there Prob_2_10 counts, while wave 9 of mission 2
    // or wave 10 of mission 3 uses Prob.
    return LuckyDraw::MissionId() == 2 && LuckyDraw::WaveId() == 10 ? deploy->Prob_2_10 : deploy->Prob;
}

LuckyAngelBuffDeploy* UILuckyAngel::RandomBuff() {
    HOTFIX(UILuckyAngel, RandomBuff);
    _randomBuffList.clear();
    for (LuckyAngelBuffDeploy* row : TableMgr::GetTable<LuckyAngelBuffDeploy>())
        if (row && LuckyDraw::BuffAllowed(row->BuffId)) _randomBuffList.push_back(row);
    if (LuckyAngelBuffDeploy* picked = LuckyDraw::Pick(_randomBuffList, [this](auto* r) { return GetProb(r); }))
        return picked;
    UiPanelTips::Show(G::R("已经随不出可用BUFF了，默认第一个了"));
    Dbg::LogError("RandomBuff Error");
    // Row 1 is taken without asking BuffAllowed, so it may be a buff the filter above turned down.
    // With no row 1 the result is null, and OnClickBuff then goes on without a buff.
    return TableMgr::GetDeploy<LuckyAngelBuffDeploy>(1);
}
