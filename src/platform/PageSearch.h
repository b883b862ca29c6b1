#pragma once

#include <QList>
#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace player {

// Every occurrence of `text` in the page, in reading order, each as a cursor that selects it.
// Case and "ё"/"е" do not matter; a match lies within one paragraph (or table cell). Empty text
// finds nothing.
QList<QTextCursor> FindInPage(QTextDocument& page, const QString& text);

}  // namespace player
