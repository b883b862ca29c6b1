#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace swf {

// The format of a stretch of text, as a TextFormat carries it: a field left unset says nothing
// (a format applied over another changes only what it sets; the format of a range keeps only what
// all of its characters share).
struct CharFormat {
    enum class Align { Left, Right, Center, Justify };
    std::optional<QString> font;
    std::optional<double> size;   // points
    std::optional<quint32> color;
    std::optional<bool> bold, italic, underline;
    std::optional<QString> url, target;
    std::optional<Align> align;
    std::optional<double> leftMargin, rightMargin, indent, leading, blockIndent;   // points
    std::optional<bool> bullet, kerning;
    std::optional<double> letterSpacing;
    std::optional<std::vector<double>> tabStops;

    bool operator==(const CharFormat&) const = default;

    // The fields the other format sets replace these.
    void apply(const CharFormat& other);
    // Only the fields both formats set to the same value stay set.
    CharFormat common(const CharFormat& other) const;

    // A field's format when nothing else is known: Times New Roman 12, black, left aligned.
    static CharFormat defaults();

    static QString alignName(Align align);   // "left", "right", "center", "justify"
    static std::optional<Align> alignNamed(const QString& name);
};

} // namespace swf
