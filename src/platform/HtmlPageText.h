#pragma once

#include <QByteArray>
#include <QString>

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

}  // namespace player
