/*
 * Reads the small value syntaxes of scene keys: booleans, colours and alignment names. A colour is
 * first rewritten as "$" hexadecimal text in the file's byte order and then handed to StrToInt.
 * Names are matched lower-cased against fixed tables, with a fallback for anything unknown.
 */
#include "ValueParsers.h"

#include "NumberText.h"

#include <array>
#include <utility>

namespace player {

namespace {

// Strips blanks and control characters from both ends.
QString TrimControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Any code unit at or below the space character counts as a blank.
    while (first < last && text[first] <= u' ')
        ++first;
    while (last > first && text[last - 1] <= u' ')
        --last;
    return text.mid(first, last - first);
}

// "#RRGGBB" written as the "$BBGGRR" the colour value uses; bare text gets the "$" too.
QString ColorValueText(const QString& text)
{
    if (text.startsWith(u'#')) {
        const QString web = text.mid(1);
        // A web colour with fewer than six digits is passed on unswapped.
        if (web.size() < 6)
            return u'$' + web;
        // The first six digits are reordered from web order to the file's order. Example:
        // "#112233" becomes "$332211"; digits past the sixth are dropped.
        return u'$' + web.mid(4, 2) + web.mid(2, 2) + web.left(2);
    }
    // Text already starting with "$" is kept as it is, so "FF" becomes "$FF".
    return text.startsWith(u'$') ? text : u'$' + text;
}

template <typename Value, std::size_t N>
Value LookUp(const QString& text, const std::array<std::pair<const char16_t*, Value>, N>& names,
             Value fallback)
{
    // Only the text is lower-cased, so the table names must be written in lower case, as they are
    // below.
    const QString lower = text.toLower();
    for (const auto& [name, value] : names)
        if (lower == QStringView(name))
            return value;
    return fallback;
}

}  // namespace

bool ParseBool(const QString& text, bool fallback)
{
    const QString value = TrimControls(text).toLower();
    if (value == u"true" || value == u"1")
        return true;
    if (value == u"false" || value == u"0")
        return false;
    return fallback;
}

TColor ParseColor(const QString& text)
{
    return StrToInt(ColorValueText(text));
}

Qt::Alignment ParseAlignment(const QString& text)
{
    static constexpr std::array<std::pair<const char16_t*, Qt::AlignmentFlag>, 2> kNames{{
        {u"left", Qt::AlignLeft}, {u"right", Qt::AlignRight}}};
    // Empty or unknown text gives Qt::AlignHCenter.
    return LookUp(text, kNames, Qt::AlignHCenter);
}

Align ParseAlign(const QString& text)
{
    static constexpr std::array<std::pair<const char16_t*, Align>, 7> kNames{{
        {u"none", Align::None}, {u"top", Align::Top}, {u"bottom", Align::Bottom},
        {u"left", Align::Left}, {u"right", Align::Right}, {u"client", Align::Client},
        {u"custom", Align::Custom}}};
    return LookUp(text, kNames, Align::None);
}

}  // namespace player
