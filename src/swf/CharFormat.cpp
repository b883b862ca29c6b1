/*
 * Implements merging and intersecting of text formats whose fields are all optional. One visitor
 * walks every field of two formats in pairs, and both apply and common go through it. Also
 * provides the default format and the names of the alignments.
 */
#include "CharFormat.h"

namespace swf {

namespace {

// This list is the only place apply and common learn the fields, so a field missing here is
// ignored by both.
template <typename Visit>
void eachField(CharFormat& a, const CharFormat& b, Visit visit)
{
    visit(a.font, b.font);
    visit(a.size, b.size);
    visit(a.color, b.color);
    visit(a.bold, b.bold);
    visit(a.italic, b.italic);
    visit(a.underline, b.underline);
    visit(a.url, b.url);
    visit(a.target, b.target);
    visit(a.align, b.align);
    visit(a.leftMargin, b.leftMargin);
    visit(a.rightMargin, b.rightMargin);
    visit(a.indent, b.indent);
    visit(a.leading, b.leading);
    visit(a.blockIndent, b.blockIndent);
    visit(a.bullet, b.bullet);
    visit(a.kerning, b.kerning);
    visit(a.letterSpacing, b.letterSpacing);
    visit(a.tabStops, b.tabStops);
}

// Indexed by the Align value, so the order must follow the enum: Left, Right, Center, Justify.
const char* const kAlignNames[] = {"left", "right", "center", "justify"};

} // namespace

void CharFormat::apply(const CharFormat& other)
{
    eachField(*this, other, [](auto& mine, const auto& theirs) {
        // An unset field in the other format leaves this one unchanged.
        if (theirs)
            mine = theirs;
    });
}

CharFormat CharFormat::common(const CharFormat& other) const
{
    CharFormat shared = *this;
    eachField(shared, other, [](auto& mine, const auto& theirs) {
        // A field set in one format and unset in the other also counts as different: sizes 12 and
        // unset give unset.
        if (mine != theirs)
            mine.reset();
    });
    return shared;
}

CharFormat CharFormat::defaults()
{
    CharFormat format;
    format.font = QStringLiteral("Times New Roman");
    format.size = 12;
    format.color = 0;
    format.bold = format.italic = format.underline = false;
    format.url = format.target = QString();
    format.align = Align::Left;
    format.leftMargin = format.rightMargin = format.indent = format.leading = format.blockIndent = 0;
    format.bullet = format.kerning = false;
    format.letterSpacing = 0;
    format.tabStops = std::vector<double>();
    return format;
}

QString CharFormat::alignName(Align align)
{
    return QLatin1String(kAlignNames[int(align)]);
}

std::optional<CharFormat::Align> CharFormat::alignNamed(const QString& name)
{
    // The match ignores case, so "Center" gives Align::Center; any other name gives nullopt.
    for (int i = 0; i < 4; ++i) {
        if (name.compare(QLatin1String(kAlignNames[i]), Qt::CaseInsensitive) == 0)
            return Align(i);
    }
    return std::nullopt;
}

} // namespace swf
