/*
 * Offers a drawn buff at the price of maximum hit points, or for an ad instead of that price and
 * with an extra buff, or lets the player decline. OnShow draws the buff and loads the price row;
 * OnClickOk and the ad callback then meet in OnSure, which takes the price if asked and hands buff
 * and finish action to the bonus list. Declining, or having no drawn row, runs the finish action
 * directly. _done lets one of these outcomes through per showing.
 */
#include "game/ui/panels/UILuckyDevil.h"

#include <utility>

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/AdMgr.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/LuckyDraw.h"
#include "game/ui/panels/UILuckyBuffGeted.h"

ENGINE_REGISTER_COMPONENT(UILuckyDevilBind) {
    r.Field("Icon", &UILuckyDevilBind::Icon);
    r.Field("LostStr", &UILuckyDevilBind::LostStr);
    r.Field("GetStr", &UILuckyDevilBind::GetStr);
    r.Field("Desc", &UILuckyDevilBind::Desc);
    r.Field("Sure", &UILuckyDevilBind::Sure);
    r.Field("Cancel", &UILuckyDevilBind::Cancel);
    r.Field("AdBtn", &UILuckyDevilBind::AdBtn);
}

ENGINE_REGISTER_COMPONENT(UILuckyDevil) {}

void UILuckyDevil::ShowInfo(Action OnEventFinishAction) {
    HOTFIX_STATIC(UILuckyDevil, ShowInfo, OnEventFinishAction);
    XUI_Manager::Show<UILuckyDevil>([finish = std::move(OnEventFinishAction)](UILuckyDevil* view) {
        view->OnEventFinishAction = finish;
        view->_done = false;
    });
}

void UILuckyDevil::OnLoadFinish() {
    HOTFIX(UILuckyDevil, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UILuckyDevilBind>();
    UILuckyDevilBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UILuckyDevil: the template has no UILuckyDevilBind");
        return;
    }
    if (bind->Sure) bind->Sure->onClick.AddListener(this, &UILuckyDevil::OnClickOk);
    if (bind->Cancel) bind->Cancel->onClick.AddListener(this, &UILuckyDevil::OnCancel);
    if (bind->AdBtn) bind->AdBtn->onClick.AddListener(this, &UILuckyDevil::OnWatchAd);
}

void UILuckyDevil::OnEnable() {
    HOTFIX(UILuckyDevil, OnEnable);
    XUI_OpenView::OnEnable();
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UILuckyDevil::OnBeforeClose() {
    HOTFIX(UILuckyDevil, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::Lucky);
}

void UILuckyDevil::OnShow() {
    HOTFIX(UILuckyDevil, OnShow);
    XUI_OpenView::OnShow();
    UILuckyDevilBind* bind = _uiBind.Get();
    _devilBuffDeploy = RandomBuff();
    // The leading :: starts the lookup at global scope, so a class member of the same name cannot
    // hide the config class. A drawn row whose buff is missing from the table leaves the texts and
    // icons untouched.
    if (::BuffDeploy* buff = _devilBuffDeploy ? TableMgr::GetDeploy<::BuffDeploy>(_devilBuffDeploy->BuffId) : nullptr;
        buff && bind) {
        if (bind->GetStr) bind->GetStr->SetText(engine::Format(G::R("获得:{0}"), buff->name));
        for (engine::Ref<XUI_Image>& icon : bind->Icon)
            XUI_Utility::SetSprite(icon.Get(), EImagePath::IconBuff, buff->Icon, false);
        Creature* hero = GamePlayer::ActiveCharacter();
        Buff* held = hero ? hero->BuffMgr()->GetBuffById(buff->id) : nullptr;
        // Described as it will be after accepting: a hero holding 2 layers reads the text for 3,
        // and one without the buff reads the text for 1.
        const std::string desc = buff->GetDesc(held ? held->LayerCount + 1 : 1, false);
        for (engine::Ref<XUI_Text>& text : bind->Desc) {
            if (!text) continue;
            text->needLocalization = false;
            text->SetText(desc);
        }
    }
    _devilLostHpDeploy = TableMgr::GetDeploy<LuckyDevilLostHpDeploy>(1);
    if (bind && bind->LostStr && _devilLostHpDeploy)
        bind->LostStr->SetText(
            engine::Format(G::R("血量上限-{0} "), XUI_Utility::ToPercent(_devilLostHpDeploy->LostHp, 0)));
    if (MissionAutoPlayMgr::IsAutoSelect() && bind) {
        engine::Ref<UILuckyDevil> self = this;
        // Auto play takes the paid offer through OnClickOk, so it gives up hit points and starts
        // no ad.
        UIEffectUtil::AutoBtnClick(bind->Sure.Get(), [self] {
            if (UILuckyDevil* view = self.Get()) view->OnClickOk();
        });
    }
    Sound::PlayUIAudioOneShot(UISoundId::UILuckyDevil_Show);
}

void UILuckyDevil::OnClickOk() {
    HOTFIX(UILuckyDevil, OnClickOk);
    OnSure(0, true);
}

void UILuckyDevil::OnWatchAd() {
    HOTFIX(UILuckyDevil, OnWatchAd);
    if (_done) return;
    engine::Ref<UILuckyDevil> self = this;
    // _done stays false while the ad runs, so the panel can still be settled another way or be
    // gone when the callback comes. The reference covers the second case, and the check in OnSure
    // covers the first. Without extra row 1 the id is 0: no extra buff is given, but the hit
    // points are still spared.
    AdMgr::ShowAd(EAdType::LuckyDevilAddLife, [self] {
        const LuckyDevilExtraBuffDeploy* extra = TableMgr::GetDeploy<LuckyDevilExtraBuffDeploy>(1);
        if (UILuckyDevil* view = self.Get()) view->OnSure(extra ? extra->BuffId : 0, false);
    });
}

void UILuckyDevil::OnSure(int32_t extraBuffId, bool bLoseHp) {
    HOTFIX(UILuckyDevil, OnSure, extraBuffId, bLoseHp);
    if (_done) return;
    if (!_devilBuffDeploy) {
        // No bonus list would run the finish action: the chain goes on from here.
        Dbg::LogError("LuckyDevilBuffDeploy == null");
        _done = true;
        XUI_Manager::Close(this, nullptr);
        Action finish = std::move(OnEventFinishAction);
        OnEventFinishAction = nullptr;
        if (finish) finish();
        return;
    }
    Creature* hero = GamePlayer::ActiveCharacter();
    // _done is not yet set here, so without a hero the panel stays open and the finish action is
    // kept for a later press.
    if (!hero) return;
    if (bLoseHp) {
        CreatureAttrMgr* attr = hero->AttrMgr();
        const float lost = _devilLostHpDeploy ? _devilLostHpDeploy->LostHp : 0.0f;
        // The share is cut toward zero before the sign is turned: LostHp 0.25 of 1001 hit points
        // is 250.25, so cost is -250. AddMaxHp and the tip both take this negative number. With no
        // price row the share is 0 and the buff costs nothing.
        const int64_t cost = -static_cast<int64_t>(lost * static_cast<float>(attr->GetFullHp()));
        attr->AddMaxHp(cost);
        UiHurtNumberX::CreateBuffTips(hero, engine::Format(G::R("血量上限{0}"), XUI_Utility::TransNumTo_K_M(cost)),
                                      UiHurtNumberX::LocalHurtColor, 0, 0);
    }
    _done = true;
    // The action leaves the view before the close and passes to the bonus list, which runs it on
    // confirmation. Running it here as well would move the chain on twice.
    Action finish = std::move(OnEventFinishAction);
    OnEventFinishAction = nullptr;
    // Closed first: the bonus list holds the same pause source, which this close clears.
    XUI_Manager::Close(this, nullptr);
    UILuckyBuffGeted::ShowInfo(_devilBuffDeploy->BuffId, "UILuckyDevil", std::move(finish), extraBuffId);
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
}

void UILuckyDevil::OnCancel() {
    HOTFIX(UILuckyDevil, OnCancel);
    if (_done) return;
    // Set before the close, so that an ad callback arriving later finds the offer settled and
    // OnSure gives nothing.
    _done = true;
    XUI_Manager::Close(this, nullptr);
    Action finish = std::move(OnEventFinishAction);
    OnEventFinishAction = nullptr;
    if (finish) finish();
}

LuckyDevilBuffDeploy* UILuckyDevil::RandomBuff() {
    HOTFIX(UILuckyDevil, RandomBuff);
    // Rebuilt for each draw, as the answers of BuffAllowed may differ from those at the last
    // showing.
    _randomBuffList.clear();
    for (LuckyDevilBuffDeploy* row : TableMgr::GetTable<LuckyDevilBuffDeploy>())
        if (row && LuckyDraw::BuffAllowed(row->BuffId)) _randomBuffList.push_back(row);
    if (LuckyDevilBuffDeploy* picked = LuckyDraw::Pick(_randomBuffList, [](auto* r) { return r->Prob; })) return picked;
    UiPanelTips::Show(G::R("已经随不出可用BUFF了，默认第一个了"));
    Dbg::LogError("LuckyDevilBuffDeploy RandomBuff Error");
    // The fallback skips the BuffAllowed filter, so it may be a buff refused above. If row 1 does
    // not exist either, the null result makes OnSure close the panel and run the finish action
    // without a price or a buff.
    return TableMgr::GetDeploy<LuckyDevilBuffDeploy>(1);
}
