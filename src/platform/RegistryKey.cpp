/*
 * Keeps one registry key as a text file of "name=value" lines. The constructor works out the file
 * from the path and loads it, the value calls work only on the in-memory list, and Commit writes
 * the whole list back. Root and Reported are process-wide: SetRoot changes where every key made
 * afterwards looks, and a damaged file is reported once per run however many keys read it.
 */
#include "RegistryKey.h"

#include "AppError.h"
#include "PathUtils.h"
#include "Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <optional>

namespace player {

namespace {

const char kHeading[] = "; Course player settings: HKEY_CURRENT_USER\\";
const char kEndMark[] = "; end";

// Empty until SetRoot is called; FileOf then falls back to ConfigFolder().
QString& Root()
{
    static QString root;
    return root;
}

// Files already reported as damaged in this run.
QSet<QString>& Reported()
{
    static QSet<QString> reported;
    return reported;
}

// Control characters and "%" (and "=" in names) are written as %XX, so one value is one line.
QString Encode(const QString& text, bool name)
{
    QString encoded;
    for (const QChar c : text) {
        // Example: a line break (0x0A) becomes "%0A", "%" becomes "%25", and "=" in a name becomes
        // "%3D". This keeps the first "=" of a line as the separator that Load splits on.
        if (c.unicode() < 0x20 || c == u'%' || (name && c == u'='))
            encoded += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            encoded += c;
    }
    return encoded;
}

std::optional<QString> Decode(const QString& text)
{
    QString decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            decoded += text[i];
            continue;
        }
        bool ok = false;
        const int code = text.mid(i + 1, 2).toInt(&ok, 16);
        // A "%" must be followed by two hex digits within the text; a trailing "%" or "%4" fails,
        // and Load treats the whole file as damaged.
        if (!ok || i + 2 >= text.size())
            return std::nullopt;
        decoded += QChar(code);
        i += 2;
    }
    return decoded;
}

// A component of a key path as a folder name: nothing that leaves the settings folder.
QString SafeComponent(const QString& component)
{
    QString safe = component;
    safe.replace(u'/', u'_');
    // Only a whole "." or ".." is changed ("..": "__"); "a/b" has already become "a_b", so no
    // component can climb out of the folder.
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe.replace(u'.', u'_');
    return safe;
}

void ReportDamaged(const QString& file)
{
    // Marked before the message is shown, so the same file is never reported twice, even when the
    // report comes from another key.
    if (Reported().contains(file))
        return;
    Reported().insert(file);
    Ui::Instance().Message(QString::fromUtf8("Файл настроек %1 повреждён или не читается. Избранное и положения окон, "
                                             "сохранённые в нём, не прочитаны; файл будет записан заново.")
                               .arg(QDir::toNativeSeparators(file)));
}

}  // namespace

RegistryKey::RegistryKey(const QString& path) : path_(path), file_(FileOf(path))
{
    Load();
}

void RegistryKey::SetRoot(const QString& folder)
{
    Root() = folder;
}

QString RegistryKey::FileOf(const QString& path)
{
    const QString folder = Root().isEmpty() ? ConfigFolder() : Root() + QStringLiteral("/course-player/");
    QStringList parts;
    // Example: "Software\\Courses\\Course1" gives "<folder>Software/Courses/Course1.reg"; doubled
    // or outer "\\" add no empty folders.
    for (const QString& component : path.split(u'\\', Qt::SkipEmptyParts))
        parts << SafeComponent(component);
    // A path with no components at all still gets a file, "_.reg".
    if (parts.isEmpty())
        parts << QStringLiteral("_");
    return folder + parts.join(u'/') + QStringLiteral(".reg");
}

qsizetype RegistryKey::IndexOf(const QString& name) const
{
    for (qsizetype i = 0; i < values_.size(); ++i) {
        // Names compare without regard to case; duplicate names read from a file are all kept, and
        // the first one wins.
        if (values_[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool RegistryKey::HasValue(const QString& name) const
{
    return IndexOf(name) >= 0;
}

QString RegistryKey::Value(const QString& name) const
{
    const qsizetype i = IndexOf(name);
    return i < 0 ? QString() : values_[i].second;
}

void RegistryKey::SetValue(const QString& name, const QString& text)
{
    const qsizetype i = IndexOf(name);
    // An update keeps the name as first stored, so its case in the file does not change.
    if (i < 0)
        values_.append({name, text});
    else
        values_[i].second = text;
}

void RegistryKey::DeleteValue(const QString& name)
{
    const qsizetype i = IndexOf(name);
    if (i < 0)
        return;
    values_.removeAt(i);
}

void RegistryKey::Load()
{
    QFile file(file_);
    if (!file.exists())
        return;
    // Set before reading, so a damaged file still counts as existing.
    exists_ = true;
    if (!file.open(QIODevice::ReadOnly)) {
        ReportDamaged(file_);
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    Values values;
    bool ended = false;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        if (ended)  // nothing may follow the end mark
            break;
        if (line == QLatin1String(kEndMark)) {
            ended = true;
            continue;
        }
        // The heading written by Commit starts with ";", so it is skipped here like any other
        // comment line.
        if (line.startsWith(u';'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // No "=" or an "=" in first place (an empty name) makes the line unreadable.
        const std::optional<QString> name = equals > 0 ? Decode(line.left(equals)) : std::nullopt;
        const std::optional<QString> value = equals > 0 ? Decode(line.mid(equals + 1)) : std::nullopt;
        if (!name || !value) {
            ReportDamaged(file_);
            // Returning here leaves values_ empty, so the key reads as empty until the next Commit
            // replaces the file.
            return;
        }
        values.append({*name, *value});
    }
    if (!ended) {  // cut short
        ReportDamaged(file_);
        return;
    }
    // Only a file that parsed entirely and reached the end mark replaces the values.
    values_ = values;
}

void RegistryKey::Commit()
{
    QDir().mkpath(QFileInfo(file_).absolutePath());
    // The heading carries the key path only for a person reading the file; Load ignores it.
    QString text = QString::fromLatin1(kHeading) + path_ + u'\n';
    for (const auto& [name, value] : values_)
        text += Encode(name, true) + u'=' + Encode(value, false) + u'\n';
    text += QString::fromLatin1(kEndMark) + u'\n';
    // QSaveFile writes to a temporary file and replaces the real one only on commit(), so a failed
    // write leaves the old file in place.
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw AppError(AppError::Kind::FileOpen,
                       QString::fromUtf8("Не удалось записать файл настроек ") + QDir::toNativeSeparators(file_));
    exists_ = true;
}

}  // namespace player
