#pragma once
// An atlas's texture drawn from art sources: one SVG per sprite, nested into one
// document of the atlas's size at the sprites' rects, rasterised to PNG by
// rsvg-convert (librsvg). Sprite rects count from the texture's bottom, as GL reads
// textures; SVG counts from the top, so the document places each sprite at
// height - y - h.
//
//   std::vector<engine::AtlasArtSource> art = {{"gold", Rect(0, 0, 128, 128), svgText}};
//   std::string svg = engine::ComposeAtlasSvg(256, 256, art);
//   engine::Bytes png;
//   if (!engine::RasteriseSvg(svg, png, error)) ...
//
// A sprite's SVG must be self-contained markup without ids (the documents of all
// sprites share one namespace once nested).

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/text/Bytes.h"

namespace engine {

class SpriteAtlas;

struct AtlasArtSource {
    std::string name;
    Rect rect;        // in texture pixels, from the bottom left
    std::string svg;  // the sprite's whole SVG document
};

// The atlas document: every source scaled into its rect. A source that is not an
// SVG document is left out (its rect stays clear) and named in `skipped`.
std::string ComposeAtlasSvg(int width, int height, const std::vector<AtlasArtSource>& sources,
                            std::vector<std::string>* skipped = nullptr);

// PNG bytes of the document at its own size; false with a reason when the
// rasteriser is missing or refuses it.
bool RasteriseSvg(std::string_view svg, Bytes& png, std::string& error);

// The atlas's texture size ("texture":{"size":[w,h]}); false when it names none.
bool AtlasTextureSize(const SpriteAtlas& atlas, int& width, int& height);

// An atlas's texture drawn from <artFolder>/<sprite>.svg, one per sprite, at the
// atlas's size. Sprites without a readable source are left clear and listed in
// `missing`. False with a reason when the atlas names no size or the rasteriser fails.
bool DrawAtlasArt(const SpriteAtlas& atlas, const std::string& artFolder, Bytes& png, std::vector<std::string>& missing,
                  std::string& error);

}  // namespace engine
