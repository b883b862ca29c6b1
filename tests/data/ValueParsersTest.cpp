/*
 * Checks the parsers that turn setting text into booleans, colours and alignments, including which
 * inputs fall back to a default or raise an AppError of kind Conversion. Each test runs a table of
 * text and expected value and prints the input text when a case fails.
 */
#include "AppError.h"
#include "QtPrinters.h"
#include "ValueParsers.h"

#include <gtest/gtest.h>

using namespace player;

TEST(ValueParsers, ParseBoolKnowsFourWordsAndOtherwiseTakesTheDefault)
{
    // Surrounding whitespace and control characters are trimmed, and the word is matched
    // regardless of case. An expected value of -1 marks text that is not one of the four words, so
    // the caller's default is returned.
    const std::pair<const char*, int> cases[] = {
        {"  TRUE \t", 1}, {"1", 1}, {"\x01true\r\n", 1}, {"False", 0}, {" 0 ", 0},
        {"yes", -1}, {"", -1}, {"2", -1}, {"t rue", -1},
    };
    for (const auto& [text, expected] : cases) {
        for (const bool fallback : {false, true}) {
            const bool wanted = expected < 0 ? fallback : expected == 1;
            EXPECT_EQ(ParseBool(text, fallback), wanted) << "'" << text << "' default " << fallback;
        }
    }
}

TEST(ValueParsers, ParseColorReadsWebPlatformAndBareHexadecimal)
{
    // "#RRGGBB" has its byte pairs reversed, so "#FF8000" becomes 0x0080FF. "$" text and bare
    // hexadecimal are taken in the order written. With "#", only the first six digits are reversed
    // in pairs.
    const std::pair<const char*, TColor> cases[] = {
        {"#FF8000", 0x0080FF},
        {"$0080FF", 0x0080FF},
        {"0080FF", 0x0080FF},
        {"#ff8000", 0x0080FF},
        {"FF0000", 0xFF0000},
        {"255", 0x255},
        {"#12345", 0x12345},         // five digits are taken as they are
        {"#11223344", 0x332211},     // past the sixth digit nothing counts
        {"$8000000F", static_cast<TColor>(0x8000000Fu)},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseColor(text), expected) << text;
}

TEST(ValueParsers, ParseColorFailsWithTheConversionErrorOfTheHexText)
{
    // The text is first rewritten into "$" form, with "#" pairs already reversed, and the error
    // reports that rewritten text. Because of this, "#GG0000" shows up as "$0000GG". A leading
    // space stops "#" from being recognised.
    const std::pair<const char*, const char*> cases[] = {
        {"", "'$' is not a valid integer value"},
        {"red", "'$red' is not a valid integer value"},
        {"#GG0000", "'$0000GG' is not a valid integer value"},
        {" #FF8000", "'$ #FF8000' is not a valid integer value"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseColor(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), AppError::Kind::Conversion);
            EXPECT_EQ(error.text(), QString(message));
        }
    }
}

TEST(ValueParsers, ParseAlignmentCentresAnythingButLeftAndRight)
{
    EXPECT_EQ(ParseAlignment("RIGHT"), Qt::AlignRight);
    EXPECT_EQ(ParseAlignment("Left"), Qt::AlignLeft);
    EXPECT_EQ(ParseAlignment("center"), Qt::AlignHCenter);
    EXPECT_EQ(ParseAlignment(""), Qt::AlignHCenter);
    // Left and right are matched regardless of case but without trimming, so " left" falls through
    // to centred.
    EXPECT_EQ(ParseAlignment(" left"), Qt::AlignHCenter);
}

TEST(ValueParsers, ParseAlignKnowsTheSevenNames)
{
    // The names are matched regardless of case. Unknown text, including the empty string, gives
    // Align::None.
    const std::pair<const char*, Align> cases[] = {
        {"none", Align::None}, {"TOP", Align::Top}, {"Bottom", Align::Bottom},
        {"left", Align::Left}, {"Right", Align::Right}, {"Client", Align::Client},
        {"custom", Align::Custom}, {"middle", Align::None}, {"", Align::None},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseAlign(text), expected) << text;
}
