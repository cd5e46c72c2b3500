#pragma once
// Glyphs rasterised by FreeType at their on-screen pixel size into one R8 atlas, keyed by
// (code point, pixel size, bold, italic). The face is the CJK monospace one whose advances
// equal the engine's fixed text metrics (ASCII half an em, everything else one em), found
// through fontconfig, with a fallback list; a character the face lacks comes from any
// face fontconfig names for it. Bold is emboldened, italic sheared.
//
//   GlyphCache glyphs;
//   if (!glyphs.Open()) ...                 // logged: no font
//   const Glyph* g = glyphs.Get(U'新', 32, false, false);
//   // g->uv in the atlas, g->left/top/width/height in pixels from the pen on the baseline

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine::desktop {

struct Glyph {
    Rect uv;                    // in the atlas, 0..1
    int32_t left = 0, top = 0;  // pixels from the pen on the baseline to the bitmap's upper left
    int32_t width = 0, height = 0;
};

// Where a text's glyphs come from.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // The glyph at that pixel size; null when there is none.
    virtual const Glyph* Get(char32_t codePoint, int32_t pixelSize, bool bold, bool italic) = 0;
    // Changes when glyphs got before are stale.
    virtual int64_t Generation() const = 0;
};

class GlyphCache final : public GlyphSource {
public:
    static constexpr int AtlasSize = 2048;

    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Finds and opens the face; false (logged) when there is none.
    bool Open();
    // The face's file and index, once open.
    std::string FaceDescription() const;

    // The glyph, rasterised now when it is new; null when no face has it. A full atlas
    // starts again empty (Generation() changes: glyphs got before are stale).
    const Glyph* Get(char32_t codePoint, int32_t pixelSize, bool bold, bool italic) override;
    int64_t Generation() const override;

    // The atlas's pixels (AtlasSize squared, row 0 at the top) and the rows changed since
    // the last TakeDirty (an empty range: none).
    const std::vector<uint8_t>& Pixels() const;
    void TakeDirty(int32_t& firstRow, int32_t& endRow);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::desktop
