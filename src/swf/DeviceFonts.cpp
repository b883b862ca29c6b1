/*
 * Maps the font names movies ask for to families on this system and caches one raw font per name
 * and style. The chosen generic families live in a function-static object. setFamilies replaces
 * them and clears the cache, since cached fonts were resolved against the old choice. font,
 * addFontFile and installedFamilies return empty results when no QGuiApplication exists.
 */
#include "DeviceFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace swf {

namespace {

DeviceFonts::Families& chosen()
{
    static DeviceFonts::Families families;
    return families;
}

// Fonts found so far, by family, bold and italic, at 100 pixels.
QHash<QString, QRawFont>& found()
{
    static QHash<QString, QRawFont> fonts;
    return fonts;
}

bool haveFontDatabase()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void DeviceFonts::setFamilies(const Families& families)
{
    chosen() = families;
    found().clear();
}

const DeviceFonts::Families& DeviceFonts::families()
{
    return chosen();
}

bool DeviceFonts::addFontFile(const QString& path)
{
    return haveFontDatabase() && QFontDatabase::addApplicationFont(path) >= 0;
}

QString DeviceFonts::familyFor(const QString& name)
{
    const Families& families = chosen();
    const QString lower = name.toLower();
    // Matching is case-insensitive: a name counts as serif if it is _serif or contains "times", as
    // typewriter if it is _typewriter or contains "courier", and otherwise as sans.
    const bool serif = lower == QLatin1String("_serif") || lower.contains(QLatin1String("times"));
    const bool typewriter = lower == QLatin1String("_typewriter") || lower.contains(QLatin1String("courier"));
    const QString generic = serif ? families.serif : typewriter ? families.typewriter : families.sans;
    // The generic family replaces names starting with an underscore, names not installed and, when
    // replaceEveryName is set, every name.
    if (families.replaceEveryName || name.startsWith(QLatin1Char('_')) || !QFontDatabase::hasFamily(name))
        return generic;
    return name;
}

QRawFont DeviceFonts::font(const QString& name, bool bold, bool italic, double pixelSize)
{
    if (!haveFontDatabase())
        return QRawFont();
    // The key is the requested name, not the resolved family, followed by b or - and i or -, so
    // bold Arial gives "Arialb-".
    const QString key = name + QLatin1Char(bold ? 'b' : '-') + QLatin1Char(italic ? 'i' : '-');
    auto it = found().find(key);
    if (it == found().end()) {
        QFont font(familyFor(name));
        font.setBold(bold);
        font.setItalic(italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::NoFontMerging);
        font.setPixelSize(100);
        // Each font is loaded once at 100 pixels with no hinting or font merging. Every call
        // copies the cached font and sets the requested size, at least 1 pixel, on the copy.
        it = found().insert(key, QRawFont::fromFont(font));
    }
    QRawFont raw = it.value();
    raw.setPixelSize(std::max(1.0, pixelSize));
    return raw;
}

QStringList DeviceFonts::installedFamilies()
{
    return haveFontDatabase() ? QFontDatabase::families() : QStringList();
}

} // namespace swf
