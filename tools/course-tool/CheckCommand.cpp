#include "CheckCommand.h"

#include "CourseChecker.h"
#include "PathUtils.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cstdio>

namespace player {

namespace {

const char* const kCheckHelp =
    "usage: course-tool check COURSE_FOLDER [--format text|json]\n"
    "\n"
    "Reads the scenes of the course as the player does, from struct_main.txt and struct_show.txt\n"
    "through every scene a form_show command opens, and lists every mistake found: unknown\n"
    "object types (error), keys the type does not read (warning) and missing scene files\n"
    "(error), each with its file and line. Exits with status 1 when there are errors, 2 when\n"
    "the folder cannot be read.\n";

// Findings of each severity, in the order of Diagnostic::Severity.
std::array<int, 3> CountBySeverity(const std::vector<Diagnostic>& diagnostics)
{
    std::array<int, 3> counts{};
    for (const Diagnostic& d : diagnostics)
        ++counts[size_t(d.severity)];
    return counts;
}

QString TextReport(const std::vector<Diagnostic>& diagnostics)
{
    QString text;
    for (const Diagnostic& d : diagnostics)
        text += QStringLiteral("%1:%2: %3: %4 [%5]\n").arg(d.file).arg(d.line).arg(Diagnostic::SeverityName(d.severity), d.message, d.rule);
    const auto counts = CountBySeverity(diagnostics);
    return text + QStringLiteral("%1 errors, %2 warnings, %3 information\n").arg(counts[0]).arg(counts[1]).arg(counts[2]);
}

QString JsonReport(const std::vector<Diagnostic>& diagnostics)
{
    QJsonArray list;
    for (const Diagnostic& d : diagnostics)
        list.append(QJsonObject{{"file", d.file}, {"line", d.line}, {"severity", Diagnostic::SeverityName(d.severity)},
                                {"rule", d.rule}, {"message", d.message}});
    const auto counts = CountBySeverity(diagnostics);
    const QJsonObject summary{{"errors", counts[0]}, {"warnings", counts[1]}, {"info", counts[2]}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"diagnostics", list}, {"summary", summary}}).toJson());
}

int Usage(int status)
{
    std::fputs(kCheckHelp, status == 0 ? stdout : stderr);
    return status;
}

}  // namespace

namespace CheckCommand {

int Run(const QStringList& args)
{
    if (args.contains("--help") || args.contains("-h"))
        return Usage(0);
    const bool json = args.size() == 3 && args[1] == QLatin1String("--format") && args[2] == QLatin1String("json");
    const bool text = args.size() == 1 || (args.size() == 3 && args[1] == QLatin1String("--format") && args[2] == QLatin1String("text"));
    if (!json && !text)
        return Usage(2);
    if (!QDir(args[0]).isReadable()) {
        std::fprintf(stderr, "course-tool: the course folder \"%s\" cannot be read\n", qPrintable(args[0]));
        return 2;
    }
    SetProgramFolder(args[0]);
    const std::vector<Diagnostic> diagnostics = CourseChecker().Check();
    const QByteArray out = (json ? JsonReport(diagnostics) : TextReport(diagnostics)).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return CountBySeverity(diagnostics)[0] > 0 ? 1 : 0;
}

}  // namespace CheckCommand

}  // namespace player
