/*
 * Finds a link's caption in the viewer's document and clicks it with a real mouse event at the
 * cursor rectangle inside that text.
 */
#include "LinkClick.h"

#include "HtmlViewer.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace player {

bool ClickLink(HtmlViewer& viewer, const QString& caption)
{
    const QTextCursor found = viewer.document()->find(caption);
    if (found.isNull())
        return false;
    QTextCursor inside(viewer.document());
    // One character past the start puts the cursor inside the caption, so the click lands on the
    // link text.
    inside.setPosition(found.selectionStart() + 1);
    viewer.setTextCursor(inside);  // brings the link into view
    viewer.ensureCursorVisible();
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, viewer.cursorRect(inside).center());
    return true;
}

}  // namespace player
