/*
 * Keeps the print entries in one function-local static that both preview helpers read on each
 * call, so while no preview entry is set every preview does nothing.
 */
#include "HtmlPrinting.h"

#include "HtmlViewer.h"

namespace player {

HtmlPrintEntries& HtmlPrinting()
{
    static HtmlPrintEntries entries;
    return entries;
}

void PreviewHtmlDocument(QWidget* owner, HtmlViewer& viewer)
{
    if (HtmlPrinting().preview)
        HtmlPrinting().preview(owner, viewer);
}

void PreviewHtmlLines(QWidget* owner, const QStringList& lines, const QFont& font)
{
    if (!HtmlPrinting().preview)
        return;
    // The viewer lives only for this call, so the preview entry has to finish with it before it
    // returns.
    HtmlViewer viewer(owner);
    viewer.hide();
    viewer.document()->setDefaultFont(font);
    viewer.LoadText(lines.join(QStringLiteral("\r\n")));
    HtmlPrinting().preview(owner, viewer);
}

}  // namespace player
