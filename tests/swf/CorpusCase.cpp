/*
 * Runs one folder of the SWF corpus headless and compares its output with output.txt. The
 * constructor reads test.toml once for the frame count, request logging, approximations and
 * viewport. run() plays the movie with a temporary shared-object folder, collects trace and
 * request-log lines, and adds a line for each shared object that differs. difference() compares
 * that text line by line with the expected text through CorpusApproximation. test.toml is read
 * with line-anchored regexes, so only the shapes they match are understood.
 */
#include "CorpusCase.h"

#include "BuildPaths.h"
#include "swf/DeviceFonts.h"
#include "swf/SwfError.h"
#include "swf/SwfPlayer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

QString CorpusCase::readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    // CRLF is normalised and trailing newlines are dropped, so files edited on either platform
    // compare equal line by line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

namespace {

// Only the two keys that say how long to run matter here.
int framesToRun(const QString& toml)
{
    // The first num_frames or num_ticks line wins, and both are used as a tick count. With
    // neither, one frame runs.
    static const QRegularExpression key(QStringLiteral("^\\s*num_(frames|ticks)\\s*=\\s*(\\d+)"),
                                        QRegularExpression::MultilineOption);
    const auto match = key.match(toml);
    return match.hasMatch() ? match.captured(2).toInt() : 1;
}

// The player_options' viewport_dimensions: the host's area for the movie; empty when not given.
QSize viewportOf(const QString& toml)
{
    // Width must come before height on the same line. Without the key, an invalid QSize is
    // returned.
    static const QRegularExpression key(
        QStringLiteral("^\\s*viewport_dimensions\\s*=\\s*\\{\\s*width\\s*=\\s*(\\d+)\\s*,\\s*height\\s*=\\s*(\\d+)"),
        QRegularExpression::MultilineOption);
    const auto match = key.match(toml);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

bool logsRequests(const QString& toml)
{
    static const QRegularExpression key(QStringLiteral("^\\s*log_fetch\\s*=\\s*true"), QRegularExpression::MultilineOption);
    return key.match(toml).hasMatch();
}

// A request in the lines of the corpus' request log.
QStringList requestLog(const swf::HostRequest& request)
{
    // For a socket, the host travels in request.url.
    if (request.kind == swf::HostRequest::Kind::ConnectSocket)
        return {QStringLiteral("Navigator::connect_socket"), QStringLiteral("    Host: %1; Port: %2").arg(request.url).arg(request.port)};
    if (request.kind == swf::HostRequest::Kind::Fetch)
        return {QStringLiteral("Navigator::fetch:"), QStringLiteral("  URL: ") + request.url,
                QStringLiteral("  Method: ") + request.method, QStringLiteral("  Mime-Type: ") + request.mimeType,
                QStringLiteral("  Body: ") + QString::fromUtf8(request.body)};
    // Any other kind is logged as navigation. The Method line appears only when a method is set,
    // followed by one Param line per variable in the order stored.
    QStringList lines = {QStringLiteral("Navigator::navigate_to_url:"), QStringLiteral("  URL: ") + request.url,
                         QStringLiteral("  Target: ") + request.target};
    if (!request.method.isEmpty())
        lines << QStringLiteral("  Method: ") + request.method;
    for (const auto& [name, value] : request.variables)
        lines << QStringLiteral("  Param: %1=%2").arg(name, value);
    return lines;
}

} // namespace

QString CorpusCase::corpusRoot()
{
    return BuildPaths::SwfCorpus();
}

QStringList CorpusCase::allNames()
{
    QStringList names;
    // A folder counts only if it holds both output.txt and test.swf. Names are relative to the
    // root and sorted, so the survey order is stable.
    QDirIterator it(corpusRoot(), {QStringLiteral("output.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (QFile::exists(info.dir().filePath(QStringLiteral("test.swf"))))
            names << QDir(corpusRoot()).relativeFilePath(info.path());
    }
    names.sort();
    return names;
}

QStringList CorpusCase::expectedToPass()
{
    return listedIn(BuildPaths::SwfTestLists() + QStringLiteral("/passing.txt"));
}

QStringList CorpusCase::listedIn(const QString& path)
{
    QStringList names;
    for (const QString& line : readText(path).split(QLatin1Char('\n'))) {
        // Text after '#' is cut and the rest trimmed. For example, "a/b  # slow" gives "a/b", and
        // blank or comment-only lines are skipped.
        const QString name = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

CorpusCase::CorpusCase(const QString& name)
    : m_dir(QDir(corpusRoot()).filePath(name))
{
    // A missing test.toml reads as empty, which gives one frame, no request log, no approximations
    // and an empty viewport.
    const QString toml = readText(QDir(m_dir).filePath(QStringLiteral("test.toml")));
    m_frames = framesToRun(toml);
    m_logRequests = logsRequests(toml);
    m_approximation = CorpusApproximation::fromToml(toml);
    m_viewport = viewportOf(toml);
}

QString CorpusCase::expected() const
{
    return readText(QDir(m_dir).filePath(QStringLiteral("output.txt")));
}

// The [shared_objects."localhost/…/NAME"] sections: the file the movie must have written there,
// and the file in the test's folder it must equal.
std::vector<std::pair<QString, QString>> CorpusCase::sharedObjects() const
{
    // The expected key must follow its section header after only whitespace. Both names get ".sol"
    // appended.
    static const QRegularExpression section(
        QStringLiteral("^\\[shared_objects\\.\"([^\"]+)\"\\]\\s*\\nexpected\\s*=\\s*\"([^\"]+)\""),
        QRegularExpression::MultilineOption);
    std::vector<std::pair<QString, QString>> files;
    auto it = section.globalMatch(readText(QDir(m_dir).filePath(QStringLiteral("test.toml"))));
    while (it.hasNext()) {
        const auto match = it.next();
        files.emplace_back(match.captured(1) + QStringLiteral(".sol"), match.captured(2) + QStringLiteral(".sol"));
    }
    return files;
}

QString CorpusCase::run() const
{
    QStringList lines;
    // The temporary folder outlives runMovie, so the files the player writes when it is destroyed
    // there can still be compared below.
    const QTemporaryDir sharedObjects;
    runMovie(lines, sharedObjects.path());
    for (const auto& [written, expected] : this->sharedObjects()) {
        QFile actual(QDir(sharedObjects.path()).filePath(written));
        QFile wanted(QDir(m_dir).filePath(expected));
        // A file missing on either side counts as differing.
        if (!actual.open(QIODevice::ReadOnly) || !wanted.open(QIODevice::ReadOnly) || actual.readAll() != wanted.readAll())
            lines << QStringLiteral("<shared object %1 differs from %2>").arg(written, expected);
    }
    QString text = lines.join(QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);   // output.txt files are compared without trailing blank lines
    return text;
}

void CorpusCase::chooseDeviceFonts() const
{
    const QString toml = readText(QDir(m_dir).filePath(QStringLiteral("test.toml")));
    swf::DeviceFonts::Families families;
    static const QRegularExpression defaultFont(QStringLiteral("^\\s*with_default_font\\s*=\\s*true"),
                                                QRegularExpression::MultilineOption);
    if (defaultFont.match(toml).hasMatch()) {
        // with_default_font maps all three generic families to Noto Sans and sets
        // replaceEveryName.
        families.sans = families.serif = families.typewriter = QStringLiteral("Noto Sans");
        families.replaceEveryName = true;
    }
    // Every path = "…" line anywhere in the toml is added, resolved against the test's folder.
    static const QRegularExpression fontFile(QStringLiteral("^\\s*path\\s*=\\s*\"([^\"]+)\""), QRegularExpression::MultilineOption);
    for (auto it = fontFile.globalMatch(toml); it.hasNext();)
        swf::DeviceFonts::addFontFile(QDir(m_dir).filePath(it.next().captured(1)));
    // Only the first name of each list is used, and a later line for the same generic name
    // overrides an earlier one.
    static const QRegularExpression generic(QStringLiteral("^\\s*(sans|serif|typewriter)\\s*=\\s*\\[\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    for (auto it = generic.globalMatch(toml); it.hasNext();) {
        const auto match = it.next();
        QString& family = match.captured(1) == QLatin1String("sans")    ? families.sans
                          : match.captured(1) == QLatin1String("serif") ? families.serif
                                                                        : families.typewriter;
        family = match.captured(2);
    }
    swf::DeviceFonts::setFamilies(families);
}

// Plays the movie, its shared objects kept in the folder; they are written when it closes.
void CorpusCase::runMovie(QStringList& lines, const QString& sharedObjectFolder) const
{
    // Fonts are chosen before the player is created.
    chooseDeviceFonts();
    swf::SwfPlayer player;
    player.setSharedObjectFolder(sharedObjectFolder);
    player.setViewportSize(m_viewport);
    // The handlers capture lines by reference; the player they are given to is destroyed when this
    // function returns.
    player.setTraceHandler([&](const QString& line) { lines << line; });
    if (m_logRequests)
        player.setRequestHandler([&](const swf::HostRequest& request) { lines << requestLog(request); });
    try {
        // The corpus' movies know themselves as file:///test.swf.
        player.loadFile(QDir(m_dir).filePath(QStringLiteral("test.swf")), QUrl(QStringLiteral("file:///test.swf")));
        // The run stops early if the movie asks to quit; otherwise it ticks m_frames times.
        for (int i = 0; i < m_frames && !player.quitRequested(); ++i)
            player.tick();
    } catch (const swf::SwfError& error) {
        // A SwfError keeps the lines traced so far and adds one error line, which then shows up as
        // a difference.
        lines << QStringLiteral("<error: %1>").arg(error.text());
    }
}

QString CorpusCase::difference() const
{
    return firstDifference(run(), expected(), m_approximation);
}

QString CorpusCase::firstDifference(const QString& actual, const QString& expected, const CorpusApproximation& approximation)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QString got = i < a.size() ? a[i] : QStringLiteral("<end>");
        const QString want = i < e.size() ? e[i] : QStringLiteral("<end>");
        if (!approximation.linesMatch(got, want))
            return QStringLiteral("line %1: got \"%2\", expected \"%3\"").arg(i + 1).arg(got, want);
    }
    return QString();
}
