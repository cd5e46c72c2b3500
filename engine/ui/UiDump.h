#pragma once
// A text dump of UI trees for tests and debug output: one line per active
// object, indented by depth, with its rect in the root canvas's units and the
// state of its UI components.
//
//   UIRoot rect=(0,0 1920x1080) Canvas(overlay order=0)
//     Dialog rect=(760,390 400x300) CanvasGroup(alpha=1)
//       Title rect=(860,600 200x50) Text("Hello" size=20)
//       Ok rect=(910,420 100x60) Image(sprite=btn) Button(interactable)
//
// Rects are x,y of the lower-left corner and the size, rounded to 0.1. Objects
// hidden by a canvas group (alpha 0) are left out with their subtrees unless
// asked for; inactive objects always are.

#include <string>

namespace engine {

class Canvas;
class Transform;

class UiDump {
public:
    struct Options {
        bool includeHidden = false;  // also subtrees whose canvas-group alpha is 0
    };
    // The subtree of `root` (a canvas's object, or any UI object).
    static std::string Dump(const Transform* root, Options options);
    static std::string Dump(const Transform* root) { return Dump(root, Options{}); }
    // Every enabled root canvas, in order of enabling.
    static std::string DumpAll(Options options);
    static std::string DumpAll() { return DumpAll(Options{}); }
};

}  // namespace engine
