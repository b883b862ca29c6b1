#pragma once

#include "CharFormat.h"

#include <QString>
#include <vector>

namespace swf {

// A text with a format for each character. Characters share formats: each refers to one entry of
// a small table of the distinct formats in use.
class RichText {
public:
    const QString& text() const { return m_text; }
    qsizetype size() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }

    const CharFormat& formatAt(qsizetype index) const;
    // What every character of [begin, end) shares; nothing set for an empty range.
    CharFormat formatOf(qsizetype begin, qsizetype end) const;
    // Applies the set fields of the format to the characters of [begin, end).
    void applyFormat(qsizetype begin, qsizetype end, const CharFormat& format);
    // Replaces [begin, end) with text in one format.
    void replace(qsizetype begin, qsizetype end, const QString& text, const CharFormat& format);
    void append(const QString& text, const CharFormat& format) { replace(size(), size(), text, format); }
    void clear();

    // Stretches of characters in one format, in order.
    struct Span {
        qsizetype begin, end;
        const CharFormat* format;
    };
    std::vector<Span> spans() const;

private:
    int indexOf(const CharFormat& format);
    void dropUnusedFormats();

    QString m_text;
    std::vector<int> m_formatOf;   // an entry of m_formats for each character
    std::vector<CharFormat> m_formats;
};

} // namespace swf
