// One language a screen: under each language setting, the boot's offline notice, the start
// screen and the main city's pages (the Fight page it opens on, then the gun, hero and shop
// tabs through the bottom bar) show only that language's texts. In English no shown text
// holds a Chinese character; in Simplified Chinese no shown text is an English version the
// language table gives (an English cell that differs from its Chinese one), nor holds an
// English word (letters only) that no Chinese text of the table holds.

#include <gtest/gtest.h>

#include "game/storage/HttpConfig.h"

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/config/LanguageDeploy.h"
#include "game/config/LanguageMgr.h"
#include "game/config/LanguageType.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/herogun/UiGunView.h"
#include "game/ui/herogun/UiHeroView.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/shop/UiShopView.h"

namespace {

// True when the UTF-8 text holds a CJK ideograph or CJK punctuation.
bool HasChinese(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (n == 3 && i + 2 < text.size()) {
            const uint32_t cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            if ((cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF))
                return true;
        }
        i += n;
    }
    return false;
}

// The rich-text tags out of a text.
std::string Plain(const std::string& text) { return std::regex_replace(text, std::regex("<[^>]*>"), ""); }

class OneLanguageAScreen : public HeadlessCity, public ::testing::WithParamInterface<LanguageType> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrepareData("one-language-device"));
        // The setting as a returning player left it; the boot reads it from the store.
        SystemDataMgr::SetCurrentLanguage(GetParam());
        // The game server answers, the address service does not: the boot shows its network
        // notice, whose texts are checked first.
        HttpConfig::SetLocalAnswers(nullptr);
        Start();
    }

    // English texts of the language table that are not also its Chinese ones, and the Latin
    // words of its Chinese texts.
    void ReadTable() {
        for (const LanguageDeploy* row : LanguageMgr::GetInstance()->_languageTab()) {
            if (!row) continue;
            if (!row->English.empty() && row->English != row->SimpleCN && !HasChinese(row->English))
                englishOnly_.insert(row->English);
            static const std::regex word("[A-Za-z]{2,}");
            for (std::sregex_iterator it(row->SimpleCN.begin(), row->SimpleCN.end(), word), end; it != end; ++it)
                chineseWords_.insert(it->str());
        }
        ASSERT_FALSE(englishOnly_.empty()) << "the language table is loaded";
    }

    // Every text drawn under the root (active, not faded out, not empty) in the setting's
    // language; `where` names the screen.
    void ExpectOneLanguage(const engine::GameObject* root, const std::string& where) {
        ASSERT_TRUE(root) << where;
        int checked = 0;
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(false)) {
            if (engine::CanvasGroup::EffectiveAlpha(text->GetGameObject()) <= 0 || text->GetColor().a <= 0) continue;
            const std::string shown = Plain(text->GetText());
            if (shown.find_first_not_of(" \n\t") == std::string::npos) continue;
            ++checked;
            const std::string at = where + ": " + text->GetGameObject()->Name() + " \"" + shown + "\"";
            if (GetParam() == LanguageType::English) {
                EXPECT_FALSE(HasChinese(shown)) << at;
                continue;
            }
            EXPECT_FALSE(englishOnly_.contains(shown)) << at;
            // Words of letters only: names and codes that carry digits (Player12345) are no language.
            static const std::regex token("[A-Za-z0-9]+");
            for (std::sregex_iterator it(shown.begin(), shown.end(), token), end; it != end; ++it) {
                const std::string w = it->str();
                if (w.size() < 3 || w.find_first_of("0123456789") != std::string::npos) continue;
                EXPECT_TRUE(chineseWords_.contains(w)) << at << " (" << w << ")";
            }
        }
        EXPECT_GT(checked, 0) << where << " shows texts";
    }

    template <class T>
    void OpenTab(engine::Ref<UiBottomBtnBind> button, const std::string& where) {
        ASSERT_TRUE(button) << where;
        button->OnBtnClick();
        T* tab = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (tab = XUI_Manager::GetInstance<T>()) && tab->InSwitchOn; }, 300)) << where;
        RunFor(1.5f);
        ExpectOneLanguage(XUI_Manager::OvuiRoot.Get(), where);
    }

    std::set<std::string> englishOnly_;
    std::set<std::string> chineseWords_;
};

TEST_P(OneLanguageAScreen, EveryShownTextIsInTheSettingsLanguage) {
    // The boot's offline notice, before its OK.
    UpdateDialog* dialog = nullptr;
    for (int i = 0; i < 600 && !(dialog && dialog->IsMessageShown()); ++i) {
        engine->Step(1);
        FirstStartGame* boot = FirstStartGame::Inst.Get();
        dialog = boot ? boot->updateDialog.Get() : nullptr;
    }
    ASSERT_TRUE(dialog && dialog->IsMessageShown()) << "the offline notice";
    ASSERT_NO_FATAL_FAILURE(ReadTable());
    ExpectOneLanguage(dialog->GetGameObject(), "the boot's notice");

    ASSERT_TRUE(RunUntil([] { return UIStartGame::Showing() != nullptr; }, 3000));
    ExpectOneLanguage(XUI_Manager::OvuiRoot.Get(), "the start screen");

    ASSERT_TRUE(RunUntil(InCity));
    RunFor(1.5f);
    UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
    ASSERT_TRUE(city);
    ExpectOneLanguage(XUI_Manager::OvuiRoot.Get(), "the Fight page");
    ASSERT_NO_FATAL_FAILURE(OpenTab<UiGunView>(city->BtnEquip, "the gun tab"));
    ASSERT_NO_FATAL_FAILURE(OpenTab<UiHeroView>(city->BtnHero, "the hero tab"));
    ASSERT_NO_FATAL_FAILURE(OpenTab<UiShopView>(city->BtnShop, "the shop tab"));
}

INSTANTIATE_TEST_SUITE_P(Languages, OneLanguageAScreen,
                         ::testing::Values(LanguageType::English, LanguageType::SimpleCN),
                         [](const ::testing::TestParamInfo<LanguageType>& info) {
                             return info.param == LanguageType::English ? std::string("English")
                                                                        : std::string("SimplifiedChinese");
                         });

}  // namespace
