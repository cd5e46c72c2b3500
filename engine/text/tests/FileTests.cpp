/*
 * Runs file, folder, text stream and path operations against real files and reads the results back
 * from disk. The tests build their paths below the temporary test folder, and their exact entry
 * counts need that folder to be empty at the start. Failure cases come from two sources: a write
 * fault switched on around a single write, and real conditions such as a folder in the way or a
 * device without space. The path tests change static settings, so there the order of the setter
 * calls decides what each later check sees.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"

namespace engine {
namespace {

std::string Temp(const std::string& name) { return (testing::TempDir() / name).string(); }

// The read status is dropped here, so tests that care about failure call ReadAllBytes themselves.
// The std::string copy is made while the temporary read result still exists.
std::string ReadText(const std::string& path) { return std::string(AsText(File::ReadAllBytes(path).value)); }

TEST(File, WriteCreatesFoldersAndReplacesWhole) {
    const std::string path = Temp("a/b/c/record");
    ASSERT_TRUE(File::WriteAllText(path, "first version, long"));
    EXPECT_TRUE(File::Exists(path));
    EXPECT_TRUE(File::FolderExists(Temp("a/b/c")));
    // The second text has 6 bytes against 19 in the first. Overwriting in place without truncating
    // would leave the old tail, which both the text and the length check would show.
    ASSERT_TRUE(File::WriteAllText(path, "second"));
    EXPECT_EQ(ReadText(path), "second");
    EXPECT_EQ(File::Length(path).value, 6);
    // No temporary file is left beside it.
    EXPECT_EQ(File::ListFiles(Temp("a")), std::vector<std::string>{path});

    // Writing nothing is a valid write: reading it back must succeed with an empty value, which is
    // not the same as a failed read.
    ASSERT_TRUE(File::WriteAllBytes(path, Bytes{}));
    const auto empty = File::ReadAllBytes(path);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(empty.value.empty());
}

TEST(File, CrashBetweenTemporaryFileAndRenameLeavesTheOldFile) {
    const std::string path = Temp("store/DATA_PLAYER_01");
    ASSERT_TRUE(File::WriteAllText(path, "old record"));

    // The fault covers one write only. It goes back to None before the checks, because the last
    // write of this test has to succeed.
    File::SetWriteFaultForTesting(File::WriteFault::CrashBeforeRename);
    EXPECT_FALSE(File::WriteAllText(path, "new record that never lands"));
    File::SetWriteFaultForTesting(File::WriteFault::None);

    EXPECT_EQ(ReadText(path), "old record");
    // What the crash left: the old file and a finished stray temporary file.
    const auto files = File::ListFiles(Temp("store"));
    // An assertion rather than an expectation, since the next line indexes both elements. The
    // stray file's name is not known here, so it is picked as the one that differs from the
    // target.
    ASSERT_EQ(files.size(), 2u);
    const std::string& stray = files[0] == path ? files[1] : files[0];
    EXPECT_EQ(ReadText(stray), "new record that never lands");

    // The next write goes through and the stray file does not get in its way.
    ASSERT_TRUE(File::WriteAllText(path, "newer"));
    EXPECT_EQ(ReadText(path), "newer");
}

TEST(File, FailedRenameLeavesTargetAndNoTemporaryFile) {
    // A non-empty folder cannot be replaced by a file: the rename fails.
    const std::string path = Temp("busy");
    // Writing the inner file also creates "busy" as a folder, which gives the next write a target
    // it cannot replace.
    ASSERT_TRUE(File::WriteAllText(path + "/inside", "kept"));
    const IoStatus s = File::WriteAllText(path, "data");
    EXPECT_FALSE(s);
    EXPECT_NE(s.error.find(path), std::string::npos);
    EXPECT_EQ(ReadText(path + "/inside"), "kept");
    // The temporary folder's root may hold "busy" and nothing else; a leftover beside the target
    // would make the count 2.
    EXPECT_EQ(File::ListEntries(testing::TempDir().string()).size(), 1u);
}

TEST(File, DiskFullIsRecognisableAndKeepsTheOldFile) {
    const std::string path = Temp("store/online");
    ASSERT_TRUE(File::WriteAllText(path, "12"));
    File::SetWriteFaultForTesting(File::WriteFault::DiskFull);
    const IoStatus s = File::WriteAllText(path, "13");
    File::SetWriteFaultForTesting(File::WriteFault::None);
    EXPECT_FALSE(s);
    // Callers can tell a full disk from other failures through the status itself, without
    // searching the error text.
    EXPECT_TRUE(s.IsDiskFull());
    EXPECT_NE(s.error.find("Disk full"), std::string::npos);
    EXPECT_EQ(ReadText(path), "12");
    EXPECT_EQ(File::ListFiles(Temp("store")).size(), 1u);  // temporary file removed
}

TEST(File, RealDeviceWithoutSpaceReportsDiskFull) {
    // /dev/full accepts the open and fails every write with ENOSPC.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // Receives the reason when Open returns null, so the assertion below can print it.
    IoStatus opened;
    auto writer = TextWriter::Open("/dev/full", &opened);
    ASSERT_TRUE(writer) << opened.error;
    EXPECT_TRUE(writer->Write("some text"));  // still buffered
    const IoStatus flushed = writer->Flush();
    EXPECT_TRUE(flushed.IsDiskFull()) << flushed.error;
    // This text would fit in the buffer, yet the write reports the earlier failure. Close does so
    // too, so a caller that checks only Close still learns that data was lost.
    EXPECT_TRUE(writer->Write("more").IsDiskFull());  // the error sticks
    EXPECT_TRUE(writer->Close().IsDiskFull());
}

TEST(File, ReadErrorsCarryTheirTexts) {
    const auto missing = File::ReadAllBytes(Temp("missing"));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.notFound);
    EXPECT_NE(missing.error.find(Temp("missing")), std::string::npos);
    // A missing parent folder counts as not found, just like a missing file.
    EXPECT_TRUE(File::ReadAllBytes(Temp("no/such/folder/file")).notFound);
    EXPECT_FALSE(File::ReadAllBytes(testing::TempDir().string()));  // a folder

    // 2 GB exactly, sparse: refused before anything is read or allocated.
    const std::string huge = Temp("huge.bin");
    ASSERT_TRUE(File::WriteAllText(huge, ""));
    // The shift is done in uintmax_t because 1 << 31 does not fit a 32-bit int. The result,
    // 2147483648, is one more than INT32_MAX.
    std::filesystem::resize_file(huge, uintmax_t(1) << 31);
    const auto tooBig = File::ReadAllBytes(huge);
    EXPECT_EQ(tooBig.error, "Reading more than 2GB with this call is not supported");
    EXPECT_TRUE(tooBig.value.empty());
    // The 2 GB limit belongs to reading; Length still reports the full size as a 64-bit number.
    EXPECT_EQ(File::Length(huge).value, int64_t(1) << 31);
}

TEST(File, CopyMoveAndDelete) {
    // The steps build on each other: a and b start with different texts, so each read of b shows
    // whether the step before it replaced the content.
    const std::string a = Temp("a.txt"), b = Temp("b.txt"), c = Temp("sub/c.txt");
    ASSERT_TRUE(File::WriteAllText(a, "A"));
    ASSERT_TRUE(File::WriteAllText(b, "B"));

    EXPECT_FALSE(File::Copy(a, b, false));  // target exists
    EXPECT_EQ(ReadText(b), "B");
    EXPECT_TRUE(File::Copy(a, b, true));
    EXPECT_EQ(ReadText(b), "A");
    EXPECT_TRUE(File::Copy(a, c, false));  // folders created
    EXPECT_EQ(ReadText(c), "A");
    EXPECT_TRUE(File::Copy(Temp("none"), b, true).notFound);

    EXPECT_FALSE(File::Move(a, b));  // target exists
    // Move has no overwrite argument here, so the target must go first. The "A" read from b
    // afterwards can then only have come from the move.
    ASSERT_TRUE(File::Delete(b));
    EXPECT_TRUE(File::Move(a, b));
    EXPECT_FALSE(File::Exists(a));
    EXPECT_EQ(ReadText(b), "A");
    EXPECT_TRUE(File::Move(Temp("none"), Temp("x")).notFound);

    EXPECT_TRUE(File::Delete(b));
    EXPECT_TRUE(File::Delete(b));  // already gone: fine
    EXPECT_FALSE(File::Exists(b));
}

TEST(File, Folders) {
    const std::string root = Temp("tree");
    ASSERT_TRUE(File::CreateFolder(root + "/x/y"));
    ASSERT_TRUE(File::CreateFolder(root + "/x/y"));  // existing: fine
    ASSERT_TRUE(File::WriteAllText(root + "/x/y/f", "f"));
    ASSERT_TRUE(File::WriteAllText(root + "/file", "f"));
    EXPECT_FALSE(File::CreateFolder(root + "/file"));  // a file is in the way

    // With false as second argument a folder that still has content is refused and left as it was;
    // true removes the whole tree.
    EXPECT_FALSE(File::DeleteFolder(root + "/x", false));  // not empty
    EXPECT_TRUE(File::FolderExists(root + "/x/y"));
    EXPECT_TRUE(File::DeleteFolder(root + "/x", true));
    EXPECT_FALSE(File::FolderExists(root + "/x"));
    // Deleting a folder that is already gone reports notFound, whereas File::Delete treats a
    // missing file as success.
    EXPECT_TRUE(File::DeleteFolder(root + "/x", true).notFound);
    EXPECT_TRUE(File::Exists(root + "/file"));
}

TEST(File, LastWriteTimeIsAFileTimeSince1601) {
    const std::string path = Temp("stamp");
    ASSERT_TRUE(File::WriteAllText(path, "x"));
    // 2000-01-01 00:00:00.5 UTC.
    const timespec times[2] = {{946684800, 500000000}, {946684800, 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    // The unit is 100 ns, counted from 1601. From 1601 to 1970 there are 11644473600 seconds;
    // adding 946684800 gives 12591158400, times 10^7 is 125911584000000000, and the half second
    // adds 5000000.
    EXPECT_EQ(File::LastWriteTimeUtc(path), 125911584005000000);
    EXPECT_EQ(File::LastWriteTimeUtc(Temp("missing")), 0);  // 1601-01-01 itself
}

TEST(File, ListingIsDepthFirstWithExtensionFilter) {
    const std::string root = Temp("update");
    for (const char* name :
         {"b.tab", "a.tab", "a.tabx", "note.txt", "sub/c.tab", "sub/deep/d.tab", "sub/deep/e.txt", "z/f.tab"})
        ASSERT_TRUE(File::WriteAllText(root + "/" + name, "x"));

    // The filter compares the whole extension, so "a.tabx" is left out. Names are sorted within
    // each folder even though "b.tab" was written first.
    EXPECT_EQ(File::ListFiles(root, ".tab"),
              (std::vector<std::string>{root + "/a.tab", root + "/b.tab", root + "/sub/c.tab", root + "/sub/deep/d.tab",
                                        root + "/z/f.tab"}));
    EXPECT_EQ(File::ListFiles(root).size(), 8u);
    // The root's own files sort as a.tab, a.tabx, b.tab, note.txt, which puts note.txt at index 3
    // ahead of everything in "sub".
    EXPECT_EQ(File::ListFiles(root)[3], root + "/note.txt");  // own files before sub-folders
    EXPECT_TRUE(File::ListFiles(Temp("missing"), ".tab").empty());

    const auto entries = File::ListEntries(root);
    // Not recursive: four files and the two folders "sub" and "z". Files come first, so index 4 is
    // the first folder.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[4].path, root + "/sub");
    EXPECT_TRUE(entries[4].isFolder);
    EXPECT_FALSE(entries[0].isFolder);
}

TEST(File, TextReaderDecodesAndSplitsLines) {
    const std::string path = Temp("lines.txt");
    ASSERT_TRUE(File::WriteAllText(path, "\xEF\xBB\xBFone\r\ntwo\nthree\rfour"));
    auto reader = TextReader::Open(path, TextEncoding::Gbk);  // the mark wins
    ASSERT_TRUE(reader);
    // The three reads cover the three line endings in turn: CR LF, LF alone and CR alone. CR LF
    // must count as one ending, or an empty line would appear before "two".
    EXPECT_EQ(reader->ReadLine(), "one");
    EXPECT_EQ(reader->ReadLine(), "two");
    EXPECT_EQ(reader->ReadLine(), "three");
    // ReadToEnd continues where the last ReadLine stopped. After it the end is reported as
    // nullopt, not as an empty string.
    EXPECT_EQ(reader->ReadToEnd(), "four");
    EXPECT_EQ(reader->ReadLine(), std::nullopt);

    const Bytes gbk = {0xCC, 0xE1, 0xCA, 0xBE, '\n'};
    ASSERT_TRUE(File::WriteAllBytes(path, gbk));
    // Without a byte-order mark the encoding passed in is used, both for reading the whole file
    // and for reading by line.
    EXPECT_EQ(File::ReadAllText(path, TextEncoding::Gbk).value, "提示\n");
    EXPECT_EQ(TextReader::Open(path, TextEncoding::Gbk)->ReadLine(), "提示");
    EXPECT_EQ(TextReader::Open(Temp("missing")), nullptr);
    EXPECT_TRUE(File::ReadAllText(Temp("missing")).notFound);
}

TEST(File, TextWriterWritesUtf8) {
    const std::string path = Temp("out.txt");
    ASSERT_TRUE(File::WriteAllText(path, "previous, longer content"));
    auto writer = TextWriter::Open(path);
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->WriteLine("提示"));
    EXPECT_TRUE(writer->Write(std::string(70000, 'x')));  // more than one buffer
    EXPECT_TRUE(writer->Close());
    EXPECT_EQ(ReadText(path), "提示\n" + std::string(70000, 'x'));  // no byte-order mark
    // Unlike WriteAllText, opening a writer does not create missing folders.
    EXPECT_FALSE(TextWriter::Open(Temp("no/folder/out.txt")));
}

// The order of calls matters: a derived path follows its base folder until its own setter is
// called, and from then on the explicit value is returned.
TEST(Paths, SettableFoldersWithDefaults) {
    const std::string root = testing::TempDir().string();
    // Backslashes turn into forward slashes and the trailing separator is dropped, so joined paths
    // get no double slash.
    Paths::SetDataPath(root + "\\package\\");
    EXPECT_EQ(Paths::DataPath(), root + "/package");
    EXPECT_EQ(Paths::StreamingAssetsPath(), root + "/package/streamingassets");

    ASSERT_TRUE(File::WriteAllText(root + "/game.pkg", "zip"));
    Paths::SetDataPath(root + "/game.pkg");  // a package file: its folder holds the bundles
    EXPECT_EQ(Paths::StreamingAssetsPath(), root + "/streamingassets");
    Paths::SetStreamingAssetsPath(root + "/bundles/");
    EXPECT_EQ(Paths::StreamingAssetsPath(), root + "/bundles");

    Paths::SetPersistentPath(root + "/data");
    // No update path has been set yet, so it is the persistent path plus "/update".
    EXPECT_EQ(Paths::UpdatePath(), root + "/data/update");
    ASSERT_TRUE(Paths::CreateFolders());
    EXPECT_TRUE(File::FolderExists(root + "/data/update"));
    Paths::SetUpdatePath(root + "/elsewhere");
    EXPECT_EQ(Paths::UpdatePath(), root + "/elsewhere");
}

}  // namespace
}  // namespace engine
