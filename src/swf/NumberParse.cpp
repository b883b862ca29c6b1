/*
 * Converts script text to numbers. scriptTextToNumber picks octal, hexadecimal or decimal by
 * regular expression and movie version. Decimal text goes to decimalTextValue, which adds up
 * digits one at a time. Octal and hex digits go to wrappedInteger, which keeps only the low 32
 * bits.
 */
#include "NumberParse.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digits of a number in a base as a 32-bit integer: higher digits wrap away.
double wrappedInteger(QStringView digits, int base, bool negative)
{
    quint32 value = 0;
    for (const QChar c : digits)
        value = value * static_cast<quint32>(base) + static_cast<quint32>(QStringLiteral("0123456789abcdef").indexOf(c.toLower()));
    if (negative)
        value = 0u - value;
    return static_cast<double>(static_cast<qint32>(value));
}

bool isLeadingSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

double decimalTextValue(QStringView text)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text.at(i) == QLatin1Char('-');
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    double value = 0;
    for (; i < text.size() && isDigit(text.at(i)); ++i)
        value = value * 10 + text.at(i).digitValue();
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        double scale = 1;
        // "0.25" becomes 2 * 0.1 + 5 * 0.01. Rounding in each step can leave the last bits off the
        // nearest double.
        for (++i; i < text.size() && isDigit(text.at(i)); ++i) {
            scale /= 10;
            value += text.at(i).digitValue() * scale;
        }
    }
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        constexpr qint64 kBeyondAnyDouble = 1000;   // past this every non-zero value over- or underflows
        // The clamp keeps abs and the cast in range. Past ±1000, every non-zero value already
        // gives infinity or zero.
        const qint64 exponent = std::clamp<qint64>(text.mid(i + 1).toLongLong(), -kBeyondAnyDouble, kBeyondAnyDouble);
        const double power = std::pow(10.0, static_cast<double>(std::abs(exponent)));
        value = exponent >= 0 ? value * power : value / power;
    }
    return negative ? -value : value;
}

double scriptTextToNumber(const QString& text, int version)
{
    static const QRegularExpression octal(QStringLiteral("^([-+]?)0([0-7]+)$"));
    static const QRegularExpression hexadecimal(QStringLiteral("^0[xX]([0-9a-fA-F]+)$"));
    static const QRegularExpression decimal(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    if (version >= 6) {
        // Octal is matched on the raw text before leading spaces are skipped, so " 010" falls
        // through to decimal and gives 10.
        if (const auto match = octal.match(text); match.hasMatch())
            return wrappedInteger(match.capturedView(2), 8, match.capturedView(1) == QLatin1String("-"));
    }
    qsizetype start = 0;
    while (start < text.size() && isLeadingSpace(text.at(start)))
        ++start;
    const QStringView rest = QStringView(text).mid(start);
    if (version >= 6) {
        if (const auto match = hexadecimal.match(rest); match.hasMatch())
            return wrappedInteger(match.capturedView(1), 16, false);
    }
    // The pattern must cover the whole rest, so trailing spaces, an empty rest or "0x1A" before
    // version 6 give NaN.
    if (!decimal.match(rest).hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    return decimalTextValue(rest);
}

} // namespace swf
