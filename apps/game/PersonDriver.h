#pragma once
// `game --window --person-driver`: a test driver that plays as a person does, from what the
// window drew in the frame before and nothing else: the UI's drawn widgets (their screen
// rects, texts and names, and whether a touch at their centre reaches them) and the 3D
// view's drawn figures (the creatures' screen rects and colours) and crosshair. It reads no
// game state. Its hand is the window's mouse: a tap is a press and a release a frame later;
// in a mission it drags the crosshair onto the body of the drawn enemy nearest to it in
// strokes of at most 25 screen pixels a frame, lifting the finger near the screen's edge,
// and holds the finger down on target, which fires; a head marker drawn on the enemy is
// aimed at instead, and where the last hit was seen (the body or higher up) is tried first
// on the next enemy. An enemy it fires at without seeing it flash (a cover in the way) is
// left for a while for another one. With no enemy on the screen it turns the way the edge
// arrows point, and keeps turning that way until one shows. It takes a new player
// from the start screen through the story and the forced guide steps into mission 1,
// answers the screens between waves by their drawn buttons, and taps the result's Back.
// Done once the main city shows again after the result.
//
//   PersonDriver driver(*window);
//   while (!driver.Done()) { engine.Step(1); driver.Step(); }

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/game/WindowClick.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine
namespace engine::desktop {
class DesktopWindow;
class DrawList;
class WorldList;
}  // namespace engine::desktop

// One widget as the UI's draw list drew it.
struct DrawnWidget {
    std::string name;      // its object's name
    std::string parent;    // its parent's name
    std::string text;      // the characters drawn (texts only), UTF-8
    engine::Rect rect;     // screen pixels, origin bottom-left
    bool touch = false;    // it takes touches
    bool reached = false;  // a touch at its centre reaches it (or, for what takes none, what lies under it)
};

// What a person sees of a frame: the drawn widgets, the drawn creatures and the crosshair.
struct DrawnScreen {
    struct Figure {
        const engine::GameObject* who = nullptr;  // the same creature from frame to frame
        engine::Color color;
        engine::Rect rect, body;
    };
    std::vector<DrawnWidget> widgets;
    std::vector<Figure> figures;
    bool crosshairDrawn = false;
    engine::Vector2 crosshair;
    engine::Vector2 size;  // the screen's

    static DrawnScreen Read(const engine::desktop::DrawList& ui, const engine::desktop::WorldList& world,
                            engine::Vector2 size);
    // The first reached widget of that name (and parent, when given); null when none.
    const DrawnWidget* Find(const std::string& name, const std::string& parent = {}) const;
    // The first reached widget that shows the text.
    const DrawnWidget* FindText(const std::string& text) const;
    bool Shows(const std::string& name) const;
};

// Team by the drawn colour: an enemy is drawn red or purple, the hero blue; a creature that
// flashes from a hit is drawn near white.
enum class DrawnTeam : uint8_t { Hero, Enemy, Other, Flash };
DrawnTeam TeamByColor(const engine::Color& color);

class PersonDriver {
public:
    explicit PersonDriver(engine::desktop::DesktopWindow& window);

    // Once per frame, after the engine's step.
    void Step();
    bool Done() const { return done_; }
    // True in the frame it taps the result screen's Back (once): whether that was a win is
    // the caller's to judge, from the game, as the driver reads none of it.
    bool ResultTapped() const { return resultTapped_; }

private:
    bool TapAt(const engine::Rect& rect, const char* what);
    bool StepScreens(const DrawnScreen& screen);
    void Aim(const DrawnScreen& screen);
    // Drags the view to take the screen error (the aim point less the crosshair) out; on
    // target the finger rests, held down.
    void Stroke(const DrawnScreen& screen, engine::Vector2 error, bool on);
    void Lift();
    void Move(engine::Vector2 to);

    engine::desktop::DesktopWindow& window_;
    bool done_ = false;
    bool resultSeen_ = false;
    bool resultTapped_ = false;
    bool missionSeen_ = false;
    bool typed_ = false;
    WindowClick click_;
    // A tap waits until its target has stood still for a few frames.
    engine::Rect lastTarget_;
    int stillFrames_ = 0;
    std::string lastWhat_;
    // The view finger.
    bool dragging_ = false;
    engine::Vector2 finger_;
    int upFrames_ = 0;
    int strokeFrames_ = 0;
    // The enemy aimed at, how long the crosshair has been on it without it flashing, and
    // the enemies left alone until a frame count.
    const engine::GameObject* target_ = nullptr;
    int onTargetFrames_ = 0;
    int aimPoint_ = 0;  // 0: the body's centre, 1: higher up (the head, over a cover)
    int pointsTried_ = 0;
    bool headFirst_ = false;  // the last hit seen was higher up
    std::unordered_map<const engine::GameObject*, int64_t> leftAlone_;
    // Turning to find an enemy, and which way.
    bool searching_ = false;
    bool searchRight_ = true;
    int64_t frame_ = 0;
    int idleFrames_ = 0;
};
