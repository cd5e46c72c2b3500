/*
 * Checks text lookup by source text and by key, and what a change of language does to loaded
 * tables and visible interface texts. Tables come from a fixture folder through the global
 * TableSource reader, and the dictionary in LanguageMgr is built from the language table. The
 * current language, the reader, the dictionary and the table cache are shared by the tests, so
 * each test has to leave them as the next one expects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/config/G.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableDatabase.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// Row type for a table whose name cell is translated while loading, so the same file gives
// different texts per language.
class LangItemDeploy : public Conditionable {
    ENGINE_TYPE(LangItemDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
};

}  // namespace

ENGINE_REGISTER(LangItemDeploy) {
    r.Field("id", &LangItemDeploy::id);
    r.Field("name", &LangItemDeploy::name);
}

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { TableSource::SetReader(TableSource::Folder("game/config/tests/fixtures")); }
    // Drops the dictionary and the cached tables along with the reader; otherwise the next test
    // would see texts read by this one. The language itself is not reset here.
    void TearDown() override {
        LanguageMgr::DestroyInstance();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
};

TEST_F(LanguageTest, LookupInEnglish) {
    ASSERT_EQ(SystemDataMgr::CurrentLanguage(), LanguageType::English);  // a new installation
    EXPECT_EQ(G::R("开始"), "Start");                                    // the first row of a source text wins
    EXPECT_EQ(G::R("空"), "空");                                         // an empty translation shows the key
    EXPECT_EQ(G::R("没有这个"), "没有这个");
    EXPECT_EQ(G::R("第一行\r\n第二行"), "Line one\nline two");  // CR LF in code, \n in the table
    EXPECT_EQ(G::R("第一行\n第二行"), "Line one\nline two");
    EXPECT_EQ(G::T("btn"), "btn_en");
    EXPECT_TRUE(LanguageMgr::GetInstance()->isInit);
    EXPECT_EQ(LanguageMgr::GetInstance()->GetCurrentLanguageDic().size(), 3u);  // a row without LocID is skipped
}

TEST_F(LanguageTest, TheLanguageTableIsNotLocalised) {
    auto t = TableDatabase::Load<LanguageDeploy>("ui/language/Language");
    ASSERT_TRUE(t);
    // Were this table localised, the source text would itself be looked up and LocID would read
    // "Start".
    EXPECT_EQ(t.GetSection(1)->LocID, "开始");
    EXPECT_EQ(t.GetSection(4)->English, "Line one\nline two");
}

TEST_F(LanguageTest, SwitchingReloadsTablesAndRefreshesTexts) {
    engine::Engine e({.fast = true});
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    shown->GetTransform()->SetParent(root->GetTransform());
    hidden->GetTransform()->SetParent(root->GetTransform());
    auto* shownText = shown->AddComponent<XUI_Text>();
    auto* hiddenText = hidden->AddComponent<XUI_Text>();
    // Inactive before the switch, so the refresh has an object it must pass over.
    hidden->SetActive(false);
    XUI_Manager::OvuiRoot = root;
    // Drawn once: no dirty marks left until the switch.
    shownText->Rebuild();
    hiddenText->Rebuild();
    ASSERT_FALSE(shownText->VerticesDirty());

    const std::string path = "system/comment";
    auto before = TableDatabase::Load<LangItemDeploy>(path);
    ASSERT_TRUE(before);
    EXPECT_EQ(before.GetSection(1)->name, "Start");
    EXPECT_EQ(G::T("btn"), "btn_en");

    SystemDataMgr::SetCurrentLanguage(LanguageType::TranditionalCN);
    EXPECT_EQ(G::R("开始"), "開始");
    EXPECT_EQ(G::T("btn"), "btn_zh_tw");
    // The switch dropped the cached table, so the next Load reads the file again and translates
    // into the new language.
    EXPECT_FALSE(TableDatabase::IsCached(path));
    auto after = TableDatabase::Load<LangItemDeploy>(path);
    EXPECT_EQ(after.GetSection(1)->name, "開始");
    EXPECT_EQ(before.GetSection(1)->name, "Start");  // a view taken before keeps its texts
    EXPECT_TRUE(shownText->VerticesDirty());
    EXPECT_TRUE(shownText->LayoutDirty());
    EXPECT_TRUE(shownText->MaterialDirty());
    EXPECT_FALSE(hiddenText->VerticesDirty());

    SystemDataMgr::SetCurrentLanguage(LanguageType::SimpleCN);
    EXPECT_EQ(G::R("开始"), "开始");
    EXPECT_EQ(G::T("btn"), "btn");
    // TearDown leaves the language alone, and LookupInEnglish requires English at its start.
    SystemDataMgr::SetCurrentLanguage(LanguageType::English);
    // The static would otherwise carry this test's root object beyond the life of the local
    // engine.
    XUI_Manager::OvuiRoot = nullptr;
}

TEST_F(LanguageTest, WithoutALanguageTableTextsShowTheirKeys) {
    // The reader succeeds but returns empty text, which the dictionary treats as a missing table.
    TableSource::SetReader([](const std::string&) { return std::optional<std::string>(std::string()); });
    engine::LogCapture log;
    EXPECT_EQ(G::R("开始"), "开始");
    EXPECT_EQ(G::R("别的"), "别的");
    // The missing table is reported once, not on every lookup.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    // Forgets the failed load. The reader is still the empty one at this point, yet the lookup
    // after the swap finds "Start", so the dictionary is read again at the lookup and not here.
    LanguageMgr::GetInstance()->ReLoadDict();
    TableSource::SetReader(TableSource::Folder("game/config/tests/fixtures"));
    EXPECT_EQ(G::R("开始"), "Start");
}

}  // namespace
