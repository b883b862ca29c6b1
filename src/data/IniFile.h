#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

namespace player {

// A read-only INI file with the reading rules of the Windows private-profile reader, which scene
// files are written for:
// - section and key names are compared without regard to case;
// - the first of two sections with one name, and the first of two keys with one name in a
//   section, is the one read;
// - a value is the text after the first "=" without leading and trailing blanks (spaces and
//   tabs), and loses a pair of enclosing quotes ("..." or '...');
// - lines end in CR LF, LF or CR; a line starting with ";" is a comment; a line that is neither
//   "[section]" nor holds "=" is ignored, and so are keys before the first section or under an
//   empty name "[]";
// - name lists and values pass through the fixed buffers that reader fills (see below).
// The text is decoded as every course text file is (CodePage::DecodeText).
//
// The file is kept as its decoded text with the places of its sections and keys and a sorted
// index of their names, so it takes a small multiple of its size however it is laid out. Text
// beyond the first 2^31 - 1 characters is not read.
class IniFile {
public:
    // Bytes of the buffer that receives a list of section or key names: each name in the 8-bit
    // code page (one byte per UTF-16 unit) followed by a zero byte, and a zero after the last.
    static constexpr qsizetype kNameListBytes = 16384;
    // Bytes of the buffer that receives a value, its terminating zero included.
    static constexpr qsizetype kValueBytes = 2048;

    // The sections a reader of the name list can rely on.
    struct SectionList {
        QStringList whole;     // the names that fit the list buffer whole, in file order
        bool complete = true;  // false: the sections after the last of them are not listed
        QString firstLost;     // when not complete: the first section not listed whole
    };

    // A section, or a key of a section, that the reader never reads: an earlier one has its name.
    struct Shadowed {
        QString name;
        int line = 0;
    };

    // An empty file: no sections.
    IniFile() = default;

    // Reads the file at a native path. A file that cannot be read reads as an empty one.
    static IniFile FromFile(const QString& path);
    static IniFile FromBytes(const QByteArray& bytes);

    // Section names in file order, a name written twice listed twice. When the names do not fit
    // the list buffer, the last one that starts in it is cut at its end and the list stops there.
    QStringList SectionNames() const;

    // The same list without a name cut at the buffer's end, and whether it holds every section.
    SectionList ListedSections() const;

    // Names of the keys of the section as written, in file order, cut like the section names.
    // Empty when there is no such section.
    QStringList KeyNames(const QString& section) const;

    // The value of the key, at most kValueBytes - 1 characters of it; `defaultValue` when the
    // section or the key is missing.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;

    // The sections, and the keys of a section, hidden by an earlier one of the same name, in
    // file order.
    std::vector<Shadowed> ShadowedSections() const;
    std::vector<Shadowed> ShadowedKeys(const QString& section) const;

    // True when the file has a section of this name, with or without keys.
    bool SectionExists(const QString& section) const;

    // The line (from 1) of the section, or of the key of the section, that the reader reads;
    // 0 when there is none. Lines end as above, CR LF counting as one end.
    int SectionLine(const QString& section) const;
    int KeyLine(const QString& section, const QString& key) const;

private:
    // A piece of text_.
    struct Span {
        qint32 start = 0;
        qint32 size = 0;
    };
    struct Section {
        Span name;
        qint32 firstKey = 0;  // its keys are keys_[firstKey] onwards
        qint32 keyCount = 0;
    };
    // What one line of the text is.
    struct Line {
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        QStringView text;  // a section's name (empty for "[]"), or a key's line without blanks
    };
    static IniFile FromText(QString text);
    static Line Classify(QStringView line);
    template <typename Visit>
    void ForEachLine(Visit visit) const;
    void Read();
    void BuildIndex();
    Span SpanOf(QStringView part) const;
    QStringView View(Span span) const;
    QStringView SectionName(qsizetype section) const;
    QStringView KeyName(qint32 key) const;
    QStringView KeyValue(qint32 key) const;
    const Section* FindSection(QStringView name) const;
    qint32 FindKey(const QString& section, const QString& key) const;
    int LineAt(qint32 offset) const;
    template <typename NameOf>
    std::vector<Shadowed> Later(std::vector<qint32>::const_iterator begin, std::vector<qint32>::const_iterator end,
                                NameOf nameOf, const std::function<qint32(qint32)>& startOf) const;

    QString text_;
    std::vector<Section> sections_;     // every named section header, file order
    std::vector<qint32> sectionOrder_;  // sections_ by name without regard to case, then file order
    std::vector<Span> keys_;            // lines of the keys of every section, file order
    std::vector<qint32> keyOrder_;      // per section, its keys by name, then file order
    std::vector<qint32> lineBreaks_;    // where each line ends (CR LF as its LF), for line numbers
};

}  // namespace player
