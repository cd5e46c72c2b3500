/*
 * Checks reading of named entries from a package, which is either a zip archive or a plain folder
 * with the same layout. WriteZip builds real archives with libzip, and two tests then alter bytes
 * in the finished file to get damage that libzip would not write itself. Throughout, notFound
 * means that a readable package lacks the entry; other failures leave it unset and carry an error
 * text.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <zip.h>

#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Package.h"

namespace engine {
namespace {

std::string Temp(const std::string& name) { return (testing::TempDir() / name).string(); }

const std::string Version = R"({"resource_version":3})";

std::string Big() {
    std::string big;
    // The number repeats every 97 rows, so the text of more than 120000 bytes deflates well and
    // its entry is really compressed.
    for (int i = 0; i < 20000; ++i) big += "row " + std::to_string(i % 97) + "\n";
    return big;
}

// Writes a zip with libzip; entries are deflated (libzip's default).
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE discards an archive already at this path, so the result holds just the given
    // entries.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : entries) {
        // The final 0 tells libzip not to free the buffer; it stays owned by the caller's strings.
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        ASSERT_NE(source, nullptr);
        // A failed ASSERT leaves only this helper, not the test that called it, which then runs on
        // with an incomplete archive.
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);  // reads the buffers, so they must live until here
}

TEST(Package, ReadsEntriesOfAZip) {
    const std::string path = Temp("game.pkg");
    const std::string big = Big();
    WriteZip(path, {{"assets/big_tab", big}, {"assets/configs_version_cfg", Version}, {"assets/empty", ""}});

    IoStatus status;
    auto package = Package::Open(path, &status);
    ASSERT_TRUE(package) << status.error;
    EXPECT_TRUE(package->Contains("assets/configs_version_cfg"));
    EXPECT_FALSE(package->Contains("assets/nothing"));
    EXPECT_EQ(AsText(package->Read("assets/configs_version_cfg").value), Version);
    EXPECT_EQ(AsText(package->Read("assets/big_tab").value), big);  // inflated, CRC checked
    const auto empty = package->Read("assets/empty");
    // An empty entry reads as success with no bytes, so an empty value alone does not mean
    // failure.
    EXPECT_TRUE(empty);
    EXPECT_TRUE(empty.value.empty());
    const auto missing = package->Read("assets/nothing");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.notFound);
    EXPECT_EQ(package->EntryNames(),
              (std::vector<std::string>{"assets/big_tab", "assets/configs_version_cfg", "assets/empty"}));
}

TEST(Package, ReadAssetOpensReadsAndCloses) {
    const std::string path = Temp("game.pkg");
    WriteZip(path, {{"assets/configs_version_cfg", Version}});
    // ReadAsset takes the name without the "assets/" prefix, while Read on an open package needs
    // the full entry name.
    const auto found = Package::ReadAsset(path, "configs_version_cfg");
    ASSERT_TRUE(found) << found.error;
    EXPECT_EQ(AsText(found.value), Version);
    EXPECT_TRUE(Package::ReadAsset(path, "other").notFound);

    // A missing or unreadable package is a failure, not a missing entry.
    const auto noPackage = Package::ReadAsset(Temp("none.pkg"), "configs_version_cfg");
    EXPECT_FALSE(noPackage);
    // With notFound unset, a caller can tell a broken installation from an optional asset that is
    // absent.
    EXPECT_FALSE(noPackage.notFound);
    ASSERT_TRUE(File::WriteAllText(Temp("junk.pkg"), "this is not a zip archive"));
    const auto junk = Package::ReadAsset(Temp("junk.pkg"), "configs_version_cfg");
    EXPECT_FALSE(junk);
    EXPECT_FALSE(junk.notFound);
    EXPECT_NE(junk.error.find("junk.pkg"), std::string::npos);
}

TEST(Package, DamagedEntryIsAnErrorNotACrash) {
    const std::string path = Temp("damaged.pkg");
    WriteZip(path, {{"assets/big_tab", Big()}, {"assets/ok", "fine"}});
    Bytes bytes = File::ReadAllBytes(path).value;
    // The first entry's deflated data starts after its 30-byte local header and name.
    for (size_t i = 30 + 14 + 40; i < 30 + 14 + 60; ++i) bytes[i] ^= 0x5A;
    // The changed range starts at 30 + 14 + 40 = 84 and covers 20 bytes, well inside the first
    // entry's compressed data; 14 is the length of "assets/big_tab". The directory at the end of
    // the archive is untouched, so opening still works and the damage shows only on reading.
    ASSERT_TRUE(File::WriteAllBytes(path, bytes));

    auto package = Package::Open(path);
    ASSERT_TRUE(package);
    const auto damaged = package->Read("assets/big_tab");
    EXPECT_FALSE(damaged);
    EXPECT_FALSE(damaged.notFound);
    EXPECT_TRUE(damaged.value.empty());
    // Damage stays confined to its entry: the same open package still reads the other one.
    EXPECT_EQ(AsText(package->Read("assets/ok").value), "fine");
}

TEST(Package, EntryClaimingMoreThanItHoldsIsAnErrorWithoutTheMemory) {
    const std::string path = Temp("claims.pkg");
    WriteZip(path, {{"assets/a", "data"}});
    Bytes bytes = File::ReadAllBytes(path).value;
    // The central directory's uncompressed size (offset 24 of its entry) says 1.5 GB.
    const std::string central("PK\x01\x02", 4);
    // Local headers have a different signature, so the first match is the directory record of the
    // only entry.
    const size_t at = AsText(bytes).find(central);
    ASSERT_NE(at, std::string::npos);
    // Zip numbers are little-endian, lowest byte first: 0x60000000 is stored as 00 00 00 60.
    for (int k = 0; k < 4; ++k) bytes[at + 24 + k] = uint8_t((0x60000000u >> (8 * k)) & 0xFF);
    ASSERT_TRUE(File::WriteAllBytes(path, bytes));

    rusage before{};
    // ru_maxrss is a peak that never falls, so the difference shows only growth during the read.
    // Taking the first sample after opening the package would miss what Open uses.
    getrusage(RUSAGE_SELF, &before);
    auto package = Package::Open(path);
    ASSERT_TRUE(package);
    const auto read = package->Read("assets/a");
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.value.empty());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // The limit is 256 MB, while a buffer of the claimed size, once filled, would add about 1536
    // MB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024);  // kilobytes: far below the claim
}

TEST(Package, FolderWithTheSameLayout) {
    const std::string root = Temp("pkgdir");
    ASSERT_TRUE(File::WriteAllText(root + "/assets/configs_version_cfg", Version));
    ASSERT_TRUE(File::WriteAllText(root + "/assets/sub/x.txt", "x"));
    // This file really exists one level above the package folder, so the refusals below cannot be
    // explained by a missing file.
    ASSERT_TRUE(File::WriteAllText(Temp("secret.txt"), "outside"));

    auto package = Package::Open(root);
    ASSERT_TRUE(package);
    EXPECT_EQ(AsText(Package::ReadAsset(root, "configs_version_cfg").value), Version);
    EXPECT_TRUE(package->Read("assets/none").notFound);
    // Names are relative to the package folder and use the same form as in a zip, so callers need
    // not know which kind they opened.
    EXPECT_EQ(package->EntryNames(), (std::vector<std::string>{"assets/configs_version_cfg", "assets/sub/x.txt"}));
    // Entry names stay inside the folder.
    EXPECT_FALSE(package->Contains("../secret.txt"));
    EXPECT_FALSE(package->Read("../secret.txt"));
    // The path begins with a valid folder but climbs two levels, so looking only at the start of
    // the name would not catch it.
    EXPECT_FALSE(package->Read("assets/../../secret.txt"));
    EXPECT_FALSE(package->Read("/etc/hostname"));
}

}  // namespace
}  // namespace engine
