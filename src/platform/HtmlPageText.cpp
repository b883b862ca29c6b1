/*
 * Turns raw page bytes into text and prepares it for Qt's rich text. DecodePage uses UTF-8 when
 * the bytes start with the byte-order mark. Otherwise it uses the set named by a meta tag within
 * the first 4096 bytes, which DeclaredCharset finds. With no such tag, a Windows-1251 name, or a
 * set Qt cannot decode, it falls back to CodePage::FromAnsi. WithStyleSheetTypes then works on the
 * decoded text.
 */
#include "HtmlPageText.h"

#include "CodePage.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace player {

namespace {

// Meta tags stand in the head; a declaration further down is not looked for.
constexpr qsizetype kHeadScanBytes = 4096;

bool IsWindows1251(const QByteArray& charset)
{
    // These three spellings all go to CodePage::FromAnsi instead of QStringDecoder.
    return charset == "windows-1251" || charset == "cp1251" || charset == "x-cp1251";
}

}  // namespace

QByteArray DeclaredCharset(const QByteArray& bytes)
{
    static const QRegularExpression kMetaCharset(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9_:.-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the search works whatever the page's real
    // encoding.
    const QString head = QString::fromLatin1(bytes.left(kHeadScanBytes));
    const QRegularExpressionMatch match = kMetaCharset.match(head);
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

QString DecodePage(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const QByteArray charset = DeclaredCharset(bytes);
    if (charset.isEmpty() || IsWindows1251(charset))
        return CodePage::FromAnsi(bytes);
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return CodePage::FromAnsi(bytes);
    return decoder.decode(bytes);
}

QString WithStyleSheetTypes(const QString& html)
{
    static const QRegularExpression kLinkTag(QStringLiteral(R"(<link\b[^>]*>)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kStyleSheet(QStringLiteral(R"(\brel\s*=\s*["']?stylesheet)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kType(QStringLiteral(R"(\btype\s*=)"), QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype copied = 0;
    for (auto it = kLinkTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        if (!tag.captured().contains(kStyleSheet) || tag.captured().contains(kType))
            continue;
        // The 5 is the length of "<link", so the attribute goes right after the tag name: "<link
        // rel=stylesheet href=a.css>" becomes "<link type="text/css" rel=stylesheet href=a.css>".
        // copied marks how much of html has already been moved into result.
        result += QStringView(html).mid(copied, tag.capturedStart() + 5 - copied);
        result += QStringLiteral(" type=\"text/css\"");
        copied = tag.capturedStart() + 5;
    }
    // If no tag needed the attribute, copied is still 0 and the input comes back unchanged.
    return copied == 0 ? html : result + html.mid(copied);
}

}  // namespace player
