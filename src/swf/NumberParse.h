#pragma once

#include <QString>
#include <QStringView>

namespace swf {

// The value of a decimal text (a sign, digits with at most one point, an "e" exponent) as the
// Flash Player computes it: the integer digits, plus each fraction digit times its own tenth
// power, times or divided by the power of ten of the exponent. The result may differ in its last
// bits from the nearest double.
double decimalTextValue(QStringView text);

// Text to number as version 5 and later movies convert it: leading white space, then a whole
// decimal number; from version 6 also "0x" hexadecimal and, without leading white space, octal
// with a leading 0, both wrapping at 32 bits. Anything else, trailing white space too, is NaN.
double scriptTextToNumber(const QString& text, int version);

} // namespace swf
