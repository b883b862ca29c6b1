#pragma once

#include "RichText.h"

#include <functional>

namespace swf {

// The Flash HTML subset of text fields: P, BR, FONT, B, I, U, A, LI, SPAN and TEXTFORMAT, the
// entities of XML and numeric ones.
struct HtmlReading {
    CharFormat base;              // the format of text outside every tag
    bool condenseWhite = false;   // runs of white space read as one space
    bool multiline = true;        // paragraphs and line breaks end lines; else they add nothing
    // The format a style sheet gives a selector ("p", ".name"), if it has one.
    std::function<std::optional<CharFormat>(const QString& selector)> style;
};

// Appends the text of the HTML, each character in the format its tags give it. In a multiline
// field line breaks and the ends of paragraphs become "\r"; white space is kept.
void readHtml(const QString& html, const HtmlReading& reading, RichText& into);

// The HTML a field gives for its text, as the Flash Player writes it: a P (or LI for bullets) a
// paragraph, each ended by "\r" but the last, inside a TEXTFORMAT when the paragraph has margins, indents, leading or tab stops, the
// whole format in a FONT tag and the changes within in FONT, A, B, I and U tags.
QString writeHtml(const RichText& text, const CharFormat& emptyFormat);

} // namespace swf
