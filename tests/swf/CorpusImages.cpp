/*
 * Finds the corpus folders that have expected pictures, reads their image comparisons from
 * test.toml, plays each movie and draws it after each comparison's trigger frame. TomlComparisons
 * turns toml lines into Comparison records kept in a map by name. run() ticks frame by frame and
 * renders into an image the size of the expected picture. compare() counts the pixels whose
 * largest channel difference exceeds each check's tolerance. The first failing comparison ends the
 * run, and with COURSE_IMAGE_DIFFS set it leaves a side-by-side picture.
 */
#include "CorpusImages.h"

#include "BuildPaths.h"
#include "CorpusCase.h"
#include "swf/MovieRenderer.h"
#include "swf/SwfError.h"
#include "swf/SwfPlayer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>

namespace {

QString unquoted(QString name)
{
    // A quoted name such as "a.b" becomes a.b.
    return name.remove(QLatin1Char('"'));
}

int channelDistance(QRgb a, QRgb b)
{
    // The largest difference of the four channels, from 0 to 255.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// The few shapes of test.toml the corpus uses for image comparisons: [image_comparisons.NAME]
// tables, [[image_comparisons.NAME.checks]] arrays and image_comparisons."NAME".KEY = VALUE lines.
class TomlComparisons {
public:
    explicit TomlComparisons(const QString& toml)
    {
        // This matches both [image_comparisons.NAME] and [[image_comparisons.NAME.checks]]. The
        // non-greedy name leaves ".checks" to group 2, which is empty for a plain table.
        static const QRegularExpression table(QStringLiteral("^\\[\\[?image_comparisons\\.(\"[^\"]+\"|[\\w.]+?)(\\.checks)?\\]\\]?$"));
        static const QRegularExpression dotted(QStringLiteral("^image_comparisons\\.(\"[^\"]+\"|\\w+)\\.(\\w+)\\s*=\\s*(\\d+)"));
        // Only integer values are read. Keys with string or other values are ignored.
        static const QRegularExpression key(QStringLiteral("^(\\w+)\\s*=\\s*(\\d+)"));
        QString current;
        for (const QString& raw : toml.split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                const auto match = table.match(line);
                // Any other table header clears current, so the bare keys under it are ignored.
                current = match.hasMatch() ? unquoted(match.captured(1)) : QString();
                if (match.hasMatch() && !match.captured(2).isEmpty())
                    comparison(current).checks.emplace_back();
            } else if (const auto match = dotted.match(line); match.hasMatch()) {
                set(comparison(unquoted(match.captured(1))), match.captured(2), match.captured(3).toInt());
            } else if (const auto match = key.match(line); match.hasMatch() && !current.isEmpty()) {
                set(comparison(current), match.captured(1), match.captured(2).toInt());
            }
        }
    }

    std::vector<CorpusImages::Comparison> comparisons() const
    {
        std::vector<CorpusImages::Comparison> all;
        for (const auto& [name, c] : m_byName) {
            all.push_back(c);
            // A comparison without checks gets one default Check with tolerance 0 and no outliers,
            // so every pixel must be equal. The map yields comparisons in name order.
            if (all.back().checks.empty())
                all.back().checks.emplace_back();
        }
        return all;
    }

private:
    CorpusImages::Comparison& comparison(const QString& name)
    {
        CorpusImages::Comparison& c = m_byName[name];
        c.name = name;
        return c;
    }

    static void set(CorpusImages::Comparison& c, const QString& key, int value)
    {
        if (key == QLatin1String("trigger")) {
            c.trigger = value;
            return;
        }
        // A tolerance or max_outliers key before any checks header creates the first Check;
        // trigger stays on the comparison itself.
        if (c.checks.empty())
            c.checks.emplace_back();
        if (key == QLatin1String("tolerance"))
            c.checks.back().tolerance = value;
        else if (key == QLatin1String("max_outliers"))
            c.checks.back().maxOutliers = value;
    }

    std::map<QString, CorpusImages::Comparison> m_byName;
};

} // namespace

QStringList CorpusImages::allNames()
{
    QStringList names;
    QDirIterator it(CorpusCase::corpusRoot(), {QStringLiteral("test.swf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Any *.expected.png marks the folder; no output.txt is needed here.
        if (!info.dir().entryList({QStringLiteral("*.expected.png")}, QDir::Files).isEmpty())
            names << QDir(CorpusCase::corpusRoot()).relativeFilePath(info.path());
    }
    names.sort();
    return names;
}

QStringList CorpusImages::expectedToPass()
{
    return CorpusCase::listedIn(BuildPaths::SwfTestLists() + QStringLiteral("/passing-images.txt"));
}

CorpusImages::CorpusImages(const QString& name)
    : m_dir(QDir(CorpusCase::corpusRoot()).filePath(name))
{
    const QString toml = CorpusCase::readText(QDir(m_dir).filePath(QStringLiteral("test.toml")));
    // The frame count comes from CorpusCase, which reads the same test.toml again.
    m_frames = CorpusCase(name).frames();
    // quality = "low" anywhere in the toml turns antialiasing off.
    m_antialiased = !toml.contains(QRegularExpression(QStringLiteral("quality\\s*=\\s*\"low\"")));
    m_comparisons = TomlComparisons(toml).comparisons();
}

QString CorpusImages::run() const
{
    const QString movie = QDir(m_dir).filePath(QStringLiteral("test.swf"));
    if (!QFile::exists(movie) || m_comparisons.empty())
        return QStringLiteral("no movie or no comparisons");
    swf::SwfPlayer player;
    // Traces are discarded here.
    player.setTraceHandler([](const QString&) {});
    swf::MovieRenderer renderer;
    renderer.setAntialiased(m_antialiased);
    try {
        // As in CorpusCase: the files the movie loads come from its folder.
        player.loadFile(movie, QUrl(QStringLiteral("file:///test.swf")));
        for (int frame = 1; frame <= m_frames; ++frame) {
            player.tick();
            for (const Comparison& c : m_comparisons) {
                // A trigger of 0 fires after the last frame run. For example, with 5 frames and
                // triggers 0 and 2, comparisons are drawn after frames 2 and 5.
                if ((c.trigger == 0 ? m_frames : c.trigger) != frame)
                    continue;
                const QImage expected(QDir(m_dir).filePath(c.name + QStringLiteral(".expected.png")));
                // The drawing takes the expected picture's size; a missing picture loads as null,
                // and compare reports that.
                QImage actual(expected.size(), QImage::Format_ARGB32_Premultiplied);
                renderer.render(player, actual);
                if (const QString failure = compare(actual, expected, c.checks); !failure.isEmpty()) {
                    saveDifference(c.name, actual, expected);
                    return c.name + QStringLiteral(": ") + failure;
                }
            }
        }
    } catch (const swf::SwfError& error) {
        // A SwfError ends the run and its text becomes the failure.
        return error.text();
    }
    return QString();
}

// With COURSE_IMAGE_DIFFS naming a folder, a failed comparison leaves a picture there: expected,
// drawn and their difference side by side.
void CorpusImages::saveDifference(const QString& comparison, const QImage& actual, const QImage& expected) const
{
    const QString folder = qEnvironmentVariable("COURSE_IMAGE_DIFFS");
    // A picture is saved only when the variable is set and the expected picture loaded.
    if (folder.isEmpty() || expected.isNull())
        return;
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    QImage sheet(e.width() * 3, e.height(), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    for (int y = 0; y < e.height(); ++y) {
        for (int x = 0; x < e.width(); ++x) {
            const int d = channelDistance(a.pixel(x, y), e.pixel(x, y));
            sheet.setPixel(x, y, e.pixel(x, y));
            sheet.setPixel(e.width() + x, y, a.pixel(x, y));
            // In the third panel, equal pixels are black and others run from yellow toward red.
            // For example, d = 10 gives (255, 215, 0), and d ≥ 64 gives pure red.
            sheet.setPixel(2 * e.width() + x, y, d == 0 ? qRgb(0, 0, 0) : qRgb(255, 255 - std::min(255, d * 4), 0));
        }
    }
    // The folder path with '/' replaced by '_' names the file. For example, comparison c in a/b is
    // saved as a_b.c.png.
    const QString name = QDir(CorpusCase::corpusRoot()).relativeFilePath(m_dir).replace(QLatin1Char('/'), QLatin1Char('_'));
    sheet.save(QDir(folder).filePath(name + QLatin1Char('.') + comparison + QStringLiteral(".png")));
}

QString CorpusImages::compare(const QImage& actual, const QImage& expected, const std::vector<Check>& checks)
{
    // A size mismatch fails before any pixel is counted.
    if (expected.isNull() || actual.size() != expected.size())
        return QStringLiteral("no expected picture of that size");
    // Both images are converted to ARGB32, so each scanline reads as QRgb values in the same
    // format.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    for (const Check& check : checks) {
        int outliers = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* re = reinterpret_cast<const QRgb*>(e.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                outliers += channelDistance(ra[x], re[x]) > check.tolerance;
        }
        // Each check is judged on its own and the first failing one is reported. For example,
        // tolerance 2 with max_outliers 10 fails at 11 pixels off by 3 or more.
        if (outliers > check.maxOutliers)
            return QStringLiteral("%1 pixels differ by more than %2 (%3 allowed)")
                .arg(outliers).arg(check.tolerance).arg(check.maxOutliers);
    }
    return QString();
}
