#pragma once

#include <QStringList>
#include <functional>

class QFont;
class QWidget;

namespace player {

class HtmlViewer;

// The print entries of HTML documents: printing a viewer's document, and its print preview with
// the preview window's owner. The printing layer sits above the controls and the scene and sets
// them once at start-up; until then printing and previews do nothing.
struct HtmlPrintEntries {
    std::function<void(HtmlViewer& viewer)> print;
    std::function<void(QWidget* owner, HtmlViewer& viewer)> preview;
};
HtmlPrintEntries& HtmlPrinting();

// Previews a viewer's document, when the preview entry is set.
void PreviewHtmlDocument(QWidget* owner, HtmlViewer& viewer);
// Previews a document given as lines, in a hidden viewer with the font as its default.
void PreviewHtmlLines(QWidget* owner, const QStringList& lines, const QFont& font);

}  // namespace player
