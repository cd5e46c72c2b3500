/*
 * Finds a font through fontconfig, rasterises its glyphs with FreeType on first request and packs
 * them in rows into one atlas. Open must succeed before Get returns anything. Get looks in the map
 * of finished glyphs, then in the map of known failures, and only then chooses a face, renders,
 * places and copies the bitmap. When no room is left the atlas is emptied and the generation
 * raised, so holders of earlier glyphs can tell they must ask again. The changed rows gather into
 * a single range, which TakeDirty hands over and resets.
 */
#include "engine/desktop/GlyphCache.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include "engine/core/Log.h"

namespace engine::desktop {

namespace {

// The faces tried in order: the first whose advances are the engine's metrics, then
// near ones (their ASCII is a little wider than half an em).
constexpr const char* Families[] = {"Noto Sans Mono CJK SC",    "Noto Sans Mono CJK TC", "Noto Sans Mono CJK JP",
                                    "WenQuanYi Micro Hei Mono", "Noto Sans CJK SC",      "WenQuanYi Micro Hei"};

struct Face {
    std::string file;
    int index = 0;
    FT_Face face = nullptr;
};

// fontconfig's best match for a pattern (which it takes): its file and index, when it has a
// file and, given a family, is that family.
bool MatchPattern(FcConfig* config, FcPattern* pattern, const char* family, Face& out) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // fontconfig returns its nearest font even when the requested family is absent, hence the name
    // comparison below; without it the first family tried would nearly always seem to be found.
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok && family)
        ok = FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
             std::strcmp(reinterpret_cast<const char*>(found), family) == 0;
    if (ok) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The string belongs to the match, so it is copied before the match is destroyed.
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
    }
    FcPatternDestroy(match);
    return ok;
}

// The file and index fontconfig gives for a family, when it is that family.
bool Match(FcConfig* config, const char* family, Face& out) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    return pattern && MatchPattern(config, pattern, family, out);
}

// A face fontconfig knows that has the character.
bool MatchCharacter(FcConfig* config, char32_t cp, Face& out) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcCharSetDestroy(set);  // the pattern holds its own copy
    return MatchPattern(config, pattern, nullptr, out);
}

// Packs the request into one number: italic in bit 0, bold in bit 1, the size in the 12 bits from
// bit 2, the code point from bit 24. The clamp keeps the size from spilling into the code point.
// Size 32 in bold gives 32 * 4 + 2 = 130 in the low bits.
uint64_t KeyOf(char32_t cp, int32_t size, bool bold, bool italic) {
    return static_cast<uint64_t>(cp) << 24 | static_cast<uint64_t>(std::clamp(size, 1, 4095)) << 2 | (bold ? 2u : 0u) |
           (italic ? 1u : 0u);
}

}  // namespace

struct GlyphCache::State {
    FT_Library library = nullptr;
    FcConfig* config = nullptr;  // our own, so nothing of fontconfig outlives the cache
    Face main;
    std::vector<Face> fallbacks;                   // opened on demand
    // Holds indices and not pointers, so they stay valid when fallbacks grows and moves its
    // elements.
    std::unordered_map<char32_t, int> fallbackOf;  // -1: none has it
    std::unordered_map<uint64_t, Glyph> glyphs;
    // Remembers failures so that a character without a glyph does not repeat the font search and
    // rendering each time it is drawn. Reset keeps it.
    std::unordered_map<uint64_t, bool> missing;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(AtlasSize) * AtlasSize, 0);
    int32_t penX = 1, penY = 1, rowHeight = 0;
    // Starts as the whole atlas, so the first TakeDirty reports every row.
    int32_t dirtyFirst = 0, dirtyEnd = AtlasSize;
    int64_t generation = 0;

    // Prefers the main face, then asks fontconfig once per character and remembers the answer,
    // also when it is none. A file already opened for another character is reused instead of being
    // opened again.
    FT_Face FaceFor(char32_t cp) {
        if (FT_Get_Char_Index(main.face, cp) != 0) return main.face;
        auto it = fallbackOf.find(cp);
        if (it == fallbackOf.end()) {
            int at = -1;
            Face f;
            if (MatchCharacter(config, cp, f)) {
                for (size_t i = 0; i < fallbacks.size(); ++i)
                    if (fallbacks[i].file == f.file && fallbacks[i].index == f.index) at = static_cast<int>(i);
                if (at < 0 && FT_New_Face(library, f.file.c_str(), f.index, &f.face) == 0) {
                    fallbacks.push_back(f);
                    at = static_cast<int>(fallbacks.size()) - 1;
                }
                // The match is only fontconfig's best offer and may still lack the character, so
                // the opened face itself is asked; glyph index 0 means it has none.
                if (at >= 0 && FT_Get_Char_Index(fallbacks[static_cast<size_t>(at)].face, cp) == 0) at = -1;
            }
            it = fallbackOf.emplace(cp, at).first;
        }
        return it->second < 0 ? nullptr : fallbacks[static_cast<size_t>(it->second)].face;
    }

    // Empties the atlas and invalidates every Glyph pointer handed out. All rows become dirty
    // because the old pixels were wiped everywhere, not just where new glyphs will land.
    void Reset() {
        std::fill(pixels.begin(), pixels.end(), 0);
        glyphs.clear();
        penX = penY = 1;
        rowHeight = 0;
        dirtyFirst = 0;
        dirtyEnd = AtlasSize;
        ++generation;
    }

    // A place for a w x h bitmap, a pixel apart from the others.
    bool Place(int32_t w, int32_t h, int32_t& x, int32_t& y) {
        if (w + 2 > AtlasSize || h + 2 > AtlasSize) return false;
        // Starts a new row below the tallest bitmap of the current one. A first glyph of 20 x 30
        // goes to (1, 1) and moves penX to 22; the next row then starts at penY = 1 + 30 + 1 = 32.
        if (penX + w + 1 > AtlasSize) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h + 1 > AtlasSize) return false;
        x = penX;
        y = penY;
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
        return true;
    }
};

GlyphCache::GlyphCache() : state_(std::make_unique<State>()) {}

GlyphCache::~GlyphCache() {
    // Faces must go before the library, since FT_Done_FreeType frees the faces still open in it.
    if (state_->main.face) FT_Done_Face(state_->main.face);
    for (Face& f : state_->fallbacks) FT_Done_Face(f.face);
    if (state_->library) FT_Done_FreeType(state_->library);
    if (state_->config) FcConfigDestroy(state_->config);
}

bool GlyphCache::Open() {
    State& s = *state_;
    if (s.main.face) return true;
    if (!s.library && FT_Init_FreeType(&s.library) != 0) {
        Log::Error("desktop: FreeType did not start");
        return false;
    }
    // The library and config are kept when no family opens, so a later call searches again without
    // loading them twice.
    if (!s.config) s.config = FcInitLoadConfigAndFonts();
    for (const char* family : Families) {
        Face f;
        if (!s.config || !Match(s.config, family, f)) continue;
        if (FT_New_Face(s.library, f.file.c_str(), f.index, &f.face) != 0) continue;
        s.main = f;
        Log::Infof("desktop: text in {} ({} face {})", family, f.file, f.index);
        return true;
    }
    Log::Error("desktop: no CJK font (install fonts-noto-cjk): texts are drawn without glyphs");
    return false;
}

std::string GlyphCache::FaceDescription() const {
    return state_->main.face ? state_->main.file + " face " + std::to_string(state_->main.index) : std::string();
}

const Glyph* GlyphCache::Get(char32_t cp, int32_t pixelSize, bool bold, bool italic) {
    State& s = *state_;
    if (!s.main.face || pixelSize <= 0) return nullptr;
    const uint64_t key = KeyOf(cp, pixelSize, bold, italic);
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return &it->second;
    if (s.missing.count(key)) return nullptr;
    FT_Face face = s.FaceFor(cp);
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        s.missing[key] = true;
        return nullptr;
    }
    // Both styles reshape the outline, so they must come before FT_Render_Glyph turns it into a
    // bitmap. At 32 pixels the emboldening is 96 units of 1/64, or 1.5 pixels.
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (bold) FT_Outline_Embolden(&face->glyph->outline, pixelSize * 3);  // 26.6: 3/64 of the size
        if (italic) {
            // 16.16 fixed point: 0x3800 / 0x10000 is about 0.22, so a point 20 pixels above the
            // baseline moves some 4.4 pixels right, while the baseline stays put.
            FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&face->glyph->outline, &shear);
        }
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        s.missing[key] = true;
        return nullptr;
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    Glyph g;
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.width = static_cast<int32_t>(bm.width);
    g.height = static_cast<int32_t>(bm.rows);
    int32_t x = 0, y = 0;
    // The second try runs on an empty atlas, so failing there means the bitmap is too large for
    // it, over 2046 pixels one way, and it is recorded as missing.
    if (!s.Place(g.width, g.height, x, y)) {
        s.Reset();
        if (!s.Place(g.width, g.height, x, y)) {
            s.missing[key] = true;
            return nullptr;
        }
    }
    // Copied row by row, as FreeType's rows lie pitch bytes apart and the atlas's AtlasSize. An
    // empty bitmap, such as a space's, copies nothing but still gets its entry.
    for (int32_t row = 0; row < g.height; ++row)
        std::memcpy(&s.pixels[static_cast<size_t>(y + row) * AtlasSize + static_cast<size_t>(x)],
                    bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, static_cast<size_t>(g.width));
    // An empty range is replaced rather than merged: taking the minimum with the 0 that TakeDirty
    // leaves would stretch it up to the atlas's first row.
    if (s.dirtyFirst >= s.dirtyEnd) {
        s.dirtyFirst = y;
        s.dirtyEnd = y + g.height;
    } else {
        s.dirtyFirst = std::min(s.dirtyFirst, y);
        s.dirtyEnd = std::max(s.dirtyEnd, y + g.height);
    }
    const float a = static_cast<float>(AtlasSize);
    g.uv = {x / a, y / a, g.width / a, g.height / a};
    // Map elements do not move when the table grows, so this pointer holds until the next Reset.
    return &s.glyphs.emplace(key, g).first->second;
}

int64_t GlyphCache::Generation() const { return state_->generation; }

const std::vector<uint8_t>& GlyphCache::Pixels() const { return state_->pixels; }

void GlyphCache::TakeDirty(int32_t& firstRow, int32_t& endRow) {
    firstRow = state_->dirtyFirst;
    endRow = state_->dirtyEnd;
    state_->dirtyFirst = state_->dirtyEnd = 0;
}

}  // namespace engine::desktop
