// Checks that everything the content names exists: reads content/ as the game does (the
// tables through the game's table text rules, templates and scenes as JSON) and reports
// every reference that resolves to nothing, with its file and line:
//   - a resource path named by a table cell, a template, a scene or a code-side constant
//     (the view registry, the sprite atlases by name, and the paths listed in
//     tables/system/codeRefs.tab) that no file holds (navigation data counts when a scene
//     bakes it);
//   - a row id one table gives another (the rules below) that the other table lacks;
//   - a sprite name that its atlas lacks;
//   - a sound id that the sound table lacks;
//   - a sprite whose atlas texture is missing (neither the atlas's "image" nor its art
//     sources under art/<atlas>/) or has no pixels at its rect, a texture whose size
//     differs from its atlas, two sprites of one atlas with identical pixels, an atlas
//     wider or taller than 2048, and atlases whose textures together take more than the
//     packer's budget as RGBA;
//   - a table that is not UTF-8 with a byte-order mark and CR LF line ends;
//   - with --images: an image of a template that names no sprite and carries no
//     flat-colour mark ("flatColour":true).
//
//   content-check [--images] [content root]     (default: the bundled content)
//
// Exit status: 0 when nothing dangles, 1 when anything does (each finding on stdout as
// "file:line: ..."), 2 on a usage error.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/Usage.h"
#include "engine/assets/AtlasArt.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/text/File.h"
#include "game/boot/ResourcePacking.h"
#include "game/config/TableDatabase.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"

#ifndef CONTENT_DIR
// The build can define this macro to say where the bundled content lies. Without it, the default
// is a folder named "content", looked up from the current directory. main uses it when no root
// argument is given.
#define CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Usage =
    "usage: content-check [--images] [content root]\n"
    "  reports every resource path, row id, sprite and sound id the content names that\n"
    "  resolves to nothing, sprites without pixels and tables not in the game's text\n"
    "  format (status 1 when any is found); the root defaults to the bundled content\n"
    "  --images  also refuses template images with no sprite and no flat-colour mark\n";

// Compared with the size an atlas declares, for width and height separately. A side of exactly
// 2048 passes and 2049 is reported.
constexpr int MaxAtlasSide = 2048;

// A table as the game reads it: the header's column names and the data lines.
struct TableText {
    // Kept with the "tables/" prefix and the ".tab" ending because findings print it. The key in
    // tables_ is the same path without them.
    std::string file;  // relative to the root
    std::vector<std::string> header;
    struct Row {
        // Taken from the tokenizer rather than counted from rows, because skipped blank and "#"
        // lines would otherwise shift the line shown in a finding.
        int line = 0;
        // Owned copies, since the decoded text they were cut from is gone once the table is
        // loaded. A row may have fewer cells than the header, so check the size before indexing
        // with a column number.
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;

    // Gives the index of the first header cell that equals the name exactly, case included, or -1.
    // Callers must test for a negative result before they cast it to size_t, or it would become a
    // huge index.
    int Column(std::string_view name) const {
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return static_cast<int>(i);
        return -1;
    }
    // Compares cells as text, not as numbers, so "7" does not match "07". Rows too short to have
    // the column are passed over. Each call walks the rows from the top.
    bool HasKey(const std::string& key, int column = 0) const {
        for (const Row& r : rows)
            if (column < static_cast<int>(r.cells.size()) && r.cells[static_cast<size_t>(column)] == key) return true;
        return false;
    }
};

// How a cell names rows of another table.
enum class Ids {
    Scalar,      // "12": one id; 0 means none
    All,         // "[1,2]" or "1,2": every number
    FirstOfEach  // "[[1,100],[2,50]]": the first number of each inner list
};

// One foreign-key check: the ids that IdsOf takes from `column` of `table` must each be found in
// the key column of `target`. Table names are keys of tables_, so they carry neither "tables/" nor
// ".tab". A misspelt table or column name shows up as a finding, because CheckRowRules reports
// both.
struct RowRule {
    const char* table;
    const char* column;
    const char* target;
    const char* targetColumn;  // the key column of the target ("" = its first column)
    Ids ids;
};

// The row references between tables that the game follows.
constexpr RowRule kRowRules[] = {
    {"ui/street/streetMission", "taskId", "ui/street/streetTaskPool", "", Ids::Scalar},
    {"ui/street/streetMission", "OpenId", "ui/street/streetMission", "", Ids::Scalar},
    {"ui/street/streetMission", "missions", "battle/mission/mission", "", Ids::FirstOfEach},
    {"ui/street/streetList", "heroId", "battle/character/character", "", Ids::Scalar},
    {"battle/mission/mission_wave", "mission", "battle/mission/mission", "", Ids::Scalar},
    {"battle/mission/mission_wave", "customBuff", "battle/rougelikeBuff/poolConf", "", Ids::All},
    {"battle/mission/pvp/pvp_monster", "mission", "battle/mission/mission", "", Ids::Scalar},
    {"battle/mission/pvp/pvp_monster", "monsterId", "battle/monster/monster", "", Ids::All},
    {"battle/mission/endless/endless_monster", "monsterId", "battle/monster/monster", "", Ids::All},
    {"battle/rougelikeBuff/poolConf", "buffId", "battle/buff/buff", "", Ids::Scalar},
    {"battle/rougelikeBuff/missionPool", "id", "battle/mission/mission", "", Ids::Scalar},
    {"battle/rougelikeBuff/missionPool", "poolId", "battle/rougelikeBuff/poolConf", "poolId", Ids::Scalar},
    {"battle/luckyInfo/lucky_tryWeapon", "Mission", "battle/mission/mission", "", Ids::Scalar},
    {"battle/luckyInfo/lucky_trySkill", "Mission", "battle/mission/mission", "", Ids::Scalar},
    {"battle/luckyInfo/lucky_ad", "id", "battle/mission/mission", "", Ids::Scalar},
    {"battle/gun/gunList", "BulletId", "battle/bullet/bullet", "", Ids::Scalar},
    {"battle/gun/gunList", "MuzzleId", "battle/gun/gun_muzzle", "", Ids::Scalar},
    {"battle/gun/gunList", "CartridgeId", "battle/gun/gunCartridge", "", Ids::Scalar},
    {"battle/gun/gunList", "RecoilId", "battle/gun/gunRecoil", "", Ids::Scalar},
    {"battle/gun/gunList", "SoundId", "battle/sound/gun/gun_sound", "", Ids::Scalar},
    {"battle/character/character", "HeroViewGunId", "battle/gun/gunList", "", Ids::Scalar},
    {"battle/buff/buff", "MasterId", "battle/buff/buffMaster", "", Ids::Scalar},
    {"battle/buff/buffMaster", "soundId", "battle/sound/sound", "", Ids::Scalar},
    {"battle/sound/gun/gun_sound", "fire_sound", "battle/sound/sound", "", Ids::All},
    {"battle/sound/creature/creature_sound", "hit", "battle/sound/sound", "", Ids::All},
    {"battle/sound/creature/creature_sound", "dead", "battle/sound/sound", "", Ids::All},
    {"battle/sound/effect/effect", "soundId", "battle/sound/sound", "", Ids::All},
};

// Cells that name a sprite of an atlas.
struct SpriteRule {
    const char* table;
    const char* column;
    const char* atlas;
};

// Cells that name a sprite of the atlas another cell of the row names.
struct SpriteByColumnRule {
    const char* table;
    const char* atlasColumn;
    const char* spriteColumn;
};

// The atlas cell holds a bare atlas name such as "Shop", which AtlasPath turns into a path. If
// either cell of a row is empty, that row is not checked.
constexpr SpriteByColumnRule kSpriteByColumnRules[] = {
    {"ui/guide/guide", "imagePath", "headicon"},
    {"battle/luckyInfo/lucky_event", "imagePath_0", "icon"},
    {"battle/luckyInfo/lucky_event", "imagePath_a", "head_a"},
    {"battle/luckyInfo/lucky_event", "imagePath_b", "head_b"},
};

// For these columns the atlas is fixed and the cell holds just the sprite name. Such a name has no
// slash, so the path scan of CheckTableCells cannot see it and it needs a rule of its own.
constexpr SpriteRule kSpriteRules[] = {
    {"ui/box/box", "Icon", "Shop"},
    {"ui/box/box", "IconBg", "Shop"},
    {"ui/recharge/recharge_timing_box", "Icon", "TimingBox"},
    {"ui/street/streetMission", "Icon", "BattleMonster"},
    {"battle/buff/buff", "Icon", "IconBuff"},
};

// Run first gathers (file list, tables, baked navigation paths) and then checks. The checks share
// that state and report through Find, while references_ counts what was looked up. Paths end in
// CheckPath and sprites in CheckSprite, whichever file named them, so the wording and the counting
// stay the same. Nothing is cleared between runs, so use one object for one Run.
class Checker {
public:
    Checker(fs::path root, bool images) : root_(std::move(root)), images_(images) {}

    // Returns the process exit status: 2 when the root is no folder, 1 when at least one finding
    // remains after duplicates are dropped, and 0 otherwise.
    int Run() {
        if (!fs::is_directory(root_)) {
            std::fprintf(stderr, "content-check: %s is not a folder\n", root_.string().c_str());
            return 2;
        }
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root_)) {
            if (!e.is_regular_file()) continue;
            // Stored relative to the root and with forward slashes on every platform, because
            // content names its files that way and Resolves compares the strings exactly.
            files_.insert(fs::relative(e.path(), root_).generic_string());
        }
        // The top-level folders found here become the words that may begin a path. A new content
        // folder is therefore picked up without a change to the code. "tables" is left out, so
        // text beginning with "tables/" is not taken for a resource path.
        for (const fs::directory_entry& e : fs::directory_iterator(root_))
            if (e.is_directory() && e.path().filename() != "tables") roots_.push_back(e.path().filename().string());
        std::sort(roots_.begin(), roots_.end());
        std::string alternatives;
        for (const std::string& r : roots_) alternatives += (alternatives.empty() ? "" : "|") + r;
        // Group 1 is the start of the text or a character that cannot belong to a path, which
        // keeps a folder name in the middle of a longer path from matching. Group 2 is the path
        // itself. Its last character must be a letter, digit or underscore, so with a folder
        // "atlas" the text "see atlas/a.png." yields "atlas/a.png" without the full stop.
        pathPattern_ = std::regex("(^|[^A-Za-z0-9_./])((" + alternatives + ")/[A-Za-z0-9_./-]*[A-Za-z0-9_])");

        // The order matters. The tables must be loaded before the checks that look rows up, and
        // ReadJsonFiles must run before the path checks after it, because it fills baked_, which
        // Resolves consults. A table cell naming navigation data would otherwise be reported.
        LoadTables();
        ReadJsonFiles();
        CheckTableCells();
        CheckRowRules();
        CheckSprites();
        CheckSpritesByColumn();
        CheckCodeSide();
        CheckCodeRefs();
        CheckAtlases();

        std::sort(findings_.begin(), findings_.end());
        findings_.erase(std::unique(findings_.begin(), findings_.end()), findings_.end());
        for (const std::string& f : findings_) std::printf("%s\n", f.c_str());
        // The dangling count is taken after repeats are dropped, while references_ counts each
        // lookup. A bad path used twice on one line by the same column adds two references but one
        // finding.
        std::printf("content-check: %zu files, %zu tables, %zu references, %zu dangling\n", files_.size(),
                    tables_.size(), references_, findings_.size());
        return findings_.empty() ? 0 : 1;
    }

private:
    void Find(const std::string& file, int line, const std::string& what) {
        findings_.push_back(file + ":" + std::to_string(line) + ": " + what);
    }

    // Whether a resource path names something the package will hold.
    bool Resolves(std::string path) const {
        // The prefix is 17 characters long, so "Assets/resourcex/atlas/a.png" is looked up as
        // "atlas/a.png". The path is taken by value so that it can be cut here while the finding
        // still shows it as written.
        if (path.starts_with("Assets/resourcex/")) path.erase(0, 17);
        return files_.count(path) > 0 || baked_.count(path) > 0;
    }

    // Looks up one path already known to be a reference. `by` says who names it and opens the
    // message. Call this directly when the whole string is a path; ScanText is for text that may
    // hold several paths or none.
    void CheckPath(const std::string& file, int line, const std::string& path, const std::string& by) {
        ++references_;
        if (Resolves(path)) return;
        // A path such as "view/Main" gets a different message, since the likely mistake there is
        // the absent ending and not an absent file.
        const bool bare = fs::path(path).extension().empty();
        Find(file, line,
             by + " names " + path +
                 (bare ? ", a path without a file extension, which no file is" : ", which no file holds"));
    }

    // Handles cells and fields that mix paths with other text. With a folder "atlas",
    // "atlas/a.png,atlas/b.png" gives two separate checks, because the comma ends the first match
    // and opens the second.
    void ScanText(const std::string& file, int line, const std::string& text, const std::string& by) {
        for (std::sregex_iterator it(text.begin(), text.end(), pathPattern_), end; it != end; ++it)
            CheckPath(file, line, (*it)[2].str(), by);
    }

    // Fills tables_ from the files under tables/ and checks the raw form of each on the way. A
    // file that cannot be read is left out, so later checks treat that table as absent.
    void LoadTables() {
        for (const std::string& f : files_) {
            if (!f.starts_with("tables/") || !f.ends_with(".tab")) continue;
            std::optional<std::string> bytes = ReadFile(f);
            if (!bytes) continue;
            // Runs on the raw bytes, before decoding, because the byte-order mark and the exact
            // line ends are what it looks at.
            CheckTableText(f, *bytes);
            const std::string text = TableSource::Decode(*bytes);
            TableText t;
            t.file = f;
            TableTokenizer lines(text);
            std::string_view line;
            while (lines.NextLine(line)) {
                // Blank lines and "#" lines are neither header nor data. The first line that
                // remains is the header, and those after it are rows.
                if (line.empty() || line.starts_with("#")) continue;
                std::vector<std::string> cells;
                TableTokenizer::ForEachCell(line, [&](std::string_view c) {
                    cells.emplace_back(c);
                    return true;
                });
                if (t.header.empty()) {
                    t.header = std::move(cells);
                    // If the mark is still on the text, it would stick to the first column's name,
                    // and Column would then not find that column.
                    if (!t.header.empty() && t.header[0].starts_with("\xEF\xBB\xBF")) t.header[0].erase(0, 3);
                } else {
                    t.rows.push_back({lines.LineNumber(), std::move(cells)});
                }
            }
            // Cuts the 7 characters of "tables/" and the 4 of ".tab": "tables/ui/box/box.tab" has
            // 21 characters, and the 10 left are "ui/box/box". The rule tables use this form of
            // the name.
            const std::string name = f.substr(7, f.size() - 7 - 4);
            tables_[name] = std::move(t);
        }
    }

    // Tables are UTF-8 with a byte-order mark, every line ended by CR LF.
    void CheckTableText(const std::string& file, const std::string& bytes) {
        if (!bytes.starts_with("\xEF\xBB\xBF")) Find(file, 1, "is not UTF-8 with a byte-order mark");
        int line = 1;
        for (size_t i = 0; i < bytes.size(); ++i) {
            // A line feed needs a carriage return before it, and a carriage return needs a line
            // feed after it. The tests on the first and last byte keep the look at the neighbour
            // inside the string and count a missing neighbour as a wrong ending.
            const bool lf = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
            const bool cr = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
            if (lf || cr) {
                Find(file, line, "the line does not end with CR LF");
                // Stops at the first bad line, so a file saved with plain LF gives one finding and
                // not one per line.
                return;
            }
            if (bytes[i] == '\n') ++line;
        }
    }

    // Reads a file named relative to the root as raw bytes, with nullopt for a failed read. An
    // empty file is not a failure; it gives an empty string.
    std::optional<std::string> ReadFile(const std::string& relative) const {
        engine::IoResult<engine::Bytes> r = engine::File::ReadAllBytes((root_ / relative).string());
        if (!r.Ok()) return std::nullopt;
        return std::string(r.value.begin(), r.value.end());
    }

    static int LineOf(const std::string& text, const std::string& needle) {
        const size_t at = text.find(needle);
        if (at == std::string::npos) return 1;
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }

    // Templates, scenes and animation controllers: every string value that is a path.
    void ReadJsonFiles() {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const std::string& f : files_) {
            const std::string ext = fs::path(f).extension().string();
            if (ext != ".prefab" && ext != ".corvex" && ext != ".controller" && ext != ".overridecontroller") continue;
            std::optional<std::string> text = ReadFile(f);
            if (text) texts.emplace_back(f, std::move(*text));
        }
        std::vector<std::pair<std::string, nlohmann::json>> docs;
        for (auto& [file, text] : texts) {
            // With these arguments the parser does not throw on bad input but returns a discarded
            // value, so one broken file becomes a finding and the others are still read.
            nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
            if (doc.is_discarded()) {
                Find(file, 1, "is not JSON the game can read");
                continue;
            }
            // A scene bakes its navigation data when the package is made.
            if (doc.contains("settings") && doc["settings"].contains("navigation")) {
                const nlohmann::json& out = doc["settings"]["navigation"]["output"];
                // The output path counts as existing although no file holds it yet. The paths of
                // all scenes are collected in this loop before the next loop checks a single
                // string, so it does not matter which file names the data and which scene bakes
                // it.
                if (out.is_string()) baked_.insert(out.get<std::string>());
            }
            docs.emplace_back(file, std::move(doc));
        }
        for (size_t i = 0; i < docs.size(); ++i) {
            const std::string& file = docs[i].first;
            const std::string& text = texts[i].second;
            if (file.ends_with(".prefab") && docs[i].second.contains("root"))
                CheckImages(file, text, docs[i].second["root"], "");
            // An explicit stack replaces recursion, so deep nesting does not use up the call
            // stack. It holds pointers into the document, which stay valid because the walk does
            // not change it.
            std::vector<const nlohmann::json*> stack{&docs[i].second};
            while (!stack.empty()) {
                const nlohmann::json* j = stack.back();
                stack.pop_back();
                if (j->is_string()) {
                    const std::string s = j->get<std::string>();
                    // Strings without a slash cannot be paths. A file naming itself is no
                    // reference, and a scene's own navigation output is a product of the scene, so
                    // neither is counted.
                    if (s.find('/') != std::string::npos && s != file && !(file.ends_with(".corvex") && IsNavOutput(s)))
                        ScanText(file, LineOf(text, "\"" + s + "\""), s, "a field");
                } else if (j->is_object()) {
                    // "format" tells the file's kind ("tmpl/1"), not a path.
                    for (auto it = j->begin(); it != j->end(); ++it)
                        if (it.key() != "format") stack.push_back(&it.value());
                } else if (j->is_array()) {
                    for (const nlohmann::json& c : *j) stack.push_back(&c);
                }
            }
        }
    }

    bool IsNavOutput(const std::string& s) const { return baked_.count(s) > 0; }

    // The sprite a template's image names is one of its atlas's; with --images every image
    // names a sprite, or says it is a flat colour by design.
    void CheckImages(const std::string& file, const std::string& text, const nlohmann::json& node,
                     const std::string& parent) {
        if (!node.is_object()) return;
        const std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                                                                                   : "";
        // Builds the node's path from the template's root, such as "Panel/Button", so that a
        // finding can say which of several images it means.
        const std::string where = parent.empty() ? name : parent + "/" + name;
        if (auto c = node.find("components"); c != node.end() && c->is_array())
            for (const nlohmann::json& component : *c) {
                if (!component.is_object() || !component.contains("type")) continue;
                const nlohmann::json& type = component["type"];
                if (type != "Image" && type != "XUI_Image") continue;
                const nlohmann::json fields = component.value("f", nlohmann::json::object());
                // Only an object counts as a sprite reference. A null or absent "sprite" leaves
                // the image without one, which matters under --images.
                const bool sprite = fields.is_object() && fields.contains("sprite") && fields["sprite"].is_object();
                const bool flat = fields.is_object() && fields.value("flatColour", false) == true;
                // dump gives the id as JSON writes it, with quotes if it is a string, so it can be
                // searched for in the raw text. The comma added to the search keeps id 1 from
                // matching id 12.
                const std::string id = component.contains("id") ? component["id"].dump() : "?";
                // compact templates and pretty-printed ones
                const int line = std::max(LineOf(text, "\"id\":" + id + ","), LineOf(text, "\"id\": " + id + ","));
                if (sprite) {
                    const nlohmann::json& ref = fields["sprite"];
                    auto text_of = [&ref](const char* key) {
                        return ref.contains(key) && ref[key].is_string() ? ref[key].get<std::string>() : std::string();
                    };
                    const std::string asset = text_of("asset"), sub = text_of("sub");
                    // Starts after the 6 characters of "atlas/". In "atlas/Shop/Shop.spriteatlas"
                    // the next slash is at 10, so the atlas name is the 4 characters from 6 on:
                    // "Shop". An empty sub name still has its atlas checked.
                    const size_t slash = asset.find('/', 6);
                    if (asset.starts_with("atlas/") && asset.ends_with(".spriteatlas") && slash != std::string::npos)
                        CheckSprite(file, line, asset.substr(6, slash - 6), sub, "the image of " + where);
                }
                if (sprite || flat || !images_) continue;
                Find(file, line,
                     "the image of " + where + " (component " + id + ") names no sprite and has no flat-colour mark");
            }
        if (auto c = node.find("children"); c != node.end() && c->is_array())
            for (const nlohmann::json& child : *c) CheckImages(file, text, child, where);
    }

    // Every atlas's texture: there, of the atlas's size, with pixels at every sprite's
    // rect and no two sprites alike; together within the packer's budget.
    void CheckAtlases() {
        int64_t rgba = 0;
        std::string largest;
        int64_t largestBytes = 0;
        for (const std::string& f : files_) {
            if (!f.starts_with("atlas/") || !f.ends_with(".spriteatlas")) continue;
            std::optional<std::string> text = ReadFile(f);
            if (!text) continue;
            std::string error;
            auto atlas = engine::SpriteAtlas::Read(*text, f, error);
            if (!atlas) {
                Find(f, 1, "is not an atlas the game can read: " + error);
                continue;
            }
            const int textureLine = LineOf(*text, "\"texture\"");
            int width = 0, height = 0;
            if (!engine::AtlasTextureSize(*atlas, width, height)) {
                Find(f, textureLine, "names no texture \"size\"");
                continue;
            }
            if (width > MaxAtlasSide || height > MaxAtlasSide)
                Find(f, textureLine,
                     fmt::format("a {}x{} texture, larger than {} on a side", width, height, MaxAtlasSide));
            // Four bytes per pixel, from the size the atlas declares: 2048x2048 takes 16777216
            // bytes, or 16 MB. Widening the first factor makes the whole product 64-bit. The sum
            // is taken before the texture is loaded, so an atlas without its texture still counts
            // towards the budget.
            const int64_t bytes = int64_t{width} * height * 4;
            rgba += bytes;
            if (bytes > largestBytes) {
                largestBytes = bytes;
                // The budget is exceeded by the atlases together and not by one file, so the
                // finding is placed on the largest, where shrinking gains the most.
                largest = f;
            }
            auto spriteLine = [&](const std::string& sprite) { return LineOf(*text, "\"name\":\"" + sprite + "\""); };
            // Filled while the atlas is drawn from its art. It stays empty when the atlas's image
            // file exists, and the hint about a missing .svg is then not given.
            std::vector<std::string> missing;
            std::shared_ptr<engine::Texture> texture = AtlasTexture(*atlas, f, missing);
            if (!texture || !texture->HasPixels()) {
                const std::string why = atlas->TexturePath().empty()
                                            ? "its atlas names no texture \"image\""
                                            : "its atlas's texture " + atlas->TexturePath() + " is missing";
                // Without pixels there is nothing to compare, so the cause is reported once for
                // each sprite, at that sprite's line, and the pixel checks are skipped.
                for (const auto& sprite : atlas->Sprites())
                    Find(f, spriteLine(sprite->Name()), "the sprite " + sprite->Name() + ": " + why);
                continue;
            }
            if (texture->Width() != width || texture->Height() != height)
                Find(f, textureLine,
                     fmt::format("the texture {} is {}x{}, the atlas says {}x{}", atlas->TexturePath(),
                                 texture->Width(), texture->Height(), width, height));
            std::map<uint64_t, std::string> byPixels;
            for (const auto& sprite : atlas->Sprites()) {
                const std::string& name = sprite->Name();
                const engine::Rect& r = sprite->GetRect();
                const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
                const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
                // Must come before the pixel loops, which read each pixel of the rect and rely on
                // it lying within the texture. It uses the size of the real texture, which can
                // differ from the one the atlas declares.
                if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > texture->Width() || y0 + h > texture->Height()) {
                    Find(f, spriteLine(name), "the sprite " + name + " has a rect outside its texture");
                    continue;
                }
                bool drawn = false;
                // Width and height go into the starting value, so that a 2x8 and a 4x4 sprite of
                // one flat colour, with the same 16 pixels in a row, are not taken for copies of
                // each other.
                uint64_t hash = 1469598103934665603ull ^ (uint64_t(w) << 32 | uint64_t(h));
                for (int y = y0; y < y0 + h; ++y)
                    for (int x = x0; x < x0 + w; ++x) {
                        const engine::Color32 c = texture->GetPixel(x, y);
                        // One pixel with any opacity is enough to count as drawn. The hash below
                        // still takes in all four channels, so colours hidden under zero alpha
                        // also make two sprites differ.
                        drawn = drawn || c.a != 0;
                        for (uint8_t v : {c.r, c.g, c.b, c.a}) hash = (hash ^ v) * 1099511628211ull;
                    }
                if (!drawn) {
                    const bool unsourced = std::find(missing.begin(), missing.end(), name) != missing.end();
                    Find(f, spriteLine(name),
                         "the sprite " + name + " has no pixels at its rect" +
                             (unsourced ? " (art/" + atlas->Name() + "/" + name + ".svg is missing)" : ""));
                    // An empty sprite stays out of byPixels; two empty sprites of one size could
                    // otherwise be reported a second time as identical.
                    continue;
                }
                // emplace keeps the entry already there, so a third copy is reported against the
                // first sprite and not against the second.
                auto [it, fresh] = byPixels.emplace(hash, name);
                if (!fresh)
                    Find(f, spriteLine(name), "the sprites " + it->second + " and " + name + " have identical pixels");
            }
        }
        if (rgba > ResourcePacking::TextureBudget)
            Find(largest, 1,
                 fmt::format("the atlases' textures take {:.1f} MB as RGBA, more than {} MB",
                             static_cast<double>(rgba) / (1 << 20), ResourcePacking::TextureBudget >> 20));
    }

    // The texture the package will hold: the file the atlas names, else drawn from its art.
    std::shared_ptr<engine::Texture> AtlasTexture(const engine::SpriteAtlas& atlas, const std::string& file,
                                                  std::vector<std::string>& missing) {
        const std::string& image = atlas.TexturePath();
        // Null means there are no pixels to check. The caller then reports the sprites, so a plain
        // absence needs no finding here; only art that fails to draw or a texture that fails to
        // read adds one with its error.
        if (image.empty()) return nullptr;
        std::string error;
        engine::Bytes png;
        // A file that exists wins over the art. The art folder art/<atlas name> is used only when
        // the named image is not among the files.
        if (files_.count(image)) {
            std::optional<std::string> bytes = ReadFile(image);
            if (bytes) png.assign(bytes->begin(), bytes->end());
        } else {
            const std::string art = (root_ / "art" / atlas.Name()).string();
            if (!fs::is_directory(art)) return nullptr;
            if (!engine::DrawAtlasArt(atlas, art, png, missing, error)) {
                Find(file, 1, "its art does not draw: " + error);
                return nullptr;
            }
        }
        auto texture = engine::Texture::Read(engine::ByteView(png.data(), png.size()), error);
        if (!texture) Find(file, 1, "its texture " + image + " does not read: " + error);
        return texture;
    }

    void CheckTableCells() {
        for (const auto& [name, t] : tables_) {
            // Its target cells can be paths too, so scanning it here as well would count those
            // references twice and report them under two wordings.
            if (name == "system/codeRefs") continue;  // read by CheckCodeRefs, kind by kind
            for (const TableText::Row& r : t.rows)
                for (size_t c = 0; c < r.cells.size(); ++c) {
                    // Cells beyond the end of the header have no column name, but they are still
                    // scanned.
                    const std::string by = c < t.header.size() ? "column " + t.header[c] : "a cell";
                    ScanText(t.file, r.line, r.cells[c], by);
                }
        }
    }

    // Splits a cell into the ids it names, as text and in order, repeats included. Zeros are
    // dropped in all modes because 0 stands for no reference. An empty cell gives no ids.
    static std::vector<std::string> IdsOf(const std::string& cell, Ids mode) {
        std::vector<std::string> ids;
        if (mode == Ids::Scalar) {
            // The whole cell is the id, with no parsing, so a cell such as "1,2" in a Scalar
            // column is looked up as one row named "1,2" and reported if there is none.
            if (!cell.empty() && cell != "0") ids.push_back(cell);
            return ids;
        }
        int depth = 0;
        bool first = true;
        std::string number;
        // Ends the number being collected. A number that is skipped, a 0 included, still uses up
        // the "first" place: in FirstOfEach mode "[0,5]" gives nothing, not 5.
        auto flush = [&] {
            if (!number.empty() && (mode == Ids::All || first) && number != "0") ids.push_back(number);
            if (!number.empty()) first = false;
            number.clear();
        };
        for (char ch : cell) {
            if ((ch >= '0' && ch <= '9') || ch == '-') {
                number += ch;
                continue;
            }
            flush();
            // Each opening bracket starts a new list. For "[[1,100],[2,50]]" in FirstOfEach mode,
            // 1 is kept, 100 comes second and is dropped, the next bracket sets `first` again, 2
            // is kept and 50 dropped, which gives 1 and 2.
            if (ch == '[') {
                ++depth;
                first = true;
            } else if (ch == ']') {
                --depth;
            }
        }
        // A number that runs to the end of the cell has no separator after it, so without this
        // call "1,2" would lose its 2.
        flush();
        (void)depth;
        return ids;
    }

    void CheckRowRules() {
        for (const RowRule& rule : kRowRules) {
            auto from = tables_.find(rule.table);
            auto to = tables_.find(rule.target);
            if (from == tables_.end()) {
                Find("tables/" + std::string(rule.table) + ".tab", 1, "the table is missing");
                continue;
            }
            const int column = from->second.Column(rule.column);
            if (column < 0) {
                Find(from->second.file, 1, "has no column " + std::string(rule.column));
                continue;
            }
            for (const TableText::Row& r : from->second.rows) {
                // A row that ends before this column names nothing, as with an empty cell.
                if (column >= static_cast<int>(r.cells.size())) continue;
                for (const std::string& id : IdsOf(r.cells[static_cast<size_t>(column)], rule.ids)) {
                    ++references_;
                    if (to == tables_.end()) {
                        Find(from->second.file, r.line,
                             "column " + std::string(rule.column) + " names the table " + rule.target +
                                 ", which is missing");
                        // Leaves the loop over this cell's ids, since the others would fail for
                        // the same reason. The next row is still looked at, so a missing target
                        // gives one finding for each row that names an id.
                        break;
                    }
                    // An empty targetColumn means the first column. If a named key column does not
                    // exist, the index is negative and each id is reported as having no row.
                    const int key = *rule.targetColumn ? to->second.Column(rule.targetColumn) : 0;
                    if (key < 0 || !to->second.HasKey(id, key))
                        Find(from->second.file, r.line,
                             "column " + std::string(rule.column) + " names row " + id + " of " + rule.target +
                                 ", which has none");
                }
            }
        }
    }

    // The sprite names of an atlas (none when the atlas is missing).
    const std::set<std::string>* Sprites(const std::string& atlas) {
        auto it = sprites_.find(atlas);
        if (it != sprites_.end()) return it->second ? &*it->second : nullptr;
        // Creates the entry before the file is read. If the read fails, the empty optional stays
        // behind, and later calls return null without trying the file again.
        std::optional<std::set<std::string>>& slot = sprites_[atlas];
        std::optional<std::string> text = ReadFile(AtlasPath(atlas));
        if (!text) return nullptr;
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        std::set<std::string> names;
        if (!doc.is_discarded() && doc.contains("sprites"))
            for (const nlohmann::json& s : doc["sprites"])
                if (s.contains("name") && s["name"].is_string()) names.insert(s["name"].get<std::string>());
        // A file that is there but is not JSON, or has no "sprites", gives an empty set and not
        // null. Its sprites are then reported as lacking, not the atlas as absent.
        slot = std::move(names);
        return &*slot;
    }

    static std::string AtlasPath(const std::string& atlas) { return "atlas/" + atlas + "/" + atlas + ".spriteatlas"; }

    // The shared end of the sprite checks for templates, tables and code. An empty sprite name
    // asks only that the atlas exists.
    void CheckSprite(const std::string& file, int line, const std::string& atlas, const std::string& sprite,
                     const std::string& by) {
        ++references_;
        const std::set<std::string>* names = Sprites(atlas);
        if (!names) {
            Find(file, line, by + " names a sprite of the atlas " + atlas + ", which no file holds");
        } else if (!sprite.empty() && !names->count(sprite)) {
            Find(file, line, by + " names the sprite " + sprite + ", which the atlas " + atlas + " lacks");
        }
    }

    void CheckSprites() {
        for (const SpriteRule& rule : kSpriteRules) {
            auto t = tables_.find(rule.table);
            // A missing table or column is passed over here without a finding, unlike in
            // CheckRowRules.
            if (t == tables_.end()) continue;
            const int column = t->second.Column(rule.column);
            if (column < 0) continue;
            for (const TableText::Row& r : t->second.rows) {
                if (column >= static_cast<int>(r.cells.size()) || r.cells[static_cast<size_t>(column)].empty())
                    continue;
                CheckSprite(t->second.file, r.line, rule.atlas, r.cells[static_cast<size_t>(column)],
                            "column " + std::string(rule.column));
            }
        }
    }

    void CheckSpritesByColumn() {
        for (const SpriteByColumnRule& rule : kSpriteByColumnRules) {
            auto t = tables_.find(rule.table);
            if (t == tables_.end()) continue;
            const int atlas = t->second.Column(rule.atlasColumn), sprite = t->second.Column(rule.spriteColumn);
            if (atlas < 0 || sprite < 0) continue;
            for (const TableText::Row& r : t->second.rows) {
                const size_t a = static_cast<size_t>(atlas), s = static_cast<size_t>(sprite);
                if (a >= r.cells.size() || s >= r.cells.size() || r.cells[a].empty() || r.cells[s].empty()) continue;
                CheckSprite(t->second.file, r.line, r.cells[a], r.cells[s], "column " + std::string(rule.spriteColumn));
            }
        }
    }

    // The code-side constants this program links: the view registry and the atlases by name.
    void CheckCodeSide() {
        XUI_List::RegisterUI();
        for (const auto& [type, info] : XUI_Manager::RegisteredUi)
            CheckPath("game/ui/framework/XUI_List.cpp", 1, info.ViewPath, "the view " + info.TypeName);
        // Walks the enum from 0 until a value has no name, so no count is kept here. The named
        // values must therefore be without gaps: those after a nameless one would not be checked.
        for (int32_t i = 0;; ++i) {
            const std::string_view name = XUI_Utility::ImagePathName(static_cast<EImagePath>(i));
            if (name.empty()) break;
            CheckPath("game/ui/framework/XUI_Utility.cpp", 1, AtlasPath(std::string(name)), "the atlas list");
        }
    }

    // tables/system/codeRefs.tab: what code names and this program cannot see.
    //   kind "resource": target is a resource path;
    //   kind "row": target is a table, key a row id of it;
    //   kind "sprite": target is an atlas name, key a sprite of it.
    void CheckCodeRefs() {
        auto it = tables_.find("system/codeRefs");
        if (it == tables_.end()) {
            Find("tables/system/codeRefs.tab", 1, "the list of code-side references is missing");
            return;
        }
        const TableText& t = it->second;
        const int kind = t.Column("kind"), target = t.Column("target"), key = t.Column("key");
        if (kind < 0 || target < 0 || key < 0) {
            Find(t.file, 1, "needs the columns kind, target and key");
            return;
        }
        for (const TableText::Row& r : t.rows) {
            auto cell = [&](int c) {
                // A row that ends early gives empty cells. A short "sprite" row thus checks just
                // its atlas, and a row without a kind is reported as unknown.
                return c < static_cast<int>(r.cells.size()) ? r.cells[static_cast<size_t>(c)] : "";
            };
            const std::string k = cell(kind), what = cell(target), id = cell(key);
            if (k == "resource") {
                CheckPath(t.file, r.line, what, "code");
            } else if (k == "row") {
                ++references_;
                auto table = tables_.find(what);
                if (table == tables_.end()) Find(t.file, r.line, "code names the table " + what + ", which is missing");
                else if (!table->second.HasKey(id))
                    Find(t.file, r.line, "code names row " + id + " of " + what + ", which has none");
            } else if (k == "sprite") {
                CheckSprite(t.file, r.line, what, id, "code");
            } else {
                Find(t.file, r.line, "unknown kind " + k);
            }
        }
    }

    fs::path root_;
    bool images_ = false;
    std::set<std::string> files_;
    // Navigation outputs that scenes declare. Kept apart from files_ so that the file count
    // printed at the end covers only real files.
    std::set<std::string> baked_;
    std::vector<std::string> roots_;
    std::regex pathPattern_;
    std::map<std::string, TableText> tables_;
    // An entry with an empty optional means "tried and not readable", while no entry means "not
    // tried yet".
    std::map<std::string, std::optional<std::set<std::string>>> sprites_;
    std::vector<std::string> findings_;
    size_t references_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    std::string root = CONTENT_DIR;
    bool images = false, rooted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--images") {
            images = true;
            continue;
        }
        // One root at most: a second positional argument is refused like an unknown option. The
        // options may stand before or after the root, since the loop treats each argument by
        // itself.
        if (a.starts_with("-") || rooted)
            return apps::UsageError(Usage, "content-check: unknown argument " + std::string(a));
        root = a;
        rooted = true;
    }
    return Checker(root, images).Run();
}
