#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace player {

// Course pages are Windows-1251 unless they start with the UTF-8 byte-order mark or declare
// another character set in a meta tag (either form: charset="…" or content="…; charset=…").
// A declared set that this program cannot decode is read as Windows-1251.
QString DecodePage(const QByteArray& bytes);

// The character set a page declares in its head, lower-cased; empty when it declares none.
QByteArray DeclaredCharset(const QByteArray& bytes);

// Qt's rich text reads a linked style sheet only when its link names the type "text/css", which
// browsers never required; links to style sheets without a type get it.
QString WithStyleSheetTypes(const QString& html);

// What a search reads of a page: its title, its visible text with every run of blanks made one
// blank, and the targets of its links in the order they appear.
struct PageText {
    QString title;
    QString body;
    QStringList links;
};

// Reads the page's text without laying it out: tags are dropped (those that break lines leave a
// blank), the contents of scripts, style sheets and comments are skipped, and character
// references are resolved. A page cut off in the middle of a tag yields what came before.
PageText ReadPageText(const QString& html);

}  // namespace player
