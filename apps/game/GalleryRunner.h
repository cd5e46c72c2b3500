#pragma once
// --gallery DIR [--gallery-group NAME] (in a window): one shot of every view a player can
// open, one view at a time, each opened the way the game opens it over its page (the main
// city's tab page, or a running street mission for the battle's views), left to settle,
// then written as DIR/NAME.png with DIR/NAME.json beside it: the screen, the views that are
// open, and every drawn widget (its screen rect, view, sprite, text, mask) and every button
// and toggle with what the event system's raycast finds on top at its centre. On a screen
// other than 1080x1920 the names end in "@WxH". apps/game/check-layout reads the JSON;
// apps/game/gallery-views.txt says which shot shows each view of the registry.
//
//   GalleryRunner gallery(args, window.get());
//   while (...) { engine.Step(1); if (gallery.Step()) break; }
//   return gallery.Failed() ? 1 : 0;

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/game/GameArgs.h"
#include "apps/game/ScreenTap.h"

namespace engine::desktop {
class DesktopWindow;
class GlyphCache;
}  // namespace engine::desktop

class GalleryRunner {
public:
    // Where a shot is taken: the start screen (before its tap), the main city (a tab page shown first, -1 for the page
    // it opens on) or a running street mission.
    enum class Where { Start, City, Mission };
    struct Shot {
        std::string name;   // the view's class, the file's name
        std::string group;  // the ctests' split
        Where where = Where::City;
        int32_t page = -1;
        // Opens the view as the game does; null: the view is the page itself.
        std::function<void()> open;
        // Frames the view needs, past the usual, before its animations are done.
        long settleMore = 0;
    };

    GalleryRunner(const GameArgs& args, const engine::desktop::DesktopWindow* window);
    ~GalleryRunner();

    bool Active() const { return !dir_.empty(); }
    // After each frame; true once every shot of the group is written (or failed).
    bool Step();
    // Some shot could not be taken (its view never opened, or a file was not written).
    bool Failed() const { return failed_; }
    // The start screen waits for its shot: the main loop does not tap it yet.
    bool HoldsStartScreen() const;

    // The shots, in the order they are taken.
    static std::vector<Shot> Shots();

private:
    enum class Stage { Place, Page, Open, Settle, Close, Done };
    bool Placed(const Shot& shot);
    void Place(const Shot& shot);
    bool ViewOpen(const std::string& name) const;
    void CloseExtras();
    bool CloseStrays();
    bool Write(const Shot& shot);
    std::string FileName(const Shot& shot) const;

    std::string dir_;
    int32_t screenWidth_, screenHeight_;  // --screen
    std::vector<Shot> shots_;
    size_t next_ = 0;
    Stage stage_ = Stage::Place;
    long frames_ = 0;  // in the stage
    long held_ = 0;    // frames the place has held
    ScreenTap finger_;
    std::set<uint32_t> base_;  // the views open before the shot's own
    // Views that open over a page: closed when they open by themselves before a shot.
    std::set<std::string> strays_;
    // Views asked to close (once: a close asked again starts its fade over).
    std::set<uint32_t> closing_;
    const engine::desktop::DesktopWindow* window_;
    std::unique_ptr<engine::desktop::GlyphCache> glyphs_;
    bool failed_ = false;
    size_t written_ = 0;
};
