/*
 * Turns the bytes of loaded text files into text, splits name=value pairs, and percent-escapes
 * text.
 */
#include "FormEncoding.h"

#include <QStringDecoder>
#include <QUrl>

namespace swf {

namespace {

QString fromCodePage(const QByteArray& bytes)
{
    // If this code page decoder is unavailable, the bytes are read as Latin-1.
    QStringDecoder decoder("windows-1252");
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

QString unescapeFormText(QString text)
{
    // Pluses become spaces before percent decoding, so an encoded %2B stays a plus.
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

QString decodeLoadedText(const QByteArray& bytes, int version)
{
    if (version < 6)
        return fromCodePage(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16);   // reads the byte-order mark
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // A stateless decoder reports any invalid sequence, and the bytes are then read in the code
    // page.
    return utf8.hasError() ? fromCodePage(bytes) : text;
}

std::vector<std::pair<QString, QString>> decodeVariables(const QString& text)
{
    std::vector<std::pair<QString, QString>> variables;
    for (const QString& pair : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString name = unescapeFormText(equals < 0 ? pair : pair.left(equals));
        // A pair without "=" gets an empty value, and a pair with an empty name is dropped.
        if (!name.isEmpty())
            variables.emplace_back(name, equals < 0 ? QString() : unescapeFormText(pair.mid(equals + 1)));
    }
    return variables;
}

QString escapeFormText(const QString& text)
{
    // Passing "-._~" as characters to encode leaves only letters and digits unescaped, so "a.b"
    // becomes "a%2Eb".
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("", "-._~"));
}

} // namespace swf
