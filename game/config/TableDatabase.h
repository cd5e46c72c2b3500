#pragma once
// The table loader: tab-separated table files into `Table`s of records, cached by path.
//
// A table "battle/gun/gunList" is the file "tables/battle/gun/gunList.tab". Lines end with
// CR LF (a last line without it is not read); "#" lines are comments; the first other
// line is the header, whose cells name the record class's public fields (after dropping a
// leading "sz_" or "js_", else "b_", then a trailing "__s"). Column 0 is the key. Every
// text and array cell of every table but the language table goes through `G::R` on its
// way in. A cell that cannot be read is logged with its table, row and column and left at
// the record's default; the rest of the table loads.
//
// Raw files arrive through the file source (TableSource below): tests and tools read a
// folder, the game wires its resource reader (update folder first, then the package).
//
//   std::shared_ptr<Table> t = TableDatabase::Load(GunDeploy::StaticType(), "battle/gun/gunList", true);
//   TableT<GunDeploy> guns = TableDatabase::Load<GunDeploy>("battle/gun/gunList");

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/TypeInfo.h"
#include "engine/script/Hotfix.h"
#include "game/config/Table.h"

template <class T>
class TableT;

// Where table texts come from. The reader gets a resource path ("tables/x/y.tab") and
// gives the decoded text (a UTF-8 file begins with its byte-order mark, UTF-16LE with
// FF FE, anything else is GBK; the mark is dropped), or nullopt when there is no reader
// result at all. A missing file gives the empty text, as the resource reader does.
class TableSource {
public:
    using Reader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

    static void SetReader(Reader reader);
    static void ResetReader();
    static bool HasReader();
    static std::optional<std::string> Read(const std::string& resourcePath);

    // A reader over a folder (resource paths below it); a missing file gives "".
    static Reader Folder(std::string root);
    // The text of raw table bytes (the byte-order rule above).
    static std::string Decode(std::string_view bytes);
};

// Splits a table text into lines (each ended by CR LF; a last piece without it is not a
// line) and lines into TAB-separated cells (empty ones kept), without copying.
class TableTokenizer {
public:
    explicit TableTokenizer(std::string_view text) : text_(text) {}
    bool NextLine(std::string_view& line) {
        NO_HOTFIX;
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        for (const char* p = begin; p < end;) {
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
            if (!cr || cr + 1 >= end) break;
            if (cr[1] == '\n') {
                line = std::string_view(begin, static_cast<size_t>(cr - begin));
                pos_ = static_cast<size_t>(cr + 2 - text_.data());
                ++number_;
                return true;
            }
            p = cr + 1;
        }
        pos_ = text_.size();
        return false;
    }
    // 1-based number of the line NextLine gave last.
    int32_t LineNumber() const { return number_; }

    // f(cell) for each cell in order; stops early when f returns false.
    template <class F>
    static void ForEachCell(std::string_view line, F&& f) {
        NO_HOTFIX;
        const char* p = line.data();
        const char* end = p + line.size();
        while (true) {
            const char* tab = static_cast<const char*>(std::memchr(p, '\t', static_cast<size_t>(end - p)));
            if (!tab) {
                f(std::string_view(p, static_cast<size_t>(end - p)));
                return;
            }
            if (!f(std::string_view(p, static_cast<size_t>(tab - p)))) return;
            p = tab + 1;
        }
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int32_t number_ = 0;
};

class TableDatabase {
public:
    // One header column: the field it binds (or none) and its JSON-object marks.
    struct FieldInfoEx {
        const engine::FieldInfo* filedinfo = nullptr;
        std::string name;  // the normalised column name
        int32_t TypeAttrCount = 0;
        int32_t FieldAttrCount = 0;
    };

    // Where a developer table override comes from.
    enum class HotTableSource : uint8_t {
        Local,   // a file on the developer's own machine or device
        Signed,  // a download whose publisher signature was verified
    };

    static constexpr char fieldDilimiter = '\t';
    static constexpr int32_t mainKey = 0;
    static constexpr std::string_view tablesPath = "tables/";
    static constexpr std::string_view tableExtension = ".tab";
    static constexpr std::string_view LanguageTable = "ui/language/Language";
    // The field mark of a vector column that the tables declare as a list, not an array:
    // its cells are not localised (only text and array cells are).
    //   r.Field("bossId", &MissionNewMonsterDeploy::bossId).FieldAttribute(TableDatabase::ListColumn);
    static constexpr const char* ListColumn = "ListColumn";

    // The cached table, else loads it; null when it cannot be read.
    static std::shared_ptr<Table> Load(const engine::TypeInfo& type, const std::string& tableName, bool mainThread);
    // Load(T) wrapped in a typed view; logs "配置表不存在:" + path when there is none.
    template <class T>
    static TableT<T> Load(const std::string& tableName);

    // Parses a whole table text (the cache is not touched); null when it has no header,
    // an empty line before the header, or a key column that binds to no field. An empty
    // md5 is computed from the text.
    static std::shared_ptr<Table> LoadByString(const engine::TypeInfo& type, std::string_view reader,
                                               const std::string& tableName, const std::string& md5);
    // Assigns one cell text to the column's field of a record; false (with the reason)
    // when the text does not fit. JSON-marked and JSON-value fields read the text as JSON.
    static bool SetField(void* section, const FieldInfoEx& fieldInfoex, std::string_view valueStr, bool mainThread,
                         std::string* reason = nullptr);
    // MD5 of the text's UTF-8 bytes, 32 upper-case hex digits.
    static std::string CalcMD5CRC(std::string_view input);

    static void UnLoad(const std::string& tableName);
    // Empties the cache: every table reads its file again on next use.
    static void UnLoadAll();
    // Re-parses cached tables whose override text has changed.
    static void ReLoadFromMemory();
    // Drops the mark, comments and empty lines; writes each kept cell followed by TAB and
    // each line followed by CR LF; with remove__s, the columns whose names end in "__s".
    static std::string RemoveComment(std::string_view txtTab, bool remove__s);
    // valueStr when its first character that is not Unicode white space is splitCh1's
    // first, else wrapped.
    static std::string trimSpace(std::string_view valueStr, std::string_view splitCh1, std::string_view splitCh2);
    // The normalised column name ("sz_name" -> "name", "Desc__s" -> "Desc").
    static std::string NormaliseName(std::string_view header);
    // "tables_" + path with "/" as "_" + ".tab".
    static std::string FlatName(std::string_view tableName);

    // Developer table overrides, by flattened file name. Accepted only in development
    // builds (`Dbg::isDebugBuild`) and only from a local file or a signed download; the
    // loader reads them only in development builds.
    static bool AddHotTable(const std::string& fileName, std::string text, HotTableSource source);
    // A downloaded table file: accepted when `signatureText` is the publisher's detached
    // signature over its bytes for this application version; then decoded and cleaned by
    // RemoveComment (remove__s false) before it is kept.
    static bool AddSignedHotTable(const std::string& fileName, std::string_view bytes, std::string_view signatureText,
                                  std::string_view appVersion);
    static std::map<std::string, std::string> hotTableDownload();
    static void ClearHotTables();

    // Whether a table of that path is cached.
    static bool IsCached(const std::string& tableName);
};

#include "game/config/TableT.h"

template <class T>
TableT<T> TableDatabase::Load(const std::string& tableName) {
    NO_HOTFIX;
    std::shared_ptr<Table> t = Load(T::StaticType(), tableName, true);
    if (!t) {
        engine::Log::Error("配置表不存在:" + tableName);
        return TableT<T>();
    }
    return TableT<T>(std::move(t));
}
