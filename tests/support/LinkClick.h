#pragma once

#include <QString>

namespace player {

class HtmlViewer;

// Clicks the link whose text is `caption` in the viewer as a user would; false when the page
// has no such text.
bool ClickLink(HtmlViewer& viewer, const QString& caption);

}  // namespace player
