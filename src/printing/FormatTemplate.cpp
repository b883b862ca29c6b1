/*
 * Fills printf-style specifiers in a template from a list of values. Each match is converted by
 * its letter, with the precision capped, and padded to its clamped width. Text between matches is
 * copied unchanged.
 */
#include "FormatTemplate.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace player {

namespace {

// Widths and precisions come from course files; keep them to what a caption can use.
constexpr int kMostDigits = 30;

// One value by its conversion letter; precision -1 means the letter's default.
QString Converted(QChar letter, int precision, const QVariant& value)
{
    // Every letter but s reads the value as a double; s, and anything else, uses the value's own
    // text.
    const double number = value.toDouble();
    switch (letter.toLower().unicode()) {
    case 'd':
    case 'u':
        // The cast truncates toward zero, so 3.7 gives "3". u keeps a negative sign, just as d
        // does.
        return QString::number(qint64(number));
    case 'x':
        return QString::number(qint64(number), 16).toUpper();
    case 'f':
        return QString::number(number, 'f', precision < 0 ? 2 : precision);
    case 'e':
        return QString::number(number, 'E', precision < 0 ? 15 : precision);
    case 'n':
        return QLocale::c().toString(number, 'f', precision < 0 ? 2 : precision).replace(u',', u' ');
    case 'g':
        return QString::number(number, 'g', precision < 0 ? 15 : precision);
    default:
        return value.toString();
    }
}

}  // namespace

QString FormatTemplate(const QString& text, const QVariantList& values)
{
    // Group 1 is the width with an optional minus, 2 the precision, 3 the letter, in either case.
    static const QRegularExpression specifier(QStringLiteral("%(-?\\d*)(?:\\.(\\d+))?([dDuUxXfFeEgGnNsS%])"));
    QString result;
    qsizetype from = 0;
    qsizetype next = 0;
    for (auto it = specifier.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QChar letter = match.captured(3).at(0);
        // "%%" consumes no value.
        if (letter == u'%') {
            result += u'%';
        } else if (next < values.size()) {
            const QString precision = match.captured(2);
            // The precision is capped at kMostDigits: "%.50f" prints 30 decimals.
            const int digits = precision.isEmpty() ? -1 : std::min(precision.toInt(), kMostDigits);
            const QString value = Converted(letter, digits, values[next++]);
            // A negative width pads on the right: "%-5d" with 42 gives "42   ". A longer value is
            // never cut.
            const int width = std::clamp(match.captured(1).toInt(), -kMostDigits, kMostDigits);
            result += width < 0 ? value.leftJustified(-width) : value.rightJustified(width);
        } else {
            result += match.captured();
        }
    }
    return result + text.mid(from);
}

}  // namespace player
