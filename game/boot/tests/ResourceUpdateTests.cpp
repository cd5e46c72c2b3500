// The resource update against a local server: a signed manifest, downloads checked
// against their size and MD5, the update folder cleaned, unsafe names refused,
// bounded retries, and the manifest failures that ask the player.

#include "game/boot/tests/BootChainFixture.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/text/Hash.h"
#include "game/config/G.h"

namespace {

using boottest::BootFixture;

// The tests publish a manifest and files on a local HTTP server, run the update dialog against
// them and inspect the update folder, the request counts, the reports and the messages. Routes
// must be set before the update starts, and the test then steps frames until either the completion
// counter rises or a message appears. After a message, a click on OK resumes the flow, often once
// the test has changed what the server answers. Request counts add up over a whole test, so tests
// that loop or start twice must allow for earlier requests.
struct ServedFile {
    std::string name;
    std::string body;
    int32_t ver;
};

class ResourceUpdateTest : public BootFixture {
protected:
    void SetUp() override {
        // The 3 is the installed version: it is sent as "ver" in the manifest request, and a
        // manifest entry is needed when its own version is higher, so 4 and 5 are fetched and 3 is
        // not.
        Boot(3);
        dialog = MakeDialog();
        ReportLog::SetObserver(
            [this](ReportLog::REPORT_MSG kind, const std::string& msg) { beacons.emplace_back(kind, msg); });
        update = PathUtility::UpdatePath;
    }

    // Size and MD5 come from the body given here, so serving another body under the same name
    // makes a mismatch. The name is inserted without JSON escaping, so a caller must escape a
    // backslash itself. The upper flag writes the MD5 in capitals.
    static std::string Entry(const std::string& name, const std::string& body, int32_t ver, bool upper = false) {
        std::string md5 = engine::Md5Hex(body, upper ? engine::HexCase::Upper : engine::HexCase::Lower);
        return "{\"name\":\"" + name + "\",\"md5\":\"" + md5 + "\",\"size\":" + std::to_string(body.size()) +
               ",\"ver\":" + std::to_string(ver) + "}";
    }
    // Serves the manifest (signed unless told otherwise) at /res/update.json.
    void ServeManifest(const std::string& manifest, bool sign = true) {
        server.Route("GET", "/res/update.json", engine::TestResponse::Text(manifest));
        // The signature covers the exact manifest text and sits beside it under ".sig". Both
        // routes are set together so that a new manifest is not paired with the signature of the
        // previous one.
        server.Route("GET", "/res/update.json.sig", engine::TestResponse::Text(sign ? Sign(manifest) : "bad"));
    }
    // "fromver" is the lowest installed version the manifest serves; with 4 against an install of
    // 3 nothing is downloaded. "tover" is fixed at 9.
    std::string Manifest(int32_t fromver, const std::vector<std::string>& entries) {
        std::string files;
        for (const std::string& e : entries) files += (files.empty() ? "" : ",") + e;
        return "{\"fromver\":" + std::to_string(fromver) + ",\"tover\":9,\"files\":[" + files + "]}";
    }
    void Serve(const std::string& name, const std::string& body) {
        server.Route("GET", "/res/" + name, engine::TestResponse::Text(body));
    }
    // This just launches the update; the test has to step frames for the requests and the callback
    // to happen.
    void Start() {
        dialog->UpdateFromJson(server.Url("/res/update.json"), [this] { ++done; });
    }
    void Put(const std::string& name, const std::string& body) {
        ASSERT_TRUE(engine::File::WriteAllText(update + "/" + name, body));
    }
    std::string Read(const std::string& name) {
        auto text = engine::File::ReadAllText(update + "/" + name);
        // The marker makes an absent file differ from an empty one in a failed comparison.
        return text ? text.value : std::string("<missing>");
    }
    bool Has(const std::string& name) { return engine::File::Exists(update + "/" + name); }
    size_t Beacons(ReportLog::REPORT_MSG kind) {
        size_t n = 0;
        // The comparison adds 1 for a report of this kind and 0 for another.
        for (const auto& [k, m] : beacons) n += k == kind;
        return n;
    }

    UpdateDialog* dialog = nullptr;
    std::string update;
    int done = 0;
    std::vector<std::pair<ReportLog::REPORT_MSG, std::string>> beacons;
};

TEST_F(ResourceUpdateTest, DownloadsWhatIsMissingAndCleansTheFolder) {
    Put("keep.bin", "kept body");
    Put("changed.bin", "old body");
    Put("stale.bin", "not in the manifest");
    // This name is in the manifest, but with version 3, which the install already covers, so the
    // file is removed like an unlisted one.
    Put("same.bin", "needed by older installs only");
    Put("changed.bin.tmp", "left by an interrupted run");
    // The capital MD5 of keep.bin must still match the local file. dup.bin is listed twice: the
    // later entry decides its content and version, while its place in the queue stays that of the
    // first.
    ServeManifest(Manifest(
        1, {Entry("keep.bin", "kept body", 4, true), Entry("changed.bin", "new body", 4), Entry("same.bin", "x", 3),
            Entry("dup.bin", "first", 4), Entry("new.bin", "fresh", 5), Entry("dup.bin", "second!", 5)}));
    Serve("changed.bin", "new body");
    Serve("new.bin", "fresh");
    Serve("dup.bin", "second!");
    // A different body is served on purpose: fetching keep.bin needlessly would show up in the
    // request count below.
    Serve("keep.bin", "must not be fetched");
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_EQ(Read("keep.bin"), "kept body");
    EXPECT_EQ(Read("changed.bin"), "new body");
    EXPECT_EQ(Read("new.bin"), "fresh");
    EXPECT_EQ(Read("dup.bin"), "second!");
    EXPECT_FALSE(Has("stale.bin"));
    EXPECT_FALSE(Has("same.bin"));
    EXPECT_FALSE(Has("changed.bin.tmp"));
    EXPECT_EQ(server.RequestCount("/res/keep.bin"), 0u);
    EXPECT_EQ(server.RequestCount("/res/dup.bin"), 1u);
    // The order of first appearance: changed, dup (at the first dup's place), new.
    std::vector<std::string> order;
    // The filter drops the manifest and its signature, since both paths contain "update.json", and
    // leaves the file downloads in request order.
    for (const engine::TestRequest& r : server.Requests())
        if (r.path.rfind("/res/", 0) == 0 && r.path.find("update.json") == std::string::npos) order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/res/changed.bin", "/res/dup.bin", "/res/new.bin"}));
    const engine::TestRequest manifest = server.Requests("/res/update.json").at(0);
    EXPECT_EQ(manifest.Param("ver"), "3");
    EXPECT_EQ(manifest.Param("device"), boottest::kDevice);
    EXPECT_TRUE(dialog->IsProcessShown());
    EXPECT_FLOAT_EQ(dialog->ProcessValue(), 1.0f);
    EXPECT_EQ(dialog->ProcessString(), G::R("更新完成"));
    EXPECT_TRUE(beacons.empty());
    // The device id travels in the manifest request, so the log captured since before the start is
    // checked for it.
    ExpectDeviceNotLogged(log);
}

TEST_F(ResourceUpdateTest, ManifestForNewerInstallsEmptiesTheFolderAtOnce) {
    Put("a.bin", "a");
    // The local a.bin matches this entry in size and MD5, yet it is deleted: "fromver" 4 is above
    // the installed 3, and that decides before the entries are looked at.
    ServeManifest(Manifest(4, {Entry("a.bin", "a", 5)}));
    Start();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_FALSE(Has("a.bin"));
    EXPECT_EQ(server.RequestCount("/res/a.bin"), 0u);
    EXPECT_FALSE(dialog->IsProcessShown());  // nothing downloaded: the bar is hidden
}

TEST_F(ResourceUpdateTest, WithoutForcedOnlineFilesLandAsTmpAndAreMoved) {
    Platform::ForceOnline = false;
    ServeManifest(Manifest(1, {Entry("a.bin", "abc", 4)}));
    Serve("a.bin", "abc");
    Start();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_EQ(Read("a.bin"), "abc");
    // The temporary name must be gone as well, which tells a move from a copy.
    EXPECT_FALSE(Has("a.bin.tmp"));
}

TEST_F(ResourceUpdateTest, ManifestThatCannotBeAppliedAsksAndTouchesNothing) {
    struct Case {
        const char* name;
        std::string manifest;
        bool sign;
    };
    // The cases cover the signature, the shape of the JSON, unsafe names and number ranges.
    // 4294967297 is 2^32 + 1, so cut to 32 bits it would become 1, a believable "fromver" or size;
    // it has to be refused before any narrowing.
    const std::vector<Case> cases = {
        {"unsigned", Manifest(1, {Entry("a.bin", "abc", 4)}), false},
        {"not json", "not json", true},
        {"files missing", "{\"fromver\":1,\"tover\":2}", true},
        {"fromver text", "{\"fromver\":\"1\",\"tover\":2,\"files\":[]}", true},
        {"parent folder", Manifest(1, {Entry("../escape.bin", "abc", 4)}), true},
        {"sub folder", Manifest(1, {Entry("sub/a.bin", "abc", 4)}), true},
        {"absolute", Manifest(1, {Entry("/tmp/a.bin", "abc", 4)}), true},
        {"backslash", Manifest(1, {Entry("..\\\\a.bin", "abc", 4)}), true},
        {"dot dot", Manifest(1, {Entry("..", "abc", 4)}), true},
        // Numbers no 32-bit integer holds (the float one was undefined behaviour).
        {"huge version", "{\"fromver\":1,\"tover\":2,\"files\":[{\"name\":\"a.bin\",\"ver\":5e62}]}", true},
        {"wrapping size", "{\"fromver\":1,\"tover\":2,\"files\":[{\"name\":\"a.bin\",\"size\":4294967297}]}", true},
        {"wrapping fromver", "{\"fromver\":4294967297,\"tover\":2,\"files\":[]}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count of exactly one report below belongs to this
        // manifest.
        beacons.clear();
        dialog = MakeDialog();  // the last one's flow waits on its message: no more requests
        // This file is in none of the manifests, so an accepted one would delete it. Its survival
        // shows that cleaning does not begin before the whole manifest has passed.
        Put("stale.bin", "kept while the manifest is refused");
        ServeManifest(c.manifest, c.sign);
        Start();
        ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }));
        EXPECT_EQ(dialog->MessageText(), G::R("获取资源列表失败,请重试"));
        EXPECT_EQ(Beacons(ReportLog::REPORT_MSG::UPDATE_JSON_EXCEPTION), 1u);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(Has("stale.bin"));
        // The path resolves to the parent of the update folder, where the "../escape.bin" entry
        // would land if its name were used as it is.
        EXPECT_FALSE(engine::File::Exists(update + "/../escape.bin"));
        EXPECT_EQ(server.RequestCount("/res/a.bin"), 0u);
    }
    // OK repeats the request; a good manifest now goes on to the end.
    ServeManifest(Manifest(1, {Entry("a.bin", "abc", 4)}));
    Serve("a.bin", "abc");
    // The click goes to the dialog of the last case; its repeated request picks up the manifest
    // served just above.
    dialog->OnClickOK();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_EQ(Read("a.bin"), "abc");
    // Now that a manifest is accepted, the unlisted file goes.
    EXPECT_FALSE(Has("stale.bin"));
}

TEST_F(ResourceUpdateTest, SafeNames) {
    // Bundle names keep what their folder held; a root resource's bundle is ".assetbundle".
    for (const char* good : {"a.bin", "tables_x_y_tab.assetbundle", "A-1_b.c", ".assetbundle", "ui_英雄_.assetbundle",
                             "hero@idle_fbx.assetbundle"})
        EXPECT_TRUE(UpdateDialog::IsSafeName(good)) << good;
    // Besides separators and drive colons, blanks and control characters are refused, and so are
    // two dots in a row anywhere, as in "a..b". A single leading dot is fine, as ".assetbundle"
    // above shows.
    for (const char* bad : {"", ".", "..", "../a", "a/b", "a\\b", "/a", "C:x", "a..b", "a b", "a\tb", "a\x7f"})
        EXPECT_FALSE(UpdateDialog::IsSafeName(bad)) << bad;
}

TEST_F(ResourceUpdateTest, NamesBeyondPlainLettersAreFetchedEncoded) {
    ServeManifest(Manifest(1, {Entry(".assetbundle", "root", 4), Entry("hero@英雄.bin", "hero", 4)}));
    Serve(".assetbundle", "root");
    Serve("hero@英雄.bin", "hero");  // the server routes the decoded path
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    // The server sees the decoded path, so the encoded form is checked in the log. "@" becomes
    // %40, and each of the two Chinese characters becomes its three UTF-8 bytes.
    EXPECT_TRUE(log.Contains("/res/hero%40%E8%8B%B1%E9%9B%84.bin"));
    EXPECT_EQ(Read(".assetbundle"), "root");
    EXPECT_EQ(Read("hero@英雄.bin"), "hero");
}

TEST_F(ResourceUpdateTest, ManifestRequestFailureAsksAndRepeatsTheSameRequest) {
    server.Route("GET", "/res/update.json", engine::TestResponse::Status(500));
    Start();
    // The larger limit leaves room for the automatic retries that come before the message.
    ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }, 8000));
    EXPECT_EQ(dialog->MessageText(), G::R("获取资源列表失败,请重试"));
    // An ASSERT, because the next check reads the first report and needs it to exist.
    ASSERT_EQ(Beacons(ReportLog::REPORT_MSG::UPDATE_JSON_FAILED), 1u);
    EXPECT_EQ(beacons[0].second.find("device"), std::string::npos);  // the address goes without its query
    EXPECT_EQ(server.RequestCount("/res/update.json"), 4u);          // one request and three retries
    // An empty file list is a valid manifest: the update completes without a download.
    ServeManifest(Manifest(1, {}));
    dialog->OnClickOK();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    const auto requests = server.Requests("/res/update.json");
    EXPECT_EQ(requests.back().Param("device"), requests.front().Param("device"));
}

// A body that arrives wrong or stops arriving is requested MaxAutoRetries times in all, the first
// request included, and then the player is asked. A click on OK allows further requests.
TEST_F(ResourceUpdateTest, BadBodiesAreRetriedABoundedNumberOfTimesThenTheUserIsAsked) {
    struct Case {
        const char* name;
        engine::TestResponse response;
        std::optional<ReportLog::REPORT_MSG> beacon;  // a stall sends none
        const char* logged;
    };
    const std::string good = "0123456789abcdef";
    // The first body has the right 16 bytes of length but a wrong last character, so just the MD5
    // can catch it. The second fails on size, 4 against 16. The third stops after 4 bytes and ends
    // by timeout.
    const std::vector<Case> cases = {
        {"corrupt body of the right size", engine::TestResponse::Text("0123456789abcdeX"),
         ReportLog::REPORT_MSG::UPDATE_FILE_FAILED, "md5 not match"},
        {"short body", engine::TestResponse::Text("0123"), ReportLog::REPORT_MSG::DOWNLOAD_FILE_SIZE_ERROR,
         "size not match 4 16"},
        {"stall", engine::TestResponse::StallAfter(good, 4), std::nullopt, "download timeout f.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beacons.clear();
        done = 0;
        // The previous case left a good f.bin here; it would match the manifest and no download
        // would take place.
        engine::File::Delete(update + "/f.bin");
        server.Route("GET", "/res/f.bin", c.response);
        // The server's count runs on across the cases, so each one measures the difference from
        // this value.
        const size_t before = server.RequestCount("/res/f.bin");
        ServeManifest(Manifest(1, {Entry("f.bin", good, 4)}));
        engine::LogCapture log;
        Start();
        ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }, 8000));
        EXPECT_EQ(dialog->MessageText(),
                  G::R("下载文件{0}失败, 请重试").replace(G::R("下载文件{0}失败, 请重试").find("{0}"), 3, "f.bin"));
        EXPECT_EQ(server.RequestCount("/res/f.bin") - before, static_cast<size_t>(UpdateDialog::MaxAutoRetries));
        if (c.beacon) {
            EXPECT_EQ(Beacons(*c.beacon), static_cast<size_t>(UpdateDialog::MaxAutoRetries));
        }
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(Has("f.bin"));  // nothing unchecked was written
        // No further request while the message waits.
        StepFrames(60);
        EXPECT_EQ(server.RequestCount("/res/f.bin") - before, static_cast<size_t>(UpdateDialog::MaxAutoRetries));
        // OK after the server mended the file: the download ends.
        server.ReleaseStalls();
        server.Route("GET", "/res/f.bin", engine::TestResponse::Text(good));
        dialog->OnClickOK();
        ASSERT_TRUE(StepUntil([&] { return done == 1; }, 8000));
        EXPECT_EQ(Read("f.bin"), good);
    }
}

// An HTTP error status is handled unlike a bad body: there is no automatic retry, and one request
// leads straight to the message. OK then requests the file again.
TEST_F(ResourceUpdateTest, FileRequestErrorAsksAtOnce) {
    server.Route("GET", "/res/f.bin", engine::TestResponse::Status(404));
    ServeManifest(Manifest(1, {Entry("f.bin", "abc", 4)}));
    Start();
    ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }));
    EXPECT_EQ(server.RequestCount("/res/f.bin"), 1u);
    EXPECT_EQ(Beacons(ReportLog::REPORT_MSG::UPDATE_FILE_FAILED), 1u);
    Serve("f.bin", "abc");
    dialog->OnClickOK();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_EQ(Read("f.bin"), "abc");
}

TEST_F(ResourceUpdateTest, MoreThanOneMebibyteOnMobileDataAsksFirst) {
    engine::Platform::StandIns().device.facts.reachability = engine::NetworkReachability::ViaCarrierData;
    const std::string mib(1048576, 'm');
    Serve("big.bin", mib);
    ServeManifest(Manifest(1, {Entry("big.bin", mib, 4)}));
    Start();
    // Waiting for either outcome lets an unexpected question fail at the next check instead of
    // running into the step limit.
    ASSERT_TRUE(StepUntil([&] { return done == 1 || dialog->IsMessageShown(); }));
    EXPECT_EQ(done, 1) << "exactly 1 MiB starts at once";

    // Without the deletion big.bin would already match, leaving one byte to fetch. With it the
    // total is 1048576 + 1 = 1048577 bytes, just over the limit.
    engine::File::Delete(update + "/big.bin");
    done = 0;
    ServeManifest(Manifest(1, {Entry("big.bin", mib, 4), Entry("one.bin", "1", 4)}));
    Serve("one.bin", "1");
    Start();
    ASSERT_TRUE(StepUntil([&] { return done == 1 || dialog->IsMessageShown(); }));
    ASSERT_TRUE(dialog->IsMessageShown());
    EXPECT_NE(dialog->MessageText().find("1MB"), std::string::npos) << dialog->MessageText();
    // The question comes before the downloads start, so nothing may have been requested for
    // one.bin yet.
    EXPECT_EQ(server.RequestCount("/res/one.bin"), 0u);
    dialog->OnClickOK();
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_EQ(Read("one.bin"), "1");
}

}  // namespace
