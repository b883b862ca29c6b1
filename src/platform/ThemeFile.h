#pragma once

#include <QString>

namespace player {

// A theme file: a Qt style sheet in text, UTF-8 (with or without a byte-order mark) or else
// Windows-1251, read once by its Windows-style path (a loose file, else the data archive's
// member of that name). A file that cannot be read, is empty, or is
// not text (a foreign binary skin) gives no theme, without any message, so the default look stays.
class ThemeFile {
public:
    explicit ThemeFile(const QString& path);

    const QString& Path() const { return path_; }
    bool HasTheme() const { return !styleSheet_.isEmpty(); }
    const QString& StyleSheet() const { return styleSheet_; }  // empty without a theme

    // Themes select the controls by their class names (TSkPanel); the classes live in our
    // namespace, which Qt's style sheets write as "player--TSkPanel". Gives the sheet with every
    // such type selector (a name "T" and a capital letter begin) written that way.
    static QString WithScopedSelectors(const QString& sheet);

private:
    QString path_;
    QString styleSheet_;
};

}  // namespace player
