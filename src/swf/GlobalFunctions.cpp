#include "GlobalFunctions.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "NumberParse.h"
#include "SwfText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace swf {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The exponent after "e": its digits wrap at 32 bits as the Flash Player reads them.
qint32 exponentAt(const QString& text, qsizetype& i)
{
    const qsizetype start = i;
    qsizetype at = i + 1;
    const bool negative = at < text.size() && text.at(at) == QLatin1Char('-');
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        ++at;
    if (at >= text.size() || !isAsciiDigit(text.at(at))) {
        i = start;
        return 0;   // "10e" and "10e-" have no exponent
    }
    quint32 exponent = 0;
    for (; at < text.size() && isAsciiDigit(text.at(at)); ++at)
        exponent = exponent * 10 + static_cast<quint32>(text.at(at).digitValue());
    i = at;
    return negative ? -static_cast<qint32>(exponent) : static_cast<qint32>(exponent);
}

QString escape(const QString& text, int version)
{
    const QByteArray bytes = version >= 6 ? text.toUtf8() : text.toLatin1();
    QString out;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (std::isalnum(c))
            out += QLatin1Char(static_cast<char>(c));
        else
            out += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

int hexDigit(QChar c)
{
    const int value = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
    return c.unicode() < 128 ? value : -1;
}

// %XX sequences become bytes and "+" a space; the text is then read in the movie's encoding. A
// "%" not followed by two hexadecimal digits drops out with the characters up to the first that
// is not one.
QString unescape(const QString& text, int version)
{
    QByteArray bytes;
    const QByteArray source = version >= 6 ? text.toUtf8() : text.toLatin1();
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source.at(i) != '%') {
            bytes += source.at(i) == '+' ? ' ' : source.at(i);
            continue;
        }
        const int high = i + 1 < source.size() ? hexDigit(QChar(source.at(i + 1))) : -1;
        const int low = high >= 0 && i + 2 < source.size() ? hexDigit(QChar(source.at(i + 2))) : -1;
        if (low >= 0)
            bytes += static_cast<char>(high * 16 + low);
        i += high < 0 ? 1 : 2;
    }
    return decodeText(bytes, version);
}

Value parseInt(Avm& a, const NativeArgs& args)
{
    QString text = a.toString(arg(args, 0)).trimmed();
    int radix = arg(args, 1).isUndefined() ? 10 : a.toInt32(args[1]);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    if (arg(args, 1).isUndefined() && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        radix = 16;
        text = text.mid(2);
    }
    if (radix < 2 || radix > 36)
        return Value(std::nan(""));
    double result = 0;
    qsizetype used = 0;
    for (; used < text.size(); ++used) {
        const QChar c = text.at(used);
        const int digit = isAsciiDigit(c) ? c.digitValue() : c.isLetter() && c.unicode() < 128 ? c.toLower().unicode() - 'a' + 10 : 99;
        if (digit >= radix)
            break;
        result = result * radix + digit;
    }
    if (used == 0)
        return Value(std::nan(""));
    return Value(negative ? -result : result);
}

void installTimers(Avm& avm)
{
    Object* global = avm.global();
    method(global, "setInterval", avm, [](Avm& a, const Value&, const NativeArgs& args) { return a.timers().add(a, args, true); });
    method(global, "setTimeout", avm, [](Avm& a, const Value&, const NativeArgs& args) { return a.timers().add(a, args, false); });
    const auto clear = [](Avm& a, const Value&, const NativeArgs& args) {
        a.timers().remove(a.toInt32(arg(args, 0)));
        return Value();
    };
    method(global, "clearInterval", avm, clear);
    method(global, "clearTimeout", avm, clear);
}

} // namespace

// Digits with any number of points (the later ones are skipped, and then the exponent is
// ignored), then an exponent; whatever follows is left alone.
double parseFloatPrefix(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    QString number;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number += text.at(i++);
    bool digits = false;
    int points = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.')) {
            if (++points == 1)
                number += c;
        } else if (isAsciiDigit(c)) {
            number += c;
            digits = true;
        } else {
            break;
        }
    }
    if (!digits)
        return std::numeric_limits<double>::quiet_NaN();
    if (points < 2 && i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E')))
        number += QStringLiteral("e%1").arg(exponentAt(text, i));
    return decimalTextValue(number);
}

void installGlobalFunctions(Avm& avm)
{
    Object* global = avm.global();
    if (avm.version() >= 5) {   // version 4 movies read these names as plain, unset variables
        global->setHidden(QStringLiteral("NaN"), Value(std::nan("")));
        global->setHidden(QStringLiteral("Infinity"), Value(std::numeric_limits<double>::infinity()));
    }
    // Without an argument there is no number: isNaN() is true and isFinite() false.
    method(global, "isNaN", avm, [](Avm& a, const Value&, const NativeArgs& args) {
        return Value(args.empty() || std::isnan(a.toNumber(args[0])));
    });
    method(global, "isFinite", avm, [](Avm& a, const Value&, const NativeArgs& args) {
        return Value(!args.empty() && std::isfinite(a.toNumber(args[0])));
    });
    method(global, "parseFloat", avm, [](Avm& a, const Value&, const NativeArgs& args) {
        return args.empty() ? Value() : Value(parseFloatPrefix(a.toString(args[0])));
    });
    method(global, "parseInt", avm, [](Avm& a, const Value&, const NativeArgs& args) { return parseInt(a, args); });
    method(global, "escape", avm, [](Avm& a, const Value&, const NativeArgs& args) {
        return args.empty() ? Value() : Value(escape(a.toString(args[0]), a.version()));
    });
    method(global, "unescape", avm, [](Avm& a, const Value&, const NativeArgs& args) {
        return args.empty() ? Value() : Value(unescape(a.toString(args[0]), a.version()));
    });
    installTimers(avm);
}

} // namespace swf
