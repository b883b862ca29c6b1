#pragma once

class QWidget;

namespace player {

// Names a scene's control for screen readers once its keys are applied. A control that shows a
// text of its own (a button's or a label's caption, a panel's caption) is named by it; any other
// is named by its object name, so none is nameless. Its hint, shown as a tool tip, is already
// its description.
class AccessibleNaming {
public:
    static void Complete(QWidget& control);
};

}  // namespace player
