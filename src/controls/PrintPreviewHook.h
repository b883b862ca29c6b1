#pragma once

#include <QStringList>
#include <functional>

class QFont;
class QWidget;

namespace player {

class HtmlViewer;

// The print preview of a viewer's document, opened with the given owner. The printing module,
// which sits above the controls, sets it once at start-up; until then printing does nothing.
std::function<void(HtmlViewer& viewer, QWidget* owner)>& PrintPreview();

// Previews a document given as lines, in a hidden viewer with the font as its default.
void PreviewHtmlLines(const QStringList& lines, const QFont& font, QWidget* owner);

}  // namespace player
