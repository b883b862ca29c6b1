#include "RichText.h"

#include <QHash>
#include <algorithm>

namespace swf {

namespace {

// Past this many formats, those no character uses any more are dropped.
constexpr std::size_t kFormatsKept = 64;

} // namespace

const CharFormat& RichText::formatAt(qsizetype index) const
{
    static const CharFormat none;
    return index >= 0 && index < size() ? m_formats[std::size_t(m_formatOf[std::size_t(index)])] : none;
}

CharFormat RichText::formatOf(qsizetype begin, qsizetype end) const
{
    begin = std::clamp<qsizetype>(begin, 0, size());
    end = std::clamp<qsizetype>(end, begin, size());
    if (begin == end)
        return CharFormat();
    CharFormat shared = formatAt(begin);
    int last = m_formatOf[std::size_t(begin)];
    for (qsizetype i = begin + 1; i < end; ++i) {
        if (const int index = m_formatOf[std::size_t(i)]; index != last) {
            shared = shared.common(m_formats[std::size_t(index)]);
            last = index;
        }
    }
    return shared;
}

int RichText::indexOf(const CharFormat& format)
{
    const auto found = std::find(m_formats.begin(), m_formats.end(), format);
    if (found != m_formats.end())
        return int(found - m_formats.begin());
    m_formats.push_back(format);
    return int(m_formats.size() - 1);
}

void RichText::applyFormat(qsizetype begin, qsizetype end, const CharFormat& format)
{
    begin = std::clamp<qsizetype>(begin, 0, size());
    end = std::clamp<qsizetype>(end, begin, size());
    QHash<int, int> changed;   // old entry to new, worked out once each
    for (qsizetype i = begin; i < end; ++i) {
        int& entry = m_formatOf[std::size_t(i)];
        auto it = changed.find(entry);
        if (it == changed.end()) {
            CharFormat merged = m_formats[std::size_t(entry)];
            merged.apply(format);
            it = changed.insert(entry, indexOf(merged));
        }
        entry = it.value();
    }
    dropUnusedFormats();
}

void RichText::replace(qsizetype begin, qsizetype end, const QString& text, const CharFormat& format)
{
    begin = std::clamp<qsizetype>(begin, 0, size());
    end = std::clamp<qsizetype>(end, begin, size());
    const int entry = indexOf(format);
    m_text.replace(begin, end - begin, text);
    m_formatOf.erase(m_formatOf.begin() + begin, m_formatOf.begin() + end);
    m_formatOf.insert(m_formatOf.begin() + begin, std::size_t(text.size()), entry);
    dropUnusedFormats();
}

void RichText::clear()
{
    m_text.clear();
    m_formatOf.clear();
    m_formats.clear();
}

void RichText::dropUnusedFormats()
{
    if (m_formats.size() <= kFormatsKept)
        return;
    std::vector<int> renumbered(m_formats.size(), -1);
    std::vector<CharFormat> kept;
    for (int& entry : m_formatOf) {
        int& next = renumbered[std::size_t(entry)];
        if (next < 0) {
            next = int(kept.size());
            kept.push_back(std::move(m_formats[std::size_t(entry)]));
        }
        entry = next;
    }
    m_formats = std::move(kept);
}

std::vector<RichText::Span> RichText::spans() const
{
    std::vector<Span> spans;
    for (qsizetype i = 0; i < size(); ++i) {
        const CharFormat* format = &m_formats[std::size_t(m_formatOf[std::size_t(i)])];
        if (spans.empty() || spans.back().format != format)
            spans.push_back({i, i + 1, format});
        else
            spans.back().end = i + 1;
    }
    return spans;
}

} // namespace swf
