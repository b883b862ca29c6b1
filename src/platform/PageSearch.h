#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCursor>

class QTextDocument;

namespace player {

// Every occurrence of `text` in the page, in reading order, each as a cursor that selects it.
// Case and "ё"/"е" do not matter; a match lies within one paragraph (or table cell). Empty text
// finds nothing.
QList<QTextCursor> FindInPage(QTextDocument& page, const QString& text);

// Every word of the page that begins with one of the folded query words (see QueryWords), in
// reading order, each as a cursor that selects the whole word.
QList<QTextCursor> FindWordsInPage(QTextDocument& page, const QStringList& queryWords);

}  // namespace player
