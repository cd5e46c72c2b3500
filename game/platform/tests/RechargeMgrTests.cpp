// The store purchase flow on the fake store and the local game server: prices, the
// purchase and its verification, the server's answers, overlapping purchases, lost
// answers, and the desktop dialog of developer builds.

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/PlatformInfo.h"
#include "game/config/G.h"
#include "game/devtools/UiDebugRecharge.h"
#include "game/platform/tests/RechargeFixture.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// The tests drive RechargeMgr in two ways. DoRecharge followed by Deliver goes through the fake
// store, which writes the reply itself. A direct OnPurchaseOk call takes a string built by Reply,
// so a test can choose the order id, the product and the payload, including products that the
// purchase table does not sell.
class Recharge : public RechargeTest {
protected:
    // A store reply as the billing bridge hands it over.
    static std::string Reply(const std::string& orderId, const std::string& productId,
                             const std::string& payload = "") {
        // The signature stands before the first '|' and the JSON record after it. It is derived
        // from the order id, so order "order-1" is signed "sig-order-1" and a test can find its
        // receipt among the kept ones. Json is declared further down, which works because member
        // bodies are compiled once the class is complete.
        return "sig-" + orderId + "|" +
               Json{{"orderId", orderId},
                    {"productId", productId},
                    {"purchaseToken", "tok-" + orderId},
                    {"developerPayload", payload}}
                   .dump();
    }
    using Json = nlohmann::json;
    // Whether the message box shows a text.
    static bool DialogSays(const std::string& text) {
        // Gives false, not a crash, when the box was never created, is closed or has no bound
        // text. Callers step a few frames first, so that the box has had time to open.
        UIDialog* dialog = XUI_Manager::GetInstance<UIDialog>();
        return dialog && static_cast<XUI_Instance*>(dialog)->InOpen() && dialog->Bind() && dialog->Bind()->Text &&
               dialog->Bind()->Text->GetText() == text;
    }
    void Frames(int n) { Engine().Step(n); }
};

TEST_F(Recharge, TheStoreListsThePurchaseTableAndItsPricesReplaceTheTables) {
    StandIns().activity.products[0].price = "US$0.99";
    // The amount is in millionths of the currency unit: 990000 / 1000000 = 0.99, the value
    // expected from GetRealPrice(1) below.
    StandIns().activity.products[0].priceAmountMicros = 990000;
    StandIns().activity.products.erase(StandIns().activity.products.begin() + 2);  // row 3 is not in the store
    engine::LogCapture log;
    RechargeMgr::InitSdk();
    RechargeMgr::InitSdk();
    EXPECT_TRUE(log.Contains("RechargeMgr.InitSdk: already started")) << "the second start is refused";
    ASSERT_EQ(Dispatched("SetSkusList").size(), 1u) << "the store is set up once";
    // The list still names four products although one was taken out of the store, so it comes from
    // the purchase table and not from what the store offers. any_cast needs the exact stored type
    // and throws on another one.
    EXPECT_EQ(std::any_cast<std::vector<std::string>>(Dispatched("SetSkusList")[0].args[1]),
              (std::vector<std::string>{"com.game.diamond60", "com.game.diamond330", "com.game.giftpack1",
                                        "com.game.salespack1"}));
    ASSERT_EQ(Dispatched("InitPay").size(), 1u);
    EXPECT_EQ(Dispatched("GetSkuProducts").size(), 1u);
    // The product query has been sent by now, but its answer arrives here, so the price checks
    // must come after it.
    Deliver();

    EXPECT_EQ(RechargeMgr::GetPriceStr(1), "US$0.99");
    EXPECT_EQ(RechargeMgr::GetPriceMark(1), "US$");
    EXPECT_FLOAT_EQ(RechargeMgr::GetRealPrice(1), 0.99f);
    EXPECT_EQ(RechargeMgr::GetPriceStr(3), "$1.99") << "the table's price";
    EXPECT_EQ(RechargeMgr::GetPriceMark(3), "$");
    EXPECT_FLOAT_EQ(RechargeMgr::GetRealPrice(3), 1.99f);
}

TEST_F(Recharge, AProductListElementThatDoesNotReadIsSkipped) {
    engine::LogCapture log;
    // Three elements: one that reads, one whose price is a number instead of a string, and one for
    // a product outside the table. The bad one stands in the middle, so the check on the third
    // shows that the loop goes on after a failure.
    RechargeMgr::onGetSkuDetail(R"([{"productId":"com.game.diamond330","price":"€5,49","price_amount_micros":5490000},
        {"productId":"com.game.diamond60","price":7},
        {"productId":"com.unknown","price":"X9"}])");
    EXPECT_EQ(RechargeMgr::GetPriceStr(2), "€5,49");
    EXPECT_EQ(RechargeMgr::GetPriceMark(2), "€");
    // 5490000 / 1000000 = 5.49. The price text has a decimal comma, and the number must not suffer
    // from it.
    EXPECT_FLOAT_EQ(RechargeMgr::GetRealPrice(2), 5.49f);
    EXPECT_EQ(RechargeMgr::GetPriceStr(1), "$0.99") << "the element that did not read";
    EXPECT_TRUE(log.Contains("try parse recharge json error,jsonStr: "));
    // The count is checked before operator[] is used, because operator[] would insert an empty
    // entry for a missing id.
    ASSERT_EQ(RechargeMgr::rechargeSdkData.count(0), 1u) << "an unknown product goes under id 0";
    EXPECT_EQ(RechargeMgr::rechargeSdkData[0].price, "X9");
    // Text that is not JSON at all gets a different log line from a single element that does not
    // read.
    RechargeMgr::onGetSkuDetail("not json");
    EXPECT_TRUE(log.Contains("GetSkuProducts Error, skuDetail is null"));
}

TEST_F(Recharge, APurchaseIsVerifiedByTheServerAndGrantedOnce) {
    // Grants are measured as a difference, so the balance the player starts with does not matter.
    const int64_t diamonds = Diamonds();
    RechargeMgr::DoRecharge(1);
    // The attempt is logged with success "0" as soon as it starts. The outcome follows as a second
    // event: "1" for a grant, "-1" for a failure.
    EXPECT_EQ(Events("log_recharge"), (std::vector<std::vector<std::string>>{{"recharge_id", "1", "success", "0"}}));
    EXPECT_FALSE(GamePause::InPause()) << "the phone is not paused";
    Deliver();

    ASSERT_EQ(server.Purchases().size(), 1u);
    // Taken as a copy, because the same fields are used again below to build the repeated reply.
    const Net::FormParams fields = server.Purchases()[0];
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].first, "pid");
    EXPECT_EQ(fields[0].second, std::to_string(PlayerDataMgr::Pid()));
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"name", "buyer-1"}));
    EXPECT_EQ(fields[2].first, "PurchaseData");
    EXPECT_EQ(fields[3].first, "PurchaseSignature");
    EXPECT_EQ(fields[3].second, "fake-signature-1");
    // The record travels as JSON text inside one form field. Parsing it keeps the check
    // independent of spacing and member order.
    const Json record = Json::parse(fields[2].second);
    EXPECT_EQ(record["productId"], "com.game.diamond60");

    EXPECT_EQ(Diamonds() - diamonds, 60);
    EXPECT_EQ(Granted(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Events("log_recharge").back(), (std::vector<std::string>{"recharge_id", "1", "success", "1"}));
    ASSERT_EQ(Dispatched("TrackCompleteOrder").size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(Dispatched("TrackCompleteOrder")[0].args[0]), record["orderId"]);
    EXPECT_TRUE(std::any_cast<bool>(Dispatched("TrackCompleteOrder")[0].args[7])) << "the first payment";
    EXPECT_TRUE(RechargeMgr::KeptReceipts().empty());

    // The store hands the same receipt over again: it was granted.
    RechargeMgr::OnPurchaseOk("fake-signature-1|" + fields[2].second, 1);
    EXPECT_EQ(Diamonds() - diamonds, 60);
    // Still one request: the repeated receipt is stopped before it is sent, not by the server's
    // answer.
    EXPECT_EQ(server.Purchases().size(), 1u);
}

TEST_F(Recharge, TheServersAnswersGrantRefuseOrKeepTheReceipt) {
    struct Case {
        std::optional<std::string> answer;  // "" : the call failed
        bool granted;
        // Whether the receipt stays in KeptReceipts afterwards, to be verified again at a later
        // start.
        bool kept;
        const char* log;
    };
    // Codes 1 and 2 grant, -1 to -4 refuse for good, and both outcomes drop the receipt.
    // Everything else leaves the purchase undecided, so the receipt is kept: codes 0 and -5,
    // answers without a whole-number code, and a failed call. A code may come as a number or as a
    // string, as "2" and "-4" show, but 1.5 is not accepted.
    const Case cases[] = {
        {"[1]", true, false, nullptr},
        {R"(["2"])", true, false, "需要检查数据服务器状态"},
        {"[-1]", false, false, nullptr},
        {"[-2]", false, false, nullptr},
        {"[-3]", false, false, nullptr},
        {R"(["-4"])", false, false, nullptr},
        {"[0]", false, true, nullptr},
        {"[-5]", false, true, nullptr},
        {R"(["x"])", false, true, "the purchase answer holds no code"},
        {"[1.5]", false, true, "the purchase answer holds no code"},
        {"[]", false, true, "the purchase answer holds no code"},
        {"{}", false, true, "the purchase answer holds no code"},
        {"", false, true, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row needs an order id of its own, since an order that was already granted is
        // refused without asking the server.
        const std::string order = "order-" + std::to_string(++n);
        server.SetPurchaseAnswer(c.answer);
        engine::LogCapture log;
        const int64_t diamonds = Diamonds();
        const size_t places = Dispatched("TrackPlaceOrder").size();
        // There is no Deliver here: the results are checked right after the call, so the fake
        // server has to answer within it.
        RechargeMgr::OnPurchaseOk(Reply(order, "com.game.diamond60"), 1);
        const std::string what = c.answer.value_or("(script)");
        EXPECT_EQ(Diamonds() - diamonds, c.granted ? 60 : 0) << what;
        bool kept = false;
        // Receipts kept by earlier rows may still be in the list, so the row looks for its own
        // signature instead of counting entries.
        for (const auto& [sig, data] : RechargeMgr::KeptReceipts()) kept = kept || sig == "sig-" + order;
        EXPECT_EQ(kept, c.kept) << what;
        if (c.log) EXPECT_TRUE(log.Contains(c.log)) << what;
        if (c.answer->empty()) EXPECT_TRUE(log.Contains(G::R("网络连接失败")));
        // An order is tracked when it was granted, refused for good, or when the call failed.
        // "[-1]" is not kept, so it counts 1; "[0]" is kept and did get an answer, so it counts 0.
        const bool placed = c.granted || !c.kept || c.answer->empty();
        EXPECT_EQ(Dispatched("TrackPlaceOrder").size() - places, placed ? 1u : 0u) << what;
    }
}

TEST_F(Recharge, AReceiptGrantsWhatItBoughtEvenWhenAnotherPurchaseStartedMeanwhile) {
    // Pending makes the store hold its answers until CompletePurchase releases them one at a time,
    // oldest first, so two purchases can be open together.
    StandIns().activity.purchaseAnswer = engine::FakeAndroidActivity::PurchaseAnswer::Pending;
    const int64_t diamonds = Diamonds();
    RechargeMgr::DoRecharge(1);                           // 60 diamonds
    RechargeMgr::DoRecharge(2);                           // 330: its handlers replace the first purchase's
    ASSERT_TRUE(StandIns().activity.CompletePurchase());  // the first one's receipt
    Deliver();
    // 60 and not 330: the reward must follow the product named in the receipt, not the purchase
    // started last.
    EXPECT_EQ(Diamonds() - diamonds, 60);
    EXPECT_EQ(Granted(), (std::vector<int32_t>{1}));
    ASSERT_TRUE(StandIns().activity.CompletePurchase());
    Deliver();
    // Both receipts have been granted by now: 60 + 330 = 390.
    EXPECT_EQ(Diamonds() - diamonds, 390);
    EXPECT_EQ(Granted(), (std::vector<int32_t>{1, 2}));
}

TEST_F(Recharge, ABarInsideThePurchaseRecordReachesTheServerWhole) {
    // The reply holds three bars: the separator and two inside the payload. Splitting at every bar
    // would cut the JSON record apart, so only the first one may separate.
    RechargeMgr::OnPurchaseOk(Reply("order-bar", "com.game.diamond60", "a|b|c"), 1);
    ASSERT_EQ(server.Purchases().size(), 1u);
    EXPECT_EQ(Field(server.Purchases()[0], "PurchaseSignature"), "sig-order-bar");
    EXPECT_EQ(Json::parse(Field(server.Purchases()[0], "PurchaseData"))["developerPayload"], "a|b|c");
    EXPECT_EQ(Granted(), (std::vector<int32_t>{1}));
}

TEST_F(Recharge, ALostAnswerIsVerifiedAgainAtTheNextStartAndGrantedOnce) {
    server.SetPurchaseAnswer("");  // the server cannot be reached
    RechargeMgr::InitSdk();
    RechargeMgr::DoRecharge(1);
    Deliver();
    EXPECT_TRUE(Granted().empty());
    ASSERT_EQ(RechargeMgr::KeptReceipts().size(), 1u);

    // The game restarts; the server answers now.
    RechargeMgr::ResetForTesting();
    // Without a set answer the fake server falls back to its own reply, which grants the purchase.
    server.SetPurchaseAnswer(std::nullopt);
    const int64_t diamonds = Diamonds();
    // InitSdk alone sends the kept receipt again; neither a new purchase nor a Deliver is needed
    // for the grant.
    RechargeMgr::InitSdk();
    EXPECT_EQ(Diamonds() - diamonds, 60);
    EXPECT_EQ(Granted(), (std::vector<int32_t>{1}));
    EXPECT_TRUE(RechargeMgr::KeptReceipts().empty());
    // One request for the lost answer and one for the repeat at the second start.
    EXPECT_EQ(server.Purchases().size(), 2u);

    // Once more: nothing left to verify, and the store's copy of the receipt is refused.
    RechargeMgr::ResetForTesting();
    RechargeMgr::InitSdk();
    // Field 3 is the signature and field 2 the record, joined in the order of a store reply. The
    // refusal holds although ResetForTesting ran in between, so the knowledge of granted orders
    // outlives that reset.
    RechargeMgr::OnPurchaseOk(server.Purchases()[0][3].second + "|" + server.Purchases()[0][2].second, 1);
    EXPECT_EQ(server.Purchases().size(), 2u);
    EXPECT_EQ(Granted(), (std::vector<int32_t>{1}));
}

TEST_F(Recharge, RepliesThatDoNotReadFailTheAttemptAndUnknownProductsAreRefused) {
    engine::LogCapture log;
    // A reply that does not read names no product, so the failure is logged under the id passed
    // in, here 2.
    RechargeMgr::OnPurchaseOk("no bar here", 2);
    EXPECT_TRUE(log.Contains("a purchase reply without '|'"));
    // This one has its separator and gets past the split, then fails when the record is parsed.
    RechargeMgr::OnPurchaseOk("sig|{not json", 2);
    EXPECT_EQ(Events("log_recharge"), (std::vector<std::vector<std::string>>{{"recharge_id", "2", "success", "-1"},
                                                                             {"recharge_id", "2", "success", "-1"}}));
    RechargeMgr::OnPurchaseOk(Reply("order-x", "com.other.game"), 2);
    EXPECT_TRUE(log.Contains("which no purchase row sells; refused"));
    // A product without a purchase row is turned away before the server is asked, and its receipt
    // is not kept for a later start.
    EXPECT_TRUE(server.Purchases().empty());
    EXPECT_TRUE(RechargeMgr::KeptReceipts().empty());
    EXPECT_TRUE(Granted().empty());
    Frames(3);
    EXPECT_TRUE(DialogSays(G::R("充值失败")));
}

TEST_F(Recharge, AStoreFailureTellsThePlayerAndGrantsNothing) {
    StandIns().activity.purchaseAnswer = engine::FakeAndroidActivity::PurchaseAnswer::Fail;
    engine::LogCapture log;
    RechargeMgr::DoRecharge(2);
    Deliver();
    Frames(3);
    EXPECT_EQ(Events("log_recharge").back(), (std::vector<std::string>{"recharge_id", "2", "success", "-1"}));
    // A purchase that fails in the store is still tracked as a placed order, under an id the game
    // makes itself.
    ASSERT_EQ(Dispatched("TrackPlaceOrder").size(), 1u);
    const std::string gameOrder = std::any_cast<std::string>(Dispatched("TrackPlaceOrder")[0].args[0]);
    // regex_match has to cover the whole string: "pay_" and 18 digits, 22 characters in all.
    EXPECT_TRUE(std::regex_match(gameOrder, std::regex(R"(pay_\d{14}\d{4})"))) << gameOrder;
    EXPECT_TRUE(log.Contains("onPurchaseFail com.game.diamond330:1"));
    EXPECT_TRUE(DialogSays(G::R("充值失败")));
    EXPECT_TRUE(Granted().empty());

    engine::LogCapture none;
    // No purchase row has this id, so the call ends in a log line.
    RechargeMgr::DoRecharge(424242);
    EXPECT_TRUE(none.Contains("Recharge Error, cant find deployId:424242"));
}

TEST_F(Recharge, OnTheDesktopADialogAnswersAndTheGameWaitsForIt) {
    if (!engine::kDeveloperBuild) GTEST_SKIP() << "a release build has no desktop dialog";
    // The platform kind has to be set before DoRecharge, which chooses between the store and the
    // dialog by it.
    StandIns().info.facts.kind = engine::PlatformKind::Desktop;
    const int64_t diamonds = Diamonds();
    RechargeMgr::DoRecharge(1);
    // The pause starts within DoRecharge, before the dialog has had a frame to open.
    EXPECT_TRUE(GamePause::InPause());
    EXPECT_EQ(GamePause::_stateFrom, EPauseFrom::Recharge);
    Frames(5);
    UiDebugRecharge* dialog = XUI_Manager::GetInstance<UiDebugRecharge>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->InOpen());
    EXPECT_EQ(StandIns().activity.Count("Purchase"), 0u) << "no store";
    // A long wait shows that the dialog neither times out nor answers by itself.
    Frames(100);
    EXPECT_TRUE(GamePause::InPause()) << "until a button is pressed";
    dialog->Bind()->Success->onClick.Invoke();
    // The dialog takes some frames to close, so its button can still be hit. The second press must
    // add nothing: the gain stays 60 and the grant list keeps one entry.
    dialog->Bind()->Success->onClick.Invoke();  // a second press before it has gone
    EXPECT_FALSE(GamePause::InPause());
    EXPECT_EQ(Diamonds() - diamonds, 60);
    EXPECT_EQ(Granted(), (std::vector<int32_t>{1}));
    // The desktop path grants straight from the button, without a receipt for the server to
    // verify.
    EXPECT_TRUE(server.Purchases().empty());
    Frames(5);
    EXPECT_FALSE(dialog->InOpen());

    RechargeMgr::DoRecharge(2);
    Frames(5);
    // The pointer from the first purchase is used again, so the second one must reopen the same
    // dialog instance.
    ASSERT_TRUE(dialog->InOpen());
    dialog->Bind()->Failed->onClick.Invoke();
    EXPECT_FALSE(GamePause::InPause());
    EXPECT_EQ(Events("log_recharge").back(), (std::vector<std::string>{"recharge_id", "2", "success", "-1"}));
    EXPECT_EQ(Granted(), (std::vector<int32_t>{1}));
}

}  // namespace
