// Paths, bundle names, the stored-file scrambler and the local storage.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/script/HotfixSlots.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/FileUtility.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcesUtility.h"
#include "game/storage/LocalStorage.h"

namespace {

// Checks the chain that stored data passes through: PathUtility derives folders and bundle names,
// FileUtility scrambles bytes behind a short header, and LocalStorage serialises values and keeps
// them as such scrambled files. ResourcesUtility's type, size, hash and delete helpers are covered
// at the end. The folder paths are global state, so a test that touches the disk first points them
// at the temporary directory. Several cases tell apart results that look alike, such as empty,
// missing and damaged data.
engine::Bytes B(std::initializer_list<int> v) {
    engine::Bytes b;
    for (int x : v) b.push_back(static_cast<uint8_t>(x));
    return b;
}

std::string Root() { return engine::testing::TempDir().string(); }

// Init derives PathUtility's folders from the engine paths, so it has to come after all the
// setters. With the update path empty, the update folder ends up below the persistent one.
void UseTempFolders() {
    engine::Paths::SetDataPath(Root() + "/package");
    engine::Paths::SetPersistentPath(Root() + "/persistent");
    engine::Paths::SetStreamingAssetsPath(Root() + "/streamingassets");
    engine::Paths::SetUpdatePath("");
    PathUtility::Init();
}

}  // namespace

// Bundle names are lower case, ignore a leading Assets/resourcex and treat both kinds of slash
// alike. Some paths map to a fixed shared bundle, some keep their file name, and the rest drop it
// so that a whole folder shares one bundle.
TEST(PathUtility, BundleNames) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"launcher/launcher.corvex", "launcher_launcher_corvex.assetbundle"},
        {"Assets/resourcex/Missions/M1.corvex", "missions_m1_corvex.assetbundle"},
        {"videos/Intro.mp4", "videos_intro_mp4.assetbundle"},
        {"shaders/Standard.shader", "shaders.assetbundle"},
        {"x/all.shadervariants", "shaders.assetbundle"},
        {"camera/CameraRig.prefab", "camera.assetbundle"},
        {"fx/effects/boom.prefab", "effect.assetbundle"},  // the first entry in table order wins
        {"ui/prefabsx/commonPanel/a.prefab", "common.assetbundle"},
        {"Audios/Gun/shot.wav", "audios_gun.assetbundle"},
        {"ui/prefabsx/battle3DUI/xMonsterHudAim.prefab", "ui_prefabsx_battle3dui_.assetbundle"},
        {"ui/icons/a.png", "ui_icons_.assetbundle"},
        {"Assets/resourcex/ui/icons/a.png", "ui_icons_.assetbundle"},
        {"atlas/Icon/Icon.spriteatlas", "atlas_icon_.assetbundle"},  // every occurrence of the file name goes
        {"a.png", ".assetbundle"},
        {"ui\\icons\\b.png", "ui_icons_.assetbundle"},
    };
    // For example, "ui/icons/a.png" loses "a.png", the remaining "ui/icons/" becomes "ui_icons_",
    // and the extension follows. A file with no folder therefore leaves only ".assetbundle".
    for (const Case& c : cases) EXPECT_EQ(PathUtility::GetAbName(c.path), c.name) << c.path;
}

// A name is the same on every call, a long one is logged on every call, and a script
// patch on a step of the naming is followed while it is installed.
TEST(PathUtility, BundleNamesRepeatAndFollowPatchesOnTheirSteps) {
    const std::string path = "ui/icons/a.png";
    EXPECT_EQ(PathUtility::GetAbName(path), "ui_icons_.assetbundle");
    EXPECT_EQ(PathUtility::GetAbName(path), "ui_icons_.assetbundle");
    // 120 letters and the underscore exceed the limit of 100. The name is still returned whole;
    // the length is only reported.
    const std::string deep = std::string(120, 'd') + "/x.png";
    for (int call = 0; call < 2; ++call) {
        // Each call gets its own capture, so the second one has to log by itself. Reusing a
        // remembered name without repeating the report would fail here.
        engine::LogCapture log;
        EXPECT_EQ(PathUtility::GetAbName(deep), std::string(120, 'd') + "_.assetbundle");
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "the assetbundle name is too long")) << call;
    }
    // This path has already been named above, so the patch must win over any earlier result.
    ASSERT_TRUE(hp::InstallPatch("PathUtility.GetUniquePath",
                                 [](hp::Call& call) { call.SetResult(std::string("patched.assetbundle")); }));
    EXPECT_EQ(PathUtility::GetAbName(path), "patched.assetbundle");
    // A null handler removes the patch. Left installed, it would change the names that later tests
    // see.
    hp::InstallPatch("PathUtility.GetUniquePath", nullptr);
    EXPECT_EQ(PathUtility::GetAbName(path), "ui_icons_.assetbundle");
}

TEST(PathUtility, FlatNamesAndFolders) {
    // GetUniquePath alone keeps the file name and the letter case. Slashes, dots and spaces become
    // underscores, so "Tables/My Table.tab" gives "Tables_My_Table_tab".
    EXPECT_EQ(PathUtility::GetUniquePath("configs/version.cfg"), "configs_version_cfg.assetbundle");
    EXPECT_EQ(PathUtility::GetUniquePath("Tables/My Table.tab"), "Tables_My_Table_tab.assetbundle");
    EXPECT_EQ(PathUtility::GetUniquePathByProjectPath("Assets/resourcex/a/b.tab"), "a_b_tab.assetbundle");
    EXPECT_FALSE(PathUtility::CheckCustomPath(std::nullopt));
    EXPECT_FALSE(PathUtility::CheckCustomPath("ui/icons/a.png"));
    EXPECT_EQ(PathUtility::GetAssetNamePath("a/b.prefab"), "Assets/resourcex/a/b.prefab");
    // The manifest is looked up by its bare name, so it gets no folder prefix.
    EXPECT_EQ(PathUtility::GetAssetNamePath(PathUtility::ManifestAssetName), PathUtility::ManifestAssetName);

    engine::LogCapture log;
    const std::string longName(120, 'a');
    // The result true means that the name is too long, not that it passed.
    EXPECT_TRUE(PathUtility::CheckAbNameLength(longName));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the assetbundle name is too long bigger than 100"));
}

// Joining an empty folder with "/update" would give a path at the root of the file system. The
// folders stay relative instead.
TEST(PathUtility, UnsetPersistentFolderNeverPointsAtTheRoot) {
    engine::Paths::SetPersistentPath("");
    PathUtility::Init();
    EXPECT_EQ(PathUtility::UpdatePath, "update");
    EXPECT_EQ(PathUtility::StoragePath, "localstorage");
}

TEST(PathUtility, FoldersAndLookupOrder) {
    UseTempFolders();
    EXPECT_EQ(PathUtility::UpdatePath, Root() + "/persistent/update");
    // Init creates the update folder as well as naming it.
    EXPECT_TRUE(engine::File::FolderExists(PathUtility::UpdatePath));
    EXPECT_EQ(PathUtility::StoragePath, Root() + "/persistent/localstorage");
    EXPECT_EQ(PathUtility::ResourcesPath, Root() + "/package/resourcex");
    EXPECT_EQ(PathUtility::ProjectPath, Root());
    EXPECT_EQ(PathUtility::ResourcesPathToProjectPath, "package/resourcex");
    EXPECT_EQ(PathUtility::FullPathToResourcePath(Root() + "/package/resourcex/a/b.png"), "a/b.png");
    // "resourcexy" begins with the same letters as "resourcex" but is another folder. The prefix
    // must end at a folder boundary, otherwise the path comes back unchanged.
    EXPECT_EQ(PathUtility::FullPathToResourcePath(Root() + "/package/resourcexy/b.png"),
              Root() + "/package/resourcexy/b.png");
    EXPECT_EQ(PathUtility::GetResourcesPathToProjectPath("a/b.png"), "package/resourcex/a/b.png");

    // The update folder is looked at first and the packaged one is the fallback. The lookup
    // follows the disk on each call, so the file written below changes the answer without another
    // Init.
    EXPECT_EQ(PathUtility::GetAbPath("x.assetbundle"), Root() + "/streamingassets/x.assetbundle");
    ASSERT_TRUE(engine::File::WriteAllText(PathUtility::UpdatePath + "/x.assetbundle", "new"));
    EXPECT_EQ(PathUtility::GetAbPath("x.assetbundle"), PathUtility::UpdatePath + "/x.assetbundle");
}

TEST(FileUtility, ScrambleRoundTrips) {
    // The inputs include payloads that themselves begin with 50 4B, the two bytes that open a
    // scrambled header, one of them followed by a valid format number. They must come back as data
    // and not be taken for a header.
    const std::vector<engine::Bytes> inputs = {
        {},
        B({1}),
        B({0x50, 0x4B}),
        B({0x50, 0x4B, 0x00, 0x00}),
        B({0x50, 0x4B, 0x05, 1, 2, 3, 4, 5, 6}),
        engine::Bytes(5000, 0xAB),
    };
    for (const engine::Bytes& x : inputs) {
        for (uint8_t format : {3, 4, 5}) {
            engine::Bytes s = FileUtility::CopyFrom(x, format);
            // Format 3 has only the two opening bytes and the format number. Format 4 adds a
            // four-byte checksum, which makes 7, and format 5 has one byte more. The payload keeps
            // its length.
            const size_t h = format == 5 ? 8 : format == 4 ? 7 : 3;
            ASSERT_EQ(s.size(), x.size() + h);
            EXPECT_EQ(s[0], 0x50);
            EXPECT_EQ(s[1], 0x4B);
            EXPECT_EQ(s[2], format);
            EXPECT_EQ(FileUtility::CopyTo(s), x) << "format " << int(format) << " size " << x.size();
        }
    }
    // An unknown format is written as format 3, so it still reads back.
    engine::Bytes odd = FileUtility::CopyFrom(B({7, 8}), 0);
    EXPECT_EQ(odd[2], 3);
    EXPECT_EQ(FileUtility::CopyTo(odd), B({7, 8}));
    // The empty payload's checksum is the start value.
    engine::Bytes empty = FileUtility::CopyFrom({}, 4);
    EXPECT_EQ(empty, B({0x50, 0x4B, 4, 0xE9, 0xC3, 0x17, 0x5A}));
}

TEST(FileUtility, DamagedAndPlainBuffers) {
    const engine::Bytes x = B({10, 20, 30, 40, 50});
    for (uint8_t format : {4, 5}) {
        engine::Bytes s = FileUtility::CopyFrom(x, format);
        // The loop starts behind the header and flips one bit in each payload byte in turn, so a
        // checksum that skipped a position would be caught.
        for (size_t i = format == 5 ? 8 : 7; i < s.size(); ++i) {
            engine::Bytes t = s;
            t[i] ^= 0x01;
            EXPECT_TRUE(FileUtility::CopyTo(t).empty()) << "byte " << i;
        }
    }
    engine::Bytes s3 = FileUtility::CopyFrom(x, 3);
    // Index 4 is the second payload byte, as the header takes indexes 0 to 2. The damage goes
    // through unnoticed, so only the size can be compared.
    s3[4] ^= 1;
    EXPECT_EQ(FileUtility::CopyTo(s3).size(), x.size());  // format 3 has no check

    // Two bytes are too short to hold a format number, so this counts as plain data.
    EXPECT_EQ(FileUtility::CopyTo(B({0x50, 0x4B})), B({0x50, 0x4B}));
    // Here the format number says 5 but the 8-byte header is incomplete, so the buffer is damaged,
    // not plain.
    EXPECT_TRUE(FileUtility::CopyTo(B({0x50, 0x4B, 5, 0, 0})).empty());
    EXPECT_EQ(FileUtility::CopyTo(B({1, 2, 3})), B({1, 2, 3}));
    // Legacy plain data beginning with "PK" but no scrambled format passes through.
    EXPECT_EQ(FileUtility::CopyTo(B({0x50, 0x4B, 0x00, 0x00})), B({0x50, 0x4B, 0x00, 0x00}));
}

TEST(FileUtility, EmptyIsNotDamaged) {
    // TryCopyTo tells an empty payload (engaged, no bytes) from a damaged file (nullopt);
    // CopyTo gives an empty buffer for both.
    engine::Bytes badSum = FileUtility::CopyFrom({}, 5);
    // Byte 3 is the first byte behind the format number and belongs to the checksum.
    badSum[3] ^= 1;
    struct Case {
        const char* name;
        engine::Bytes stored;
        bool damaged;
    } cases[] = {
        {"empty file", {}, false},
        {"bare header 3", FileUtility::CopyFrom({}, 3), false},
        {"bare header 4", FileUtility::CopyFrom({}, 4), false},
        {"bare header 5", FileUtility::CopyFrom({}, 5), false},
        {"header cut short", B({0x50, 0x4B, 4, 0xE9, 0xC3, 0x17}), true},
        {"checksum of an empty payload wrong", badSum, true},
    };
    for (const Case& c : cases) {
        std::optional<engine::Bytes> plain = FileUtility::TryCopyTo(c.stored);
        EXPECT_EQ(!plain, c.damaged) << c.name;
        // The value may be read only when the optional is engaged, which the damaged cases are
        // not.
        if (plain) EXPECT_TRUE(plain->empty()) << c.name;
        EXPECT_TRUE(FileUtility::CopyTo(c.stored).empty()) << c.name;
    }
    const engine::Bytes x = B({1, 2, 3});
    EXPECT_EQ(FileUtility::TryCopyTo(FileUtility::CopyFrom(x, 5)), x);
    // Bytes without the header are plain data and come back unchanged, which is not an error.
    EXPECT_EQ(FileUtility::TryCopyTo(x), x);
}

TEST(FileUtility, FilesAndTexts) {
    UseTempFolders();
    const std::string dir = Root() + "/files";
    // A missing folder gives an empty list instead of an error.
    EXPECT_TRUE(FileUtility::GetFileList(dir + "/missing", ".txt").empty());
    ASSERT_TRUE(engine::File::WriteAllText(dir + "/b/z.txt", "z"));
    ASSERT_TRUE(engine::File::WriteAllText(dir + "/a.txt", "a"));
    ASSERT_TRUE(engine::File::WriteAllText(dir + "/a.tab", "x"));
    // The search goes into subfolders, filters by extension and returns full paths in sorted
    // order, although "b/z.txt" was written first.
    EXPECT_EQ(FileUtility::GetFileList(dir, ".txt"), (std::vector<std::string>{dir + "/a.txt", dir + "/b/z.txt"}));

    ASSERT_TRUE(engine::File::WriteAllText(dir + "/empty", ""));
    EXPECT_EQ(FileUtility::GetTextFromFile(dir + "/empty"), "");
    // A missing file reads the same as an empty one, so a caller cannot tell them apart from this
    // result.
    EXPECT_EQ(FileUtility::GetTextFromFile(dir + "/none"), "");
    const std::string bomText =
        "\xEF\xBB\xBF"
        "中文";
    ASSERT_TRUE(engine::File::WriteAllBytes(dir + "/s", FileUtility::CopyFrom(engine::AsBytes(bomText), 5)));
    // The byte order mark is removed after unscrambling, so it does not reach the caller.
    EXPECT_EQ(FileUtility::GetTextFromFile(dir + "/s"), "中文");
    {
        // An empty scrambled text reads as the empty text without a warning; a damaged one is logged.
        ASSERT_TRUE(engine::File::WriteAllBytes(dir + "/e", FileUtility::CopyFrom({}, 5)));
        engine::Bytes damaged = FileUtility::CopyFrom(engine::AsBytes(bomText), 5);
        damaged.back() ^= 1;
        ASSERT_TRUE(engine::File::WriteAllBytes(dir + "/d", damaged));
        engine::LogCapture log;
        // The empty file must be read first: both reads share one capture, and the damaged one
        // adds the very word whose absence is checked.
        EXPECT_EQ(FileUtility::GetTextFromFile(dir + "/e"), "");
        EXPECT_FALSE(log.Contains("damaged"));
        EXPECT_EQ(FileUtility::GetTextFromFile(dir + "/d"), "");
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "damaged stored file " + dir + "/d"));
    }
    // Unlike GetTextFromFile, the byte reader throws when the file is missing.
    EXPECT_THROW(FileUtility::ReadAllBytes(dir + "/none"), std::runtime_error);
    // This is the MD5 of "abc" in lower-case hex.
    EXPECT_EQ(FileUtility::ComputeHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(LocalStorage, RecordsRoundTripScrambled) {
    UseTempFolders();
    ASSERT_TRUE(LocalStorage::Write("online", int32_t(120)));
    EXPECT_EQ(LocalStorage::Read<int32_t>("online"), 120);
    ASSERT_TRUE(LocalStorage::Write("device_id", std::string("abc-中")));
    EXPECT_EQ(LocalStorage::Read<std::string>("device_id"), "abc-中");
    ASSERT_TRUE(LocalStorage::Write("LAST_SERVER", std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(LocalStorage::Read<std::vector<std::string>>("LAST_SERVER"), (std::vector<std::string>{"a", "b"}));

    // The file on disk is scrambled, and no temporary file is left behind.
    engine::IoResult<engine::Bytes> raw = engine::File::ReadAllBytes(LocalStorage::GetKeyPath("online"));
    ASSERT_TRUE(raw.Ok());
    // The 8-byte header of format 5 comes before the four bytes of the int32.
    ASSERT_EQ(raw.value.size(), 8u + 4u);
    EXPECT_EQ(raw.value[2], 5);
    EXPECT_FALSE(engine::File::Exists(LocalStorage::GetKeyPath("online") + ".tmpfile"));

    // Read gives the type's default for a missing record, so a stored 0 looks the same. TryRead
    // tells the two apart.
    EXPECT_EQ(LocalStorage::Read<int32_t>("missing"), 0);
    EXPECT_FALSE(LocalStorage::TryRead<std::string>("missing"));
    // Writing null deletes the record instead of storing an empty one.
    ASSERT_TRUE(LocalStorage::Write("online", nullptr));
    EXPECT_FALSE(engine::File::Exists(LocalStorage::GetKeyPath("online")));
}

TEST(LocalStorage, ValuesBeginningWithPkReadBack) {
    UseTempFolders();
    // 19280 = 0x4B50: stored as 50 4B 00 00, which used to pass the scrambler unscrambled.
    for (int32_t v : {19280, 19280 + 65536, 19280 + 3 * 65536}) {
        ASSERT_TRUE(LocalStorage::Write("today_online", v));
        EXPECT_EQ(LocalStorage::Read<int32_t>("today_online"), v);
    }
    // A text whose UTF-8 length is 19280 has the count 50 4B.
    const std::string text(19280, 'x');
    ASSERT_TRUE(LocalStorage::Write("DATA_PLAYER_01", text));
    EXPECT_EQ(LocalStorage::Read<std::string>("DATA_PLAYER_01"), text);
    // Texts longer than 65,535 bytes read back whole.
    const std::string longText(70000, 'y');
    ASSERT_TRUE(LocalStorage::Write("DATA_EQUIP_02", longText));
    // A count cut to two bytes would be 70000 - 65536 = 4464 and would return only the start of
    // the text.
    EXPECT_EQ(LocalStorage::Read<std::string>("DATA_EQUIP_02"), longText);
}

TEST(LocalStorage, DamagedAndLegacyFiles) {
    UseTempFolders();
    ASSERT_TRUE(LocalStorage::Write("online", int32_t(77)));
    // The record and its last good generation both damaged: nothing is left to restore.
    for (const std::string& path : {LocalStorage::GetKeyPath("online"), LocalStorage::GetLastGoodPath("online")}) {
        engine::IoResult<engine::Bytes> raw = engine::File::ReadAllBytes(path);
        ASSERT_TRUE(raw.Ok()) << path;
        // The last byte belongs to the payload, so the header stays valid and the checksum has to
        // find the change.
        raw.value.back() ^= 0x40;
        ASSERT_TRUE(engine::File::WriteAllBytes(path, raw.value));
    }
    engine::LogCapture log;
    EXPECT_FALSE(LocalStorage::TryRead<int32_t>("online"));
    EXPECT_TRUE(log.Contains("online"));

    EXPECT_TRUE(log.Contains("damaged file"));
    EXPECT_FALSE(LocalStorage::ReadPlain("online"));

    // A record written before scrambling (plain serializer bytes) still reads.
    ASSERT_TRUE(engine::File::WriteAllBytes(LocalStorage::GetKeyPath("legacy"), B({0x50, 0x4B, 0, 0})));
    // The third byte, 0, is no scrambled format, so the bytes pass through as they are. Read low
    // byte first, 50 4B 00 00 is 0x4B50, or 19280.
    EXPECT_EQ(LocalStorage::Read<int32_t>("legacy"), 19280);
}

TEST(LocalStorage, EmptyRecordsAreNotDamaged) {
    UseTempFolders();
    // An empty record, scrambled (a bare header) or an empty file: no bytes, not damaged,
    // and no value of any type in it.
    ASSERT_TRUE(LocalStorage::WriteBytes("scrambled", {}));
    // This file is written around LocalStorage so that it really has no bytes, whereas WriteBytes
    // leaves a header on disk.
    ASSERT_TRUE(engine::File::WriteAllBytes(LocalStorage::GetKeyPath("plain"), {}));
    for (const char* key : {"scrambled", "plain"}) {
        engine::LogCapture log;
        std::optional<engine::Bytes> plain = LocalStorage::ReadPlain(key);
        // An engaged optional with no bytes means an empty record; nullopt would mean a missing or
        // damaged one.
        ASSERT_TRUE(plain) << key;
        EXPECT_TRUE(plain->empty()) << key;
        EXPECT_FALSE(LocalStorage::TryRead<int32_t>(key)) << key;
        EXPECT_EQ(LocalStorage::Read<int32_t>(key), 0) << key;
        EXPECT_FALSE(LocalStorage::TryRead<std::string>(key)) << key;
        EXPECT_TRUE(log.Contains("empty record")) << key;
        EXPECT_FALSE(log.Contains("damaged")) << key;
    }
    // The empty text is a two-byte count and reads back as itself.
    ASSERT_TRUE(LocalStorage::Write("text", std::string()));
    // The comparison holds only for an engaged optional, so it also shows that an empty text
    // differs from an empty record.
    EXPECT_EQ(LocalStorage::TryRead<std::string>("text"), std::string());
}

TEST(ResourcesUtility, TypesByExtension) {
    using T = ResourceType;
    // The extension is matched without regard to case.
    EXPECT_EQ(ResourcesUtility::GetResourceTypeByPath("ui/a.PNG"), T::texture);
    EXPECT_EQ(ResourcesUtility::GetResourceTypeByPath("a/b.tab"), T::table);
    EXPECT_EQ(ResourcesUtility::GetResourceTypeByPath("a/b.xyz"), T::unknow);
    // Only the last part of the path is searched for an extension, so the dot in "a.b" does not
    // count.
    EXPECT_EQ(ResourcesUtility::GetResourceTypeByPath("a.b/folder"), T::folder);
    EXPECT_EQ(ResourcesUtility::GetResourceTypeByPath(std::nullopt), T::unknow);
    EXPECT_EQ(ResourcesUtility::GetResourceTypeByPath("m/M1.corvex"), T::scene);
    EXPECT_EQ(ResourcesUtility::GetResourceTypeByPath("atlas/I/I.spriteatlas"), T::spriteatlas);
    EXPECT_EQ(ResourcesUtility::TypeOfResource("a/b.fbx"), ResourcesUtility::AssetClass::Template);
    EXPECT_EQ(ResourcesUtility::TypeOfResource("a/b.tab"), ResourcesUtility::AssetClass::Any);
}

TEST(ResourcesUtility, HumanReadableFilesize) {
    struct Case {
        double size;
        const char* text;
    } cases[] = {{0, "0B"},     {1000, "1000B"},  {1023, "1023B"},
                 {1024, "1KB"}, {1536, "2KB"},    {2560, "2KB"},
                 {3584, "4KB"}, {1048576, "1MB"}, {5.5 * 1024 * 1024 * 1024, "6GB"}};
    for (const Case& c : cases) EXPECT_EQ(ResourcesUtility::HumanReadableFilesize(c.size), c.text) << c.size;
}

TEST(ResourcesUtility, FileHelpers) {
    UseTempFolders();
    const std::string f = Root() + "/w/deep/file.bin";
    // WriteFile creates the missing folders "w" and "deep" on the way.
    ResourcesUtility::WriteFile(f, engine::AsBytes("abc"));
    EXPECT_EQ(ResourcesUtility::GetResourceSize(f), 3);
    EXPECT_EQ(ResourcesUtility::ComputeHash(f), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ResourcesUtility::ComputeStrHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THROW(ResourcesUtility::ComputeHash(f + ".none"), std::runtime_error);
    // For a missing resource this variant returns an empty text, while ComputeHash throws.
    EXPECT_EQ(ResourcesUtility::ComputeResourceHash("none.png"), "");
    {
        engine::LogCapture log;
        ResourcesUtility::SafeDel(f);
        EXPECT_TRUE(log.Contains("remove " + f));
        EXPECT_FALSE(engine::File::Exists(f));
    }
    // A folder cannot be deleted as a file: logged, not raised.
    engine::LogCapture log;
    // The folder "w" still contains "deep", even though the file itself is gone.
    EXPECT_NO_THROW(ResourcesUtility::SafeDel(Root() + "/w"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot del " + Root() + "/w"));
}
