#include "swf/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NumberParse, TextConvertsToNumbersByVersion)
{
    const struct {
        const char* text;
        int version;
        double number;   // NaN: not a number
    } cases[] = {
        {"12", 6, 12},
        {" \t 12", 6, 12},        // leading white space is skipped
        {"12 ", 6, NAN},          // trailing white space is not
        {"\r12\r", 6, NAN},
        {"123e-1", 6, 12.3},
        {"0x10", 6, 16},
        {"0x10", 5, NAN},         // hexadecimal from version 6 on
        {"0x1999999981ffffff", 6, -2113929217},   // wraps at 32 bits
        {"010", 6, 8},            // octal with a leading zero
        {"-010", 6, -8},
        {" 010", 6, 10},          // but not after white space
        {"010", 5, 10},
        {"-037777777777", 6, 1},
        {"09", 6, 9},
        {"100a", 6, NAN},
        {"inf", 6, NAN},
        {"Infinity", 6, NAN},
        {"", 6, NAN},
    };
    for (const auto& c : cases) {
        const double number = swf::scriptTextToNumber(QString::fromLatin1(c.text), c.version);
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(number)) << c.text << " v" << c.version << " gave " << number;
        else
            EXPECT_EQ(number, c.number) << c.text << " v" << c.version;
    }
}

// The Flash Player sums the fraction digit by digit, which is not always the nearest double.
TEST(NumberParse, DecimalsAreSummedDigitByDigit)
{
    EXPECT_EQ(swf::decimalTextValue(u".1499999"), 0.14999990000000005);
    EXPECT_EQ(swf::decimalTextValue(u"-34.5e2"), -3450);
    EXPECT_EQ(swf::decimalTextValue(u"5e-400"), 0);
    EXPECT_TRUE(std::isinf(swf::decimalTextValue(u"9e99999")));
}
