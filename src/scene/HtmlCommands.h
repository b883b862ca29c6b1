#pragma once

#include "CommandCall.h"

class QWidget;

namespace player {

class HtmlViewer;

// The print entries behind "html_print" and "html_preview". The printing layer sits above the
// scene and sets them once at start-up; until then the two commands do nothing.
struct HtmlPrintEntries {
    std::function<void(HtmlViewer& viewer)> print;
    std::function<void(QWidget* owner, HtmlViewer& viewer)> preview;
};
HtmlPrintEntries& HtmlPrinting();

// The catalogue's commands that drive the scene's HTML views.
CommandTable HtmlCommands();

}  // namespace player
