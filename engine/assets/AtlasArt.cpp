/*
 * Turns the SVG drawings of an atlas's sprites into one PNG texture by nesting them in a single
 * SVG document and running the external rsvg-convert tool on it. DrawAtlasArt drives the whole
 * path: it takes the size from the atlas's texture JSON, reads the art files, composes the
 * document and hands the text to RasteriseSvg. Art that cannot be read or split is only reported,
 * while a missing size or a failed tool run ends the call with a reason. No state is kept between
 * calls, and the scratch files live in a folder made for each run.
 */
#include "engine/assets/AtlasArt.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/JsonBinding.h"
#include "engine/text/File.h"

// POSIX leaves this declaration to the program; the spawned tool inherits the environment through
// it.
extern char** environ;

namespace engine {
namespace {

// The body is a view into the source text, so that text must outlive the parts. The view box is a
// copy because it may be built from the width and height.
struct SvgParts {
    std::string viewBox;
    std::string_view body;
};

// Accepts a hit only after a blank and directly before = and a quote. In <svg stroke-width="2"
// width="64"> a search for width rejects the first hit, which follows a hyphen, and returns 64
// from the second.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
        size_t p = at + name.size();
        if (!starts || p >= tag.size() || tag[p] != '=') continue;
        if (++p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(p + 1, end - p - 1));
    }
    return std::nullopt;
}

// The root element's view box and inner markup; nullopt when it is not an SVG document.
std::optional<SvgParts> SplitSvg(std::string_view svg) {
    const size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = svg.find('>', open);
    // Searching from the end keeps nested svg elements inside the body instead of cutting it at
    // the first inner closing tag.
    const size_t last = svg.rfind("</svg>");
    if (close == std::string_view::npos || last == std::string_view::npos || last < close) return std::nullopt;
    const std::string_view tag = svg.substr(open, close - open);
    SvgParts parts;
    if (auto box = Attribute(tag, "viewBox")) {
        parts.viewBox = *box;
    } else {
        // Without a view box the drawing's own size stands in for it: width 64 and height 32 give
        // "0 0 64 32".
        auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
        if (!w || !h) return std::nullopt;
        parts.viewBox = "0 0 " + *w + " " + *h;
    }
    // The value is written between double quotes in the atlas document. A single-quoted source
    // attribute may hold a double quote, which would end the attribute early there.
    for (char c : parts.viewBox)
        if (c == '"' || c == '<' || c == '>') return std::nullopt;
    parts.body = tag.ends_with("/") ? std::string_view() : svg.substr(close + 1, last - close - 1);
    return parts;
}

}  // namespace

std::string ComposeAtlasSvg(int width, int height, const std::vector<AtlasArtSource>& sources,
                            std::vector<std::string>* skipped) {
    // The view box equals the pixel size, so one unit in the document is one texture pixel and
    // sprite rects can be written unscaled.
    std::string out = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" )"
                                  R"(viewBox="0 0 {0} {1}">)",
                                  width, height);
    for (const AtlasArtSource& s : sources) {
        std::optional<SvgParts> parts = SplitSvg(s.svg);
        if (!parts) {
            if (skipped) skipped->push_back(s.name);
            continue;
        }
        // Flips from bottom-up to top-down: in a 256 high atlas a sprite at y 0 with height 128
        // gets top 256 - 0 - 128 = 128, the lower half of the document.
        const float top = static_cast<float>(height) - s.rect.y - s.rect.height;
        // The sprite's own box stretched over its rect, clipped to it.
        out += fmt::format(R"(<svg x="{}" y="{}" width="{}" height="{}" viewBox="{}" preserveAspectRatio="none" )"
                           R"(overflow="hidden">)",
                           s.rect.x, top, s.rect.width, s.rect.height, parts->viewBox);
        out += parts->body;
        out += "</svg>";
    }
    out += "</svg>\n";
    return out;
}

bool RasteriseSvg(std::string_view svg, Bytes& png, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = fs::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    // mkdtemp replaces the six X characters in place, so they must stay last and the string must
    // be writable.
    std::string folder = base + "/atlas-art-XXXXXX";
    if (!mkdtemp(folder.data())) {
        error = std::string("cannot make a scratch folder: ") + std::strerror(errno);
        return false;
    }
    const std::string in = folder + "/atlas.svg", out = folder + "/atlas.png", log = folder + "/rsvg.log";
    // Declared once the folder exists, so each return below removes it with its files. The
    // error_code overload keeps the destructor from throwing.
    struct Cleanup {
        std::string folder;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup{folder};
    if (IoStatus s = File::WriteAllBytes(in, AsBytes(svg)); !s.Ok()) {
        error = s.error;
        return false;
    }
    // Fixed arguments, no shell: the tool sees only the two scratch files.
    std::vector<std::string> args = {"rsvg-convert", "--format=png", "--output=" + out, in};
    // argv points into the strings of args, so args must not change or go away before the spawn.
    // The list has to end in a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // These redirections take effect in the child only: its normal output is dropped and its error
    // output goes to the log, which is read back if the run fails.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "rsvg-convert", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so the reason comes from the return value and
    // not from errno.
    if (spawned != 0) {
        error = std::string("cannot run rsvg-convert (librsvg2-bin): ") + std::strerror(spawned);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait before the child ends; waiting again avoids reading a status
    // that was not filled in.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        IoResult<Bytes> said = File::ReadAllBytes(log);
        std::string text = said.Ok() ? std::string(said.value.begin(), said.value.end()) : std::string();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        error = WIFEXITED(status) ? fmt::format("rsvg-convert failed with status {}: {}", WEXITSTATUS(status), text)
                                  : std::string("rsvg-convert was stopped by a signal");
        return false;
    }
    // Exit status 0 alone is not enough: the image must also be readable. It is loaded here,
    // before the cleanup deletes it on return.
    IoResult<Bytes> bytes = File::ReadAllBytes(out);
    if (!bytes.Ok()) {
        error = "rsvg-convert wrote no image: " + bytes.error;
        return false;
    }
    png = std::move(bytes.value);
    return true;
}

bool AtlasTextureSize(const SpriteAtlas& atlas, int& width, int& height) {
    nlohmann::json t;
    if (!ParseJson(atlas.TextureJson(), t) || !t.is_object()) return false;
    auto size = t.find("size");
    if (size == t.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer())
        return false;
    width = (*size)[0].get<int>();
    height = (*size)[1].get<int>();
    // Each side must be from 1 to 16384. The outputs are already written when this check fails, so
    // callers should use them only on true.
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

bool DrawAtlasArt(const SpriteAtlas& atlas, const std::string& artFolder, Bytes& png, std::vector<std::string>& missing,
                  std::string& error) {
    int width = 0, height = 0;
    // Checked before any art is read, because the document cannot be laid out without a size.
    if (!AtlasTextureSize(atlas, width, height)) {
        error = "the atlas " + atlas.Name() + " names no texture \"size\" [width, height]";
        return false;
    }
    std::vector<AtlasArtSource> sources;
    for (const auto& sprite : atlas.Sprites()) {
        IoResult<Bytes> bytes = File::ReadAllBytes(artFolder + "/" + sprite->Name() + ".svg");
        if (!bytes.Ok()) {
            missing.push_back(sprite->Name());
            continue;
        }
        sources.push_back({sprite->Name(), sprite->GetRect(), std::string(bytes.value.begin(), bytes.value.end())});
    }
    std::vector<std::string> skipped;
    const std::string svg = ComposeAtlasSvg(width, height, sources, &skipped);
    // Joins both kinds of failure in one list: files that could not be read, added in the loop,
    // and files that were read but are not SVG documents. The caller's list is appended to, not
    // cleared.
    missing.insert(missing.end(), skipped.begin(), skipped.end());
    return RasteriseSvg(svg, png, error);
}

}  // namespace engine
