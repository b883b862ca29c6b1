/*
 * Parses INI text once and then answers lookups without copying it. Sections and key lines are
 * stored as offset spans into the kept text. Index tables sorted by case-insensitive name, with
 * file order kept among equal names, let binary searches find the first section or key of a name.
 * Name lists are cut to the fixed buffer size the reader reports. Recorded line-break offsets turn
 * spans into line numbers, and duplicates later in the file can be listed as shadowed.
 */
#include "IniFile.h"

#include "CodePage.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <numeric>

namespace player {

namespace {

bool IsBlank(QChar c)
{
    // Only space and tab are blanks. Other characters stay part of names and values.
    return c == u' ' || c == u'\t';
}

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// A value enclosed in a pair of the same quote character loses them.
QStringView Unquote(QStringView value)
{
    // "'abc'" gives abc, while "\"abc'" and a lone "\"" stay as they are.
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
                        && value.back() == value.front();
    return quoted ? value.sliced(1, value.size() - 2) : value;
}

int CompareNames(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

// The first of `order` (sorted by the names `nameOf` gives, then by file order) whose name equals
// `name` without regard to case, or -1.
template <typename NameOf>
qint32 FindFirst(std::vector<qint32>::const_iterator begin, std::vector<qint32>::const_iterator end,
                 QStringView name, NameOf nameOf)
{
    // Because the order is sorted stably, lower_bound lands on the earliest of equal names, so a
    // duplicate section or key resolves to its first appearance in the file.
    const auto it = std::lower_bound(begin, end, name, [&nameOf](qint32 index, QStringView wanted) {
        return CompareNames(nameOf(index), wanted) < 0;
    });
    return it != end && CompareNames(nameOf(*it), name) == 0 ? *it : -1;
}

// Sorts `order` by the names `nameOf` gives, file order among equal names.
template <typename NameOf>
void SortByName(std::vector<qint32>::iterator begin, std::vector<qint32>::iterator end, NameOf nameOf)
{
    std::stable_sort(begin, end, [&nameOf](qint32 a, qint32 b) { return CompareNames(nameOf(a), nameOf(b)) < 0; });
}

// A name list as the reader's buffer holds it: each name takes its length plus a zero byte, and
// the list ends with one more zero. A name that reaches the last two bytes is cut before them and
// ends the list; an empty remainder adds nothing, because an empty name marks the end.
struct FittedNames {
    QStringList names;
    bool lastCut = false;   // the last name is cut short
    bool complete = true;   // every name is listed whole
};

template <typename NameAt>
FittedNames FitNameList(qsizetype count, NameAt nameAt)
{
    FittedNames fitted;
    // Two bytes are kept back for the closing zeros. With room 10 and the names "ab", "cdefgh",
    // "xyz": "ab" leaves 7, "cdefgh" leaves 0, and "xyz" does not fit, giving lastCut false and
    // complete false. With room 5, "abcdefg" is listed as "abcde" and lastCut is true.
    qsizetype room = IniFile::kNameListBytes - 2;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView name = nameAt(i);
        if (name.size() > room) {
            fitted.lastCut = room > 0;
            if (fitted.lastCut)
                fitted.names.append(name.left(room).toString());
            fitted.complete = false;
            break;
        }
        fitted.names.append(name.toString());
        // An exact fit uses the last of the room with no zero after it, so the list ends here. It
        // is complete only if this was the last name.
        if (name.size() == room) {
            fitted.complete = i + 1 == count;
            break;
        }
        room -= name.size() + 1;
    }
    return fitted;
}

}  // namespace

IniFile IniFile::FromFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty IniFile, not an error.
    if (!file.open(QIODevice::ReadOnly))
        return IniFile();
    // The bytes are let go before the text is indexed.
    return FromText(CodePage::DecodeText(file.readAll()));
}

IniFile IniFile::FromBytes(const QByteArray& bytes)
{
    return FromText(CodePage::DecodeText(bytes));
}

IniFile IniFile::FromText(QString text)
{
    IniFile ini;
    ini.text_ = std::move(text);
    // The text is cut so that every offset fits the qint32 fields of Span.
    ini.text_.truncate(std::numeric_limits<qint32>::max());
    ini.Read();
    return ini;
}

IniFile::Line IniFile::Classify(QStringView line)
{
    line = TrimBlanks(line);
    // Blank lines and lines starting with ";" are ignored.
    if (line.isEmpty() || line.front() == u';')
        return {};
    if (line.front() == u'[') {
        // The name runs to the last "]", so "[a]b]" names "a]b" and "[]" names nothing. Without
        // any "]" the line is tested as a key.
        const qsizetype close = line.lastIndexOf(u']');
        if (close > 0)
            return {Line::Kind::Section, line.sliced(1, close - 1)};
    }
    const qsizetype equals = line.indexOf(u'=');
    // The whole trimmed line is stored. It is split at its first "=" only when read, so a value
    // may itself contain "=".
    if (equals < 0 || TrimBlanks(line.first(equals)).isEmpty())
        return {};
    return {Line::Kind::Key, line};
}

template <typename Visit>
void IniFile::ForEachLine(Visit visit) const
{
    const QStringView text(text_);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        // CR and LF each end a line, so CRLF leaves an empty line between them, which is ignored.
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        const Line line = Classify(text.sliced(start, end - start));
        if (line.kind != Line::Kind::Other)
            visit(line);
        start = end + 1;
    }
}

void IniFile::Read()
{
    // Counted first, so that the tables take no more room than they need.
    qsizetype sectionCount = 0;
    qsizetype keyCount = 0;
    // The first pass only counts, and the second pass fills the reserved tables.
    ForEachLine([&](const Line& line) { ++(line.kind == Line::Kind::Section ? sectionCount : keyCount); });
    sections_.reserve(size_t(sectionCount));
    keys_.reserve(size_t(keyCount));

    bool inSection = false;
    ForEachLine([&](const Line& line) {
        if (line.kind == Line::Kind::Section) {
            // Keys before the first section, or after an empty "[]" header, belong to no section
            // and are dropped.
            inSection = !line.text.isEmpty();
            if (inSection)
                sections_.push_back({SpanOf(line.text), qint32(keys_.size()), 0});
        } else if (inSection) {
            keys_.push_back(SpanOf(line.text));
            ++sections_.back().keyCount;
        }
    });
    BuildIndex();
    // A CR followed by LF is not recorded, so CRLF counts as one break for LineAt.
    for (qint32 i = 0; i < qint32(text_.size()); ++i) {
        const bool crBeforeLf = text_[i] == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n';
        if (IsLineBreak(text_[i]) && !crBeforeLf)
            lineBreaks_.push_back(i);
    }
}

void IniFile::BuildIndex()
{
    sectionOrder_.resize(sections_.size());
    std::iota(sectionOrder_.begin(), sectionOrder_.end(), 0);
    SortByName(sectionOrder_.begin(), sectionOrder_.end(), [this](qint32 i) { return SectionName(i); });

    keyOrder_.resize(keys_.size());
    std::iota(keyOrder_.begin(), keyOrder_.end(), 0);
    for (const Section& section : sections_) {
        const auto first = keyOrder_.begin() + section.firstKey;
        // Keys are sorted only within each section's run, so keyOrder_ stays grouped by section
        // and firstKey indexes it too.
        SortByName(first, first + section.keyCount, [this](qint32 i) { return KeyName(i); });
    }
}

IniFile::Span IniFile::SpanOf(QStringView part) const
{
    // The part must be a view into text_, because the offset is a pointer difference.
    return {qint32(part.data() - text_.constData()), qint32(part.size())};
}

QStringView IniFile::View(Span span) const
{
    return QStringView(text_).sliced(span.start, span.size);
}

QStringView IniFile::SectionName(qsizetype section) const
{
    return View(sections_[size_t(section)].name);
}

QStringView IniFile::KeyName(qint32 key) const
{
    const QStringView line = View(keys_[size_t(key)]);
    // Classify guarantees the line holds "=".
    return TrimBlanks(line.first(line.indexOf(u'=')));
}

QStringView IniFile::KeyValue(qint32 key) const
{
    const QStringView line = View(keys_[size_t(key)]);
    return TrimBlanks(line.sliced(line.indexOf(u'=') + 1));
}

const IniFile::Section* IniFile::FindSection(QStringView name) const
{
    const qint32 found = FindFirst(sectionOrder_.cbegin(), sectionOrder_.cend(), name,
                                   [this](qint32 i) { return SectionName(i); });
    return found < 0 ? nullptr : &sections_[size_t(found)];
}

QStringList IniFile::SectionNames() const
{
    // Names come in file order, duplicates included, cut to the buffer size.
    return FitNameList(qsizetype(sections_.size()), [this](qsizetype i) { return SectionName(i); }).names;
}

IniFile::SectionList IniFile::ListedSections() const
{
    FittedNames fitted =
        FitNameList(qsizetype(sections_.size()), [this](qsizetype i) { return SectionName(i); });
    if (fitted.lastCut)
        fitted.names.removeLast();
    const qsizetype lost = fitted.names.size();
    const QString firstLost = fitted.complete ? QString() : SectionName(lost).toString();
    return {fitted.names, fitted.complete, firstLost};
}

QStringList IniFile::KeyNames(const QString& section) const
{
    const Section* found = FindSection(section);
    if (!found)
        return {};
    // Only the first section of a repeated name is listed, with its keys in file order.
    return FitNameList(found->keyCount, [this, found](qsizetype i) { return KeyName(qint32(found->firstKey + i)); }).names;
}

qint32 IniFile::FindKey(const QString& section, const QString& key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return -1;
    const auto first = keyOrder_.cbegin() + found->firstKey;
    return FindFirst(first, first + found->keyCount, key, [this](qint32 i) { return KeyName(i); });
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const qint32 index = FindKey(section, key);
    // A missing key gives the default, but a key with an empty value gives empty. The value is
    // trimmed, loses its quotes, and is cut to kValueBytes - 1 characters.
    return index < 0 ? defaultValue : Unquote(KeyValue(index)).left(kValueBytes - 1).toString();
}

// Of each run of equal names in `order` (sorted by name, then file order) all but the first.
template <typename NameOf>
std::vector<IniFile::Shadowed> IniFile::Later(std::vector<qint32>::const_iterator begin,
                                              std::vector<qint32>::const_iterator end, NameOf nameOf,
                                              const std::function<qint32(qint32)>& startOf) const
{
    std::vector<Shadowed> later;
    for (auto it = begin; it != end; ++it) {
        // Within a run of equal names, every entry after the first comes later in the file. The
        // results are then re-sorted by line.
        if (it != begin && CompareNames(nameOf(*(it - 1)), nameOf(*it)) == 0)
            later.push_back({nameOf(*it).toString(), LineAt(startOf(*it))});
    }
    std::sort(later.begin(), later.end(), [](const Shadowed& a, const Shadowed& b) { return a.line < b.line; });
    return later;
}

std::vector<IniFile::Shadowed> IniFile::ShadowedSections() const
{
    return Later(sectionOrder_.cbegin(), sectionOrder_.cend(), [this](qint32 i) { return SectionName(i); },
                 [this](qint32 i) { return sections_[size_t(i)].name.start; });
}

std::vector<IniFile::Shadowed> IniFile::ShadowedKeys(const QString& section) const
{
    const Section* found = FindSection(section);
    if (!found)
        return {};
    const auto first = keyOrder_.cbegin() + found->firstKey;
    return Later(first, first + found->keyCount, [this](qint32 i) { return KeyName(i); },
                 [this](qint32 i) { return keys_[size_t(i)].start; });
}

bool IniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

int IniFile::SectionLine(const QString& section) const
{
    const Section* found = FindSection(section);
    // Lines count from 1, so 0 means the section was not found.
    return found ? LineAt(found->name.start) : 0;
}

int IniFile::KeyLine(const QString& section, const QString& key) const
{
    const qint32 index = FindKey(section, key);
    return index < 0 ? 0 : LineAt(keys_[size_t(index)].start);
}

int IniFile::LineAt(qint32 offset) const
{
    return 1 + int(std::lower_bound(lineBreaks_.cbegin(), lineBreaks_.cend(), offset) - lineBreaks_.cbegin());
}

}  // namespace player
