#include "game/ui/framework/View.h"

namespace ui {
inline namespace v1 {

void View::Show(bool on) { /* the hook may follow a comment */
    HOTFIX(View, Show, on);
    shown_ = on;
}

void View::Hide() {  // expect-missing
    /* HOTFIX(View, Hide); in a comment does not count */
    shown_ = false;
}

}  // namespace v1
}  // namespace ui

extern "C" {
int View_Count() { return 0; }
}

int View::Count() const { return count_; }  // expect-missing
