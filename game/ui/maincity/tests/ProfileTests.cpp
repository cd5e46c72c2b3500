// The player profile: the id and nick shown, the avatar window, the nick checks and the
// game-services sign-in branches with a scripted account check; copied cells under a
// scaled canvas.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/boot/GameScene.h"
#include "game/config/G.h"
#include "game/config/GuideDeploy.h"
#include "game/config/TableMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UIAttachmentItemBind.h"
#include "game/ui/maincity/UIMailItemBind.h"
#include "game/ui/maincity/UIMailView.h"
#include "game/ui/maincity/UIMainBoxItem.h"
#include "game/ui/maincity/UIMainBoxPreview.h"
#include "game/ui/maincity/UIPlayerInfoView.h"
#include "game/ui/maincity/UiChangeHead.h"
#include "game/ui/maincity/UiChangeNick.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

namespace {

class ProfileTest : public MainCityTest {
protected:
    void SetUp() override {
        MainCityTest::SetUp();
        NewProfile(7, "dy_tester");
        PlayerDataMgr::SetNick("老兵");
        // Tips are gathered as text instead of being shown, so a case can compare the exact list
        // of messages.
        tip = std::make_unique<CityPatch>("UiPanelTips.Show",
                                          [this](hp::Call& call) { tips.push_back(call.Arg<std::string>(0)); });
    }
    void TearDown() override {
        // The patch holds a pointer to this object, so it goes before the base class tears the
        // rest down.
        tip.reset();
        MainCityTest::TearDown();
    }
    // A Multi view of T shown now.
    template <class T>
    T* Open() {
        // Unlike ShowView, a view that does not arrive within 120 frames fails the test here; null
        // is still returned.
        T* shown = nullptr;
        XUI_Manager::Show<T>([&shown](T* v) { shown = v; });
        StepUntil([&] { return shown != nullptr; });
        EXPECT_NE(shown, nullptr);
        return shown;
    }
    static bool Selected(UIChangeHeadItemBind* cell) {
        // Selection is read from the alpha of the mark's canvas group, so a mark without a group
        // counts as not selected.
        engine::CanvasGroup* g = cell->Seleceted->GetGameObject()->GetComponent<engine::CanvasGroup>();
        return g && g->Alpha() > 0.5f;
    }
    // Returns the ids in cell order, so comparing with a one-element list catches both no mark and
    // a second mark left on.
    static std::vector<int32_t> SelectedFaces(UiChangeHead* w) {
        std::vector<int32_t> ids;
        for (const auto& cell : w->FaceItems())
            if (Selected(cell.Get())) ids.push_back(cell->FaceId());
        return ids;
    }

    std::vector<std::string> tips;
    std::unique_ptr<CityPatch> tip;
};

TEST_F(ProfileTest, TheScreenShowsTheIdUnsignedAndFollowsNickAndAvatarChanges) {
    // Read as unsigned 64-bit, -2 is 2^64 - 2 = 18446744073709551614. It is set before the view
    // opens, so the first text already shows it.
    PlayerDataMgr::Data()->Pid = -2;
    UIPlayerInfoView* view = Open<UIPlayerInfoView>();
    UiPlayerInfoViewBind* b = view->Bind();
    EXPECT_EQ(TextOf(b->Pid), "18446744073709551614");
    EXPECT_EQ(TextOf(b->Nick), "老兵");
    EXPECT_EQ(TextOf(b->LoginTxt), G::R("登录"));
    PlayerDataMgr::SetNick("新兵");
    EXPECT_EQ(TextOf(b->Nick), "新兵");
    PlayerDataMgr::SetFaceId(68001);
    // The nick changes at once but the sprite may take frames to arrive; the check after the wait
    // prints the actual name if it does not.
    StepUntil([&] { return b->Head->SpriteName() == "head_hero_1002"; });
    EXPECT_EQ(b->Head->SpriteName(), "head_hero_1002");
}

TEST_F(ProfileTest, TheAvatarWindowStoresOnlyOnSaveAndReopensOnTheSavedAvatar) {
    PlayerDataMgr::SetFaceId(2);
    UiChangeHead* w = Open<UiChangeHead>();
    ASSERT_EQ(w->FaceItems().size(), TableMgr::GetTable<FaceDeploy>().count());
    EXPECT_EQ(SelectedFaces(w), std::vector<int32_t>{2});
    // Picking the last cell moves the mark in the window but leaves the profile alone, which
    // closing without saving then proves.
    Press(w->FaceItems().back()->Button);
    EXPECT_EQ(SelectedFaces(w), std::vector<int32_t>{68002});
    Press(w->Bind()->Close);
    EXPECT_EQ(PlayerDataMgr::FaceId(), 2) << "closed without saving";

    w = Open<UiChangeHead>();
    EXPECT_EQ(SelectedFaces(w), std::vector<int32_t>{2});
    Press(w->FaceItems()[2]->Button);
    const int32_t picked = w->FaceItems()[2]->FaceId();
    Press(w->Bind()->BtnSave);
    EXPECT_EQ(PlayerDataMgr::FaceId(), picked);
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
}

// The copies are made under the scene root and then placed in the window: cells copied
// while the window sits under the screen-scaled canvas still take their template's size
// (the avatar cells, the main box preview's reward cells and the mail box's rows and
// attachment cells, all made the same way).
TEST_F(ProfileTest, CopiedCellsKeepTheTemplatesSizeUnderAScaledCanvas) {
    engine::GameObject* sceneRoot = engine::GameObject::Create("SceneRoot");
    GameScene::SetRoot(sceneRoot->GetTransform());
    // The root is static, so a destructor clears it even when an ASSERT returns early.
    struct RootBack {
        ~RootBack() { GameScene::SetRoot(nullptr); }
    } back;
    // Scales a layer's canvas by 1.5 for one block and restores it on exit. A copy that kept its
    // world size when moved from an unscaled root would end with a local scale of 1 / 1.5, about
    // 0.67, instead of 1.
    struct Scaled {
        engine::Transform* canvas;
        engine::Vector3 before;
        explicit Scaled(XUI_Layer layer) : canvas(XUI_Manager::GetCanvas(layer)), before(canvas->LocalScale()) {
            canvas->SetLocalScale(engine::Vector3::One * 1.5f);
        }
        ~Scaled() { canvas->SetLocalScale(before); }
    };

    std::vector<engine::Transform*> heads, rewards;
    UiChangeHead* w = Open<UiChangeHead>();
    ASSERT_TRUE(w);
    {
        Scaled scaled(XUI_Layer::ViewTop);
        // The window was opened at normal scale, so Init is run again to make the cells while the
        // canvas is scaled; InitBoxReward below is called for the same reason.
        w->Init();
        for (const auto& cell : w->FaceItems()) heads.push_back(cell->GetTransform());
    }
    UIMainBoxPreview* preview = Open<UIMainBoxPreview>();
    ASSERT_TRUE(preview);
    {
        Scaled scaled(XUI_Layer::View3D);
        preview->InitBoxReward();
        for (UIMainBoxItem* cell :
             preview->Bind()->MainBoxItemPanel->GetGameObject()->GetComponentsInChildren<UIMainBoxItem>())
            rewards.push_back(cell->GetTransform());
    }
    // The mail box's rows, and the attachment cells of an opened mail.
    std::vector<engine::Transform*> mails, attachments;
    // One mail with two attachments and a second mail give two rows and two cells, enough for the
    // size check at the end.
    MailContent gifts;
    gifts.id = 1;
    gifts.attachment = {{1, 100}, {2, 10}};
    MailContent notice;
    notice.id = 2;
    MailDataMgr::Data()->mail = {gifts, notice};
    {
        Scaled scaled(XUI_Layer::View3D);
        // This view is first shown inside the block, so its rows are made under the scaled canvas
        // without a repeat.
        UIMailView* box = ShowView<UIMailView>();
        ASSERT_TRUE(box);
        for (MailContent& m : MailDataMgr::Data()->mail)  // the box sorts its list
            if (m.id == gifts.id) box->ClickMailItem(m);
        for (const auto& row : box->MailItems()) mails.push_back(row->GetTransform());
        for (const auto& cell : box->Attachments()) attachments.push_back(cell->GetTransform());
    }
    for (const auto* cells : {&heads, &rewards, &mails, &attachments}) {
        // Without the count an empty list would pass the loop below unnoticed.
        EXPECT_GT(cells->size(), 1u);
        for (engine::Transform* cell : *cells) EXPECT_FLOAT_EQ(cell->LocalScale().x, 1.0f);
    }
}

TEST_F(ProfileTest, NickChecksRunInOrderAndTheFieldEmptiesAtItsFirstFocus) {
    UiChangeNick* w = Open<UiChangeNick>();
    engine::InputField* field = w->Bind()->InputField.Get();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), "老兵");
    Press(w->Bind()->InputBg);  // focus
    Step();
    EXPECT_EQ(field->GetText(), "") << "typed from scratch";
    field->SetText("abc");
    // Leaving and entering the field again makes a second focus, which must keep the typed text.
    field->DeactivateInputField();
    field->ActivateInputField();
    Step();
    EXPECT_EQ(field->GetText(), "abc") << "only the first focus empties it";

    // The profile's nick is 老兵, so the second input is refused as unchanged; the last two hide the
    // word inside other characters, so a whole-string match would let them through.
    const std::vector<std::pair<std::string, const char*>> cases = {{"", "昵称不能为空"},
                                                                    {"老兵", "昵称不能相同"},
                                                                    {"我是傻逼啊", "昵称不能包含敏感词"},
                                                                    {"xxfuckxx", "昵称不能包含敏感词"}};
    for (const auto& [nick, refusal] : cases) {
        tips.clear();
        field->SetText(nick);
        Press(w->Bind()->Sure);
        EXPECT_EQ(tips, std::vector<std::string>{G::R(refusal)}) << nick;
        EXPECT_EQ(PlayerDataMgr::Nick(), "老兵");
        EXPECT_EQ(field->GetText(), nick) << "the input is kept";
    }
    tips.clear();
    field->SetText("新兵");
    Press(w->Bind()->Sure);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(PlayerDataMgr::Nick(), "新兵");
}

TEST_F(ProfileTest, SignInBranchesAskOrBindAsTheAccountAndThePlayerAre) {
    struct Case {
        std::string name;  // the player's account name
        bool hasData;
        const char* dialog;  // null: bound without a question
    };
    // The question depends on the account name and on whether the platform account already has
    // data: with data even a guest is asked, without data the guest is bound straight away and the
    // dy_ player is asked.
    const std::vector<Case> cases = {
        {"3f2a9c", true, "您的账号为游客账号,切换其他账号将丢失游客账号,确定继续?"},
        {"gp_someone", true, "您确定退出当前帐号，登录另外一个帐号?"},
        {"3f2a9c", false, nullptr},
        {"dy_someone", false, "您的账号将切换为新的Google Play帐号, 确定继续?"},
    };
    std::vector<std::string> dialogs, sure, cancel, binds, logins;
    std::function<void()> confirm;
    // Shared by reference with the check patch, so one patch answers for each case in turn.
    bool hasData = false;
    // The answer comes inside the call, so the press can run its branch through before returning
    // and no frames are stepped.
    CityPatch check("PlayerDataMgr.BindDBCheck", [&](hp::Call& call) {
        EXPECT_EQ(call.Arg<std::string>(0), "gp");
        call.Arg<PlayerDataMgr::BindBack>(1)(hasData, "gp_user", "sig");
    });
    // Joining the arguments in order makes a swapped or wrong one show up in a single comparison.
    CityPatch bind("PlayerDataMgr.PlatBind", [&](hp::Call& call) {
        binds.push_back(call.Arg<std::string>(0) + "|" + call.Arg<std::string>(1) + "|" + call.Arg<std::string>(2));
    });
    CityPatch login("PlayerDataMgr.PlatLogin", [&](hp::Call& call) {
        logins.push_back(call.Arg<std::string>(0) + "|" + call.Arg<std::string>(1) + "|" + call.Arg<std::string>(2));
    });
    CityPatch dialog("UIDialog.Show", [&](hp::Call& call) {
        dialogs.push_back(call.Arg<std::string>(0));
        sure.push_back(call.Arg<std::string>(2));
        cancel.push_back(call.Arg<std::string>(3));
        // The confirm action is kept rather than run, so the test can check that no login happens
        // before the answer and then give it.
        confirm = call.Arg<std::function<void()>>(4);
    });
    UIPlayerInfoView* view = Open<UIPlayerInfoView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.hasData ? " with data" : " without data"));
        dialogs.clear();
        binds.clear();
        logins.clear();
        confirm = nullptr;
        PlayerDataMgr::Data()->Name = c.name;
        hasData = c.hasData;
        Press(view->Bind()->PlatLogin);
        if (!c.dialog) {
            EXPECT_TRUE(dialogs.empty());
            EXPECT_EQ(binds, std::vector<std::string>{"gp|gp_user|sig"});
            continue;
        }
        EXPECT_TRUE(binds.empty());
        ASSERT_EQ(dialogs, std::vector<std::string>{G::R(c.dialog)});
        // These two lists grow over the cases, so the last element belongs to the dialog just
        // asserted.
        EXPECT_EQ(sure.back(), G::R("是"));
        EXPECT_EQ(cancel.back(), G::R("手滑了"));
        EXPECT_TRUE(logins.empty()) << "nothing before the answer";
        ASSERT_TRUE(confirm);
        confirm();
        EXPECT_EQ(logins, std::vector<std::string>{"gp|gp_user|sig"});
    }
}

}  // namespace
