#pragma once

#include <QRawFont>
#include <QString>
#include <QStringList>

namespace swf {

// The fonts of the system that stand for a movie's device fonts. A name the system has is used as
// it is; "_sans", "_serif", "_typewriter" and names the system lacks take the families chosen
// here. A host may add font files and send every device font to one family (a test run that
// must measure text the same everywhere). The choice is the process's, like the font database.
class DeviceFonts {
public:
    struct Families {
        QString sans = QStringLiteral("DejaVu Sans");
        QString serif = QStringLiteral("DejaVu Serif");
        QString typewriter = QStringLiteral("DejaVu Sans Mono");
        bool replaceEveryName = false;   // every name takes the generic family of its kind
    };
    static void setFamilies(const Families& families);
    static const Families& families();
    // Adds a font file to the font database; false when it cannot be read.
    static bool addFontFile(const QString& path);

    // The font at a size in pixels; invalid without a GUI application's font database.
    static QRawFont font(const QString& name, bool bold, bool italic, double pixelSize);
    // The families a movie may name (TextField.getFontList).
    static QStringList installedFamilies();

private:
    static QString familyFor(const QString& name);
};

} // namespace swf
