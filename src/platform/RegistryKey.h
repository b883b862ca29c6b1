#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace player {

// One key of the user's registry, kept as a settings file of its own under the user's
// configuration folder: "<config>/course-player/<path with "\" as folders>.reg". The file is
// text a person can read ("name=value" lines between a heading and an end mark), value names
// compare without regard to case, and Commit rewrites the file atomically, so a crash or a full
// disk leaves the previous file whole. A damaged or unreadable file is reported once per
// run and reads as an empty key; the next change replaces it.
class RegistryKey {
public:
    // Opens the key of that path (such as "Software\Courses\Course1"); nothing is created yet.
    explicit RegistryKey(const QString& path);

    bool Exists() const { return exists_; }
    bool HasValue(const QString& name) const;
    // The value's text; empty when it does not exist.
    QString Value(const QString& name) const;
    // Changes stay in memory until Commit, which writes them all at once; a file that cannot be
    // written is an AppError (FileOpen).
    void SetValue(const QString& name, const QString& text);
    void DeleteValue(const QString& name);
    void Commit();

    // Where the key's settings file lives.
    static QString FileOf(const QString& path);
    // The configuration folder; empty: the user's (XDG_CONFIG_HOME). Tests point it elsewhere.
    static void SetRoot(const QString& folder);

private:
    using Values = QList<std::pair<QString, QString>>;

    qsizetype IndexOf(const QString& name) const;
    void Load();

    QString path_;
    QString file_;
    Values values_;
    bool exists_ = false;
};

}  // namespace player
