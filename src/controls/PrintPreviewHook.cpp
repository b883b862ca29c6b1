/*
 * Holds the print-preview hook and previews HTML lines through it.
 */
#include "PrintPreviewHook.h"

#include "HtmlViewer.h"

namespace player {

std::function<void(HtmlViewer&, QWidget*)>& PrintPreview()
{
    static std::function<void(HtmlViewer&, QWidget*)> preview;
    return preview;
}

void PreviewHtmlLines(const QStringList& lines, const QFont& font, QWidget* owner)
{
    // With no hook set, no viewer is built at all.
    if (!PrintPreview())
        return;
    HtmlViewer viewer(owner);
    viewer.hide();
    viewer.document()->setDefaultFont(font);
    // The lines are joined with CR LF into one text.
    viewer.LoadText(lines.join(QStringLiteral("\r\n")));
    PrintPreview()(viewer, owner);
}

}  // namespace player
