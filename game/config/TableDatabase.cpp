/*
 * Reads text tables into Table objects and keeps them in one cache shared by the whole process.
 * Load tries the cache, then a hot text in debug builds, then the reader set in TableSource;
 * LoadByString maps header cells to fields and fills one record per line through SetField, and
 * Store publishes the result. A reader has to be set before the first Load that needs one. The
 * cache mutex is held for short copies and swaps, not while text is read or parsed, and tables
 * that are replaced or unloaded are retired rather than freed.
 */
#include "game/config/TableDatabase.h"

#include <exception>

#include "engine/core/JsonBinding.h"
#include "engine/script/Hotfix.h"
#include "engine/script/PatchSigning.h"
#include "engine/text/Encoding.h"
#include "engine/text/File.h"
#include "engine/text/Hash.h"
#include "game/config/Formatter.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"

namespace {

using engine::FieldKind;

// The mutex guards the other members and is not recursive, so a function here that takes it must
// not be called while it is held.
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Table>> tables;
    // Tables dropped from the cache: records handed out earlier (and the grouping caches
    // built from them) stay valid for the rest of the run.
    std::vector<std::shared_ptr<Table>> retired;
    std::map<std::string, std::string> hot;
    TableSource::Reader reader;
};

Cache& TheCache() {
    static Cache c;
    return c;
}

std::shared_ptr<Table> Cached(const std::string& name) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    auto it = c.tables.find(name);
    return it == c.tables.end() ? nullptr : it->second;
}

void Store(const std::string& name, std::shared_ptr<Table> table) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // A new name gets an empty slot, so only a replaced table is retired. Two threads that load
    // the same name at once both build it; the later Store wins and the earlier table stays alive
    // in retired.
    auto& slot = c.tables[name];
    if (slot) c.retired.push_back(std::move(slot));
    slot = std::move(table);
}

template <class F>
void ForEachCell(std::string_view line, F&& f) {
    TableTokenizer::ForEachCell(line, std::forward<F>(f));
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    ForEachCell(line, [&](std::string_view c) {
        cells.push_back(c);
        return true;
    });
    return cells;
}

// The search moves past each inserted text, so to may contain from without being replaced again.
// An empty from is not allowed, as find would match it without end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    size_t p = 0;
    while ((p = s.find(from, p)) != std::string::npos) {
        s.replace(p, from.size(), to);
        p += to.size();
    }
}

bool IsArrayKind(FieldKind k) { return k == FieldKind::Array || k == FieldKind::List || k == FieldKind::ByteArray; }

// The range test leans on the order of FieldKind: a kind placed between Vector2 and DateTime
// counts as a record and gets braces in SetField.
bool IsRecordKind(FieldKind k) {
    return k == FieldKind::Class || k == FieldKind::Pointer || k == FieldKind::Dictionary ||
           (k >= FieldKind::Vector2 && k <= FieldKind::DateTime);
}

std::string FieldText(const engine::FieldInfo& f) { return std::string(f.type->name) + " " + f.name; }

}  // namespace

// ---- TableSource ----

void TableSource::SetReader(Reader reader) {
    HOTFIX_STATIC(TableSource, SetReader, reader);
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.reader = std::move(reader);
}

void TableSource::ResetReader() {
    HOTFIX_STATIC(TableSource, ResetReader);
    SetReader(nullptr);
}

bool TableSource::HasReader() {
    HOTFIX_STATIC(TableSource, HasReader);
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return static_cast<bool>(c.reader);
}

std::optional<std::string> TableSource::Read(const std::string& resourcePath) {
    HOTFIX_STATIC(TableSource, Read, resourcePath);
    Reader r;
    {
        Cache& c = TheCache();
        std::lock_guard lock(c.mutex);
        // The reader is copied out and called after the lock is gone, so a slow read blocks no
        // other thread and a reader may itself use the cache.
        r = c.reader;
    }
    if (!r) return std::nullopt;
    return r(resourcePath);
}

TableSource::Reader TableSource::Folder(std::string root) {
    HOTFIX_STATIC(TableSource, Folder, root);
    // The lambda owns root, because the reader can be stored and called long after Folder has
    // returned.
    return [root = std::move(root)](const std::string& resourcePath) -> std::optional<std::string> {
        auto bytes = engine::File::ReadAllBytes(root + "/" + resourcePath);
        // An unreadable file gives an empty text, not nullopt, so Load goes on to LoadByString,
        // which finds no header and returns null.
        if (!bytes) return std::string();
        return Decode(engine::AsText(bytes.value));
    };
}

std::string TableSource::Decode(std::string_view bytes) {
    HOTFIX_STATIC(TableSource, Decode, bytes);
    return engine::DecodeResourceText(engine::AsBytes(bytes));
}

// ---- TableDatabase ----

std::string TableDatabase::NormaliseName(std::string_view header) {
    HOTFIX_STATIC(TableDatabase, NormaliseName, header);
    // At most one prefix goes, then the suffix: "sz_title__s" gives "title", "b_AdBuy" gives
    // "AdBuy" and "id" stays as it is.
    if (header.starts_with("sz_") || header.starts_with("js_")) header.remove_prefix(3);
    else if (header.starts_with("b_")) header.remove_prefix(2);
    if (header.ends_with("__s")) header.remove_suffix(3);
    return std::string(header);
}

std::string TableDatabase::FlatName(std::string_view tableName) {
    HOTFIX_STATIC(TableDatabase, FlatName, tableName);
    std::string flat = std::string(tablesPath) + std::string(tableName);
    // Flattening runs one way, as "a/b" and "a_b" give the same name; ReLoadFromMemory therefore
    // flattens each cached path and compares. The extension is added afterwards.
    for (char& ch : flat)
        if (ch == '/') ch = '_';
    return flat + std::string(tableExtension);
}

// A failed load is not cached, so the next call tries again. Standard exceptions from the reader
// or the parser end here as a logged null.
std::shared_ptr<Table> TableDatabase::Load(const engine::TypeInfo& type, const std::string& tableName,
                                           bool mainThread) {
    HOTFIX_STATIC(TableDatabase, Load, type, tableName, mainThread);
    if (auto cached = Cached(tableName)) return cached;
    std::string resourcePath = std::string(tablesPath) + tableName + std::string(tableExtension);
    try {
        std::string flat = FlatName(tableName);
        std::optional<std::string> text;
        if (Dbg::isDebugBuild) {
            Cache& c = TheCache();
            std::lock_guard lock(c.mutex);
            auto it = c.hot.find(flat);
            if (it != c.hot.end()) text = it->second;
        }
        if (text) Dbg::Log("got tab from hotTableDownload " + flat);
        else text = TableSource::Read(resourcePath);
        if (!text) {
            Dbg::LogError("GetTextResource failed:" + resourcePath);
            return nullptr;
        }
        std::shared_ptr<Table> table = LoadByString(type, *text, tableName, "");
        if (table) Store(tableName, table);
        return table;
    } catch (const std::exception& e) {
        Dbg::LogError("GetTextResource Exception failed: " + tableName + " error: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<Table> TableDatabase::LoadByString(const engine::TypeInfo& type, std::string_view reader,
                                                   const std::string& tableName, const std::string& md5) {
    HOTFIX_STATIC(TableDatabase, LoadByString, type, reader, tableName, md5);
    TableTokenizer lines(reader);
    std::string_view header;
    bool found = false;
    // Only # lines may stand before the header. The first other line ends the search, so a blank
    // line there means no table.
    while (lines.NextLine(header)) {
        if (header.starts_with("#")) continue;
        found = !header.empty();
        break;
    }
    if (!found) {
        // A table saved with LF-only line ends has no line at all by the CR LF rule: say so.
        if (reader.find('\n') != std::string_view::npos && reader.find("\r\n") == std::string_view::npos)
            Dbg::LogError(tableName + ": lines end in LF alone; table lines end in CR LF");
        return nullptr;
    }

    // An unknown or non-public column keeps its entry with a null filedinfo, so that columns[i]
    // goes on matching cell i of each row.
    std::vector<FieldInfoEx> columns;
    ForEachCell(header, [&](std::string_view cell) {
        FieldInfoEx col;
        col.name = NormaliseName(cell);
        const engine::FieldInfo* f = type.FindField(col.name);
        if (f && f->IsPublic()) {
            col.filedinfo = f;
            // Either mark sends the cell to the JSON reader in SetField and lowers a failure from
            // an error to a plain log.
            col.FieldAttrCount = f->HasJsonObjectMark() ? 1 : 0;
            col.TypeAttrCount = (f->Kind() == FieldKind::Class && f->type->classType().HasJsonObjectMark()) ? 1 : 0;
        }
        columns.push_back(std::move(col));
        return true;
    });
    if (columns.size() <= static_cast<size_t>(mainKey)) return nullptr;
    const FieldInfoEx& keyColumn = columns[mainKey];
    if (!keyColumn.filedinfo) {
        Dbg::LogError(tableName + " mainkey 不存在!!!");
        return nullptr;
    }
    // Rows are created through type and owned as Conditionable, so a class outside that base, or
    // one that cannot be created, is refused before a row is read.
    if (!type.IsA(Conditionable::StaticType()) || !type.CanCreate()) {
        Dbg::LogError("配置表记录类型不可用: " + type.FullName() + " table:" + tableName);
        return nullptr;
    }

    const bool localise = tableName != LanguageTable;
    auto table = std::make_shared<Table>();
    std::string_view line;
    std::string cellText;
    while (lines.NextLine(line)) {
        if (line.empty() || line.starts_with("#")) continue;
        if (line.front() == fieldDilimiter) continue;  // empty key cell
        std::unique_ptr<Conditionable> record(type.CreateAs<Conditionable>());
        // Fields are reached from the start of the record's own type.
        void* self = const_cast<void*>(engine::JsonObjectStart(type, Conditionable::StaticType(), record.get()));
        size_t column = 0;
        ForEachCell(line, [&](std::string_view cell) {
            // Cells beyond the header are ignored; a line that is too short leaves the remaining
            // fields at their defaults.
            if (column >= columns.size()) return false;
            const FieldInfoEx& col = columns[column++];
            if (cell.empty() || !col.filedinfo) return true;
            cellText.assign(cell);
            // A cell cannot hold a real tab or line break, as these split the table, so its text
            // writes them as a backslash and a letter.
            ReplaceAll(cellText, "\\n", "\n");
            ReplaceAll(cellText, "\\t", "\t");
            FieldKind k = col.filedinfo->Kind();
            const bool textCell = k == FieldKind::String ||
                                  (IsArrayKind(k) && !col.filedinfo->HasAttribute(ListColumn));
            if (localise && textCell) {
                std::string localised = G::R(cellText);
                if (!localised.empty()) cellText = std::move(localised);
            }
            std::string reason;
            // A cell that fails to convert is logged and the row goes on, so one bad cell costs
            // neither the row nor the table.
            if (!SetField(self, col, cellText, true, &reason)) {
                // The counter was advanced before the cell was read, hence the minus one: a
                // failure in the third cell has column 3 and is logged as 2.
                std::string where = " (table " + tableName + ", row " + std::to_string(lines.LineNumber()) +
                                    ", column " + std::to_string(column - 1) + " " + col.name + ": " + reason + ")";
                if (col.FieldAttrCount + col.TypeAttrCount > 0 || k == FieldKind::Json) {
                    Dbg::Log("error json format: " + type.FullName() + " " + FieldText(*col.filedinfo) + " " +
                             cellText + where);
                } else {
                    Dbg::LogError("配置表配置错误  section:" + type.FullName() +
                                  " fieldInfo:" + FieldText(*col.filedinfo) + " valueStr:" + cellText + where);
                }
            }
            return true;
        });
        // The key is read back from the converted field, so it carries the field's type: "7" in an
        // int32_t column gives the key TableKey(7). A later row with the same key replaces the
        // earlier one in its place.
        TableKey key = TableKey::FromValue(*keyColumn.filedinfo->type, keyColumn.filedinfo->Ptr(self));
        if (!key.IsNull()) table->SetSection(key, std::move(record));
    }
    table->type = &type;
    // The digest covers the whole text, comment lines included. ReLoadFromMemory passes in the one
    // it has already computed.
    table->md5 = md5.empty() ? CalcMD5CRC(reader) : md5;
    return table;
}

bool TableDatabase::SetField(void* section, const FieldInfoEx& fieldInfoex, std::string_view valueStr, bool mainThread,
                             std::string* reason) {
    HOTFIX_STATIC(TableDatabase, SetField, section, fieldInfoex, valueStr, mainThread, reason);
    const engine::FieldInfo* f = fieldInfoex.filedinfo;
    if (!f) return true;
    void* p = f->Ptr(section);
    if (f->Kind() == FieldKind::Json || fieldInfoex.TypeAttrCount > 0 || fieldInfoex.FieldAttrCount > 0) {
        if (engine::JsonReadValue(valueStr, *f->type, p, reason)) return true;
        // A text that does not read leaves no half-read value behind.
        const engine::ValueType& t = *f->type;
        if (t.kind == FieldKind::List || t.kind == FieldKind::ByteArray) t.resize(p, 0);
        else if (t.kind == FieldKind::Dictionary) t.clear(p);
        else if (t.kind == FieldKind::Nullable || t.kind == FieldKind::Pointer) t.reset(p);
        return false;
    }
    FieldKind k = f->Kind();
    // An optional list (absent when its cell is blank) reads its cell as a list does.
    const bool optionalList = k == FieldKind::Nullable && f->type->element && IsArrayKind(f->type->element->kind);
    std::string text;
    // The formatter gets lists in brackets and records in braces, so a cell may leave them out:
    // "1,2" in a list column becomes "[1,2]".
    if (IsArrayKind(k) || optionalList) text = trimSpace(valueStr, "[", "]");
    else if (IsRecordKind(k)) text = trimSpace(valueStr, "{", "}");
    else text.assign(valueStr);
    return Formatter::AssignObject(section, *f, text, nullptr, reason);
}

// Adds the pair rather than trimming. Only the first visible character is tested, so "[1,2],[3,4]"
// is returned as it stands and a nested list needs its outer brackets in the cell.
std::string TableDatabase::trimSpace(std::string_view valueStr, std::string_view splitCh1, std::string_view splitCh2) {
    HOTFIX_STATIC(TableDatabase, trimSpace, valueStr, splitCh1, splitCh2);
    // Unicode white space, as the formatter skips it: a full-width or no-break space
    // typed before the bracket must not wrap the cell a second time.
    size_t p = Formatter::SkipWhiteSpace(valueStr);
    if (p < valueStr.size() && !splitCh1.empty() && valueStr[p] == splitCh1[0]) return std::string(valueStr);
    std::string out;
    out.reserve(valueStr.size() + splitCh1.size() + splitCh2.size());
    out.append(splitCh1).append(valueStr).append(splitCh2);
    return out;
}

std::string TableDatabase::CalcMD5CRC(std::string_view input) {
    HOTFIX_STATIC(TableDatabase, CalcMD5CRC, input);
    return engine::Md5Hex(input, engine::HexCase::Upper);
}

void TableDatabase::UnLoad(const std::string& tableName) {
    HOTFIX_STATIC(TableDatabase, UnLoad, tableName);
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    auto it = c.tables.find(tableName);
    if (it == c.tables.end()) return;
    c.retired.push_back(std::move(it->second));
    c.tables.erase(it);
}

void TableDatabase::UnLoadAll() {
    HOTFIX_STATIC(TableDatabase, UnLoadAll);
    Dbg::LogWarning("UnloadAll 配置表！！是否合理？");
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // The moves leave null entries in the map, so clear has to follow under the same lock before
    // Cached can see them.
    for (auto& [name, table] : c.tables) c.retired.push_back(std::move(table));
    c.tables.clear();
}

bool TableDatabase::IsCached(const std::string& tableName) {
    HOTFIX_STATIC(TableDatabase, IsCached, tableName);
    return Cached(tableName) != nullptr;
}

// Rebuilds cached tables whose hot text has changed. Tables not yet cached need nothing here, as
// Load picks up the hot text itself.
void TableDatabase::ReLoadFromMemory() {
    HOTFIX_STATIC(TableDatabase, ReLoadFromMemory);
    std::map<std::string, std::string> hot = hotTableDownload();
    Dbg::Log("ReLoadFromMemory " + std::to_string(hot.size()) + " ");
    std::vector<std::pair<std::string, std::shared_ptr<Table>>> cached;
    {
        Cache& c = TheCache();
        std::lock_guard lock(c.mutex);
        // Both maps are copied so that the loop runs unlocked: Store takes the same mutex and must
        // not be called while it is held.
        cached.assign(c.tables.begin(), c.tables.end());
    }
    int32_t count = 0;
    for (const auto& [flat, text] : hot) {
        for (const auto& [path, old] : cached) {
            if (FlatName(path) != flat) continue;
            try {
                std::string md5 = CalcMD5CRC(text);
                if (md5 == old->md5) continue;
                Dbg::Log(flat + " Reload");
                // A text that gives no table returns null and the old table stays in use. Rows
                // fetched before the swap still show the old values.
                if (auto table = LoadByString(*old->type, text, path, md5)) {
                    Store(path, std::move(table));
                    ++count;
                }
            } catch (const std::exception& e) {
                Dbg::LogError(e.what());
            }
        }
    }
    if (count > 0) Dbg::Log("count = " + std::to_string(count));
}

std::string TableDatabase::RemoveComment(std::string_view txtTab, bool remove__s) {
    HOTFIX_STATIC(TableDatabase, RemoveComment, txtTab, remove__s);
    // The byte order mark has to go first, or a leading # or the first header name would not be
    // recognised.
    if (txtTab.starts_with("\xEF\xBB\xBF")) txtTab.remove_prefix(3);
    std::vector<std::string_view> kept;
    size_t b = 0;
    while (b <= txtTab.size()) {
        size_t e = txtTab.find("\r\n", b);
        std::string_view piece = txtTab.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
        if (!piece.empty() && !piece.starts_with("#")) kept.push_back(piece);
        if (e == std::string_view::npos) break;
        b = e + 2;
    }
    if (kept.empty()) return std::string();
    std::vector<std::string_view> headerCells = SplitCells(kept.front());
    // A column without a header name is dropped, and with remove__s also a marked one: "id",
    // "note__s", "volume" leaves the id and volume cells.
    std::vector<bool> keep(headerCells.size());
    for (size_t i = 0; i < headerCells.size(); ++i)
        keep[i] = !headerCells[i].empty() && !(remove__s && headerCells[i].ends_with("__s"));
    std::string out;
    out.reserve(txtTab.size());
    // The header is the first kept line and passes through the same loop, so it loses the same
    // columns as the rows.
    for (std::string_view piece : kept) {
        std::vector<std::string_view> cells = SplitCells(piece);
        if (cells.size() != headerCells.size()) {
            Dbg::LogError("wrong line:" + std::string(piece) + " " + std::to_string(cells.size()) +
                          "!=" + std::to_string(headerCells.size()));
        }
        // A short line is written with empty cells for its missing columns.
        for (size_t i = 0; i < headerCells.size(); ++i) {
            if (!keep[i]) continue;
            if (i < cells.size()) out.append(cells[i]);
            out += '\t';
        }
        out += "\r\n";
    }
    return out;
}

// The fileName has to be the flat name that FlatName builds, extension included, or Load will not
// find the text. A table already cached keeps its rows until ReLoadFromMemory runs.
bool TableDatabase::AddHotTable(const std::string& fileName, std::string text, HotTableSource source) {
    HOTFIX_STATIC(TableDatabase, AddHotTable, fileName, text, source);
    if (!Dbg::isDebugBuild) {
        Dbg::LogError("hotTableDownload refused (not a development build): " + fileName);
        return false;
    }
    if (source != HotTableSource::Local && source != HotTableSource::Signed) {
        Dbg::LogError("hotTableDownload refused (unknown source): " + fileName);
        return false;
    }
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.hot[fileName] = std::move(text);
    return true;
}

bool TableDatabase::AddSignedHotTable(const std::string& fileName, std::string_view bytes,
                                      std::string_view signatureText, std::string_view appVersion) {
    HOTFIX_STATIC(TableDatabase, AddSignedHotTable, fileName, bytes, signatureText, appVersion);
    if (!Dbg::isDebugBuild) {
        Dbg::LogError("hotTableDownload refused (not a development build): " + fileName);
        return false;
    }
    // The signature is checked over the bytes as received, so this has to come before Decode and
    // RemoveComment change them.
    if (!engine::PatchSigning::VerifyDetached(engine::AsBytes(bytes), signatureText, appVersion, fileName))
        return false;
    return AddHotTable(fileName, RemoveComment(TableSource::Decode(bytes), false), HotTableSource::Signed);
}

std::map<std::string, std::string> TableDatabase::hotTableDownload() {
    HOTFIX_STATIC(TableDatabase, hotTableDownload);
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return c.hot;
}

// Tables already built from hot texts stay cached; after UnLoad, the next Load goes to the reader
// again.
void TableDatabase::ClearHotTables() {
    HOTFIX_STATIC(TableDatabase, ClearHotTables);
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.hot.clear();
}
