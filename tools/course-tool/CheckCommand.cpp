/*
 * Runs the "check" command. It parses the arguments and either lists the rule table or points the
 * program folder at the course and runs CourseChecker. It prints the findings as text or JSON with
 * counts per severity, and maps the result to the exit status: errors give 1, a bad command line
 * or an unreadable folder gives 2.
 */
#include "CheckCommand.h"

#include "CheckRules.h"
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

// Printed by Usage: to stdout when asked for with --help, to stderr after a wrong command line.
const char* const kCheckHelp =
    "usage: course-tool check COURSE_FOLDER [--format text|json]\n"
    "       course-tool check --rules\n"
    "\n"
    "Reads the course as the player does: struct_main.txt, struct_show.txt, struct_print.txt,\n"
    "struct_about.txt and every scene a form_show command opens, the files their keys, items,\n"
    "pages and actions name, the lesson list and the lesson movies. Lists every mistake with its\n"
    "file, line, severity and rule, then a summary. --rules lists the rules. Exits with status 1\n"
    "when there are errors, 2 when the folder cannot be read.\n";

// Findings of each severity, in the order of Diagnostic::Severity.
std::array<int, 3> CountBySeverity(const std::vector<Diagnostic>& diagnostics)
{
    // Each count is stored at the severity's enum value, and the reports read index 0 as errors, 1
    // as warnings and 2 as information.
    std::array<int, 3> counts{};
    for (const Diagnostic& d : diagnostics)
        ++counts[size_t(d.severity)];
    return counts;
}

// objectsByType is a std::map, so the types come out in sorted order, and an empty type is shown
// as "?". {button: 3, form: 1} gives "4 (button 3, form 1)".
QString ObjectCounts(const CheckContext::Summary& summary)
{
    int total = 0;
    QStringList parts;
    for (const auto& [type, count] : summary.objectsByType) {
        total += count;
        parts.append(QStringLiteral("%1 %2").arg(type.isEmpty() ? QStringLiteral("?") : type).arg(count));
    }
    return QStringLiteral("%1 (%2)").arg(total).arg(parts.join(QStringLiteral(", ")));
}

QString TextReport(const CourseChecker::Result& result)
{
    QString text;
    for (const Diagnostic& d : result.diagnostics)
        text += QStringLiteral("%1:%2: %3: %4 [%5]\n").arg(d.file).arg(d.line).arg(Diagnostic::SeverityName(d.severity), d.message, d.rule);
    const auto counts = CountBySeverity(result.diagnostics);
    text += QStringLiteral("files read: %1, actions checked: %2, objects: %3\n")
                .arg(result.summary.filesRead).arg(result.summary.actionsChecked).arg(ObjectCounts(result.summary));
    return text + QStringLiteral("%1 errors, %2 warnings, %3 information\n").arg(counts[0]).arg(counts[1]).arg(counts[2]);
}

// The same findings and summary as the text report, with the severity counts under "errors",
// "warnings" and "info".
QString JsonReport(const CourseChecker::Result& result)
{
    QJsonArray list;
    for (const Diagnostic& d : result.diagnostics)
        list.append(QJsonObject{{"file", d.file}, {"line", d.line}, {"severity", Diagnostic::SeverityName(d.severity)},
                                {"rule", d.rule}, {"message", d.message}});
    QJsonObject objects;
    for (const auto& [type, count] : result.summary.objectsByType)
        objects.insert(type, count);
    const auto counts = CountBySeverity(result.diagnostics);
    const QJsonObject summary{{"filesRead", result.summary.filesRead}, {"actionsChecked", result.summary.actionsChecked},
                              {"objectsByType", objects}, {"errors", counts[0]}, {"warnings", counts[1]},
                              {"info", counts[2]}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"diagnostics", list}, {"summary", summary}}).toJson());
}

// Tab-separated id, severity and explanation per rule. The explanation is decoded as UTF-8 because
// it holds Cyrillic text.
QString RulesText()
{
    QString text;
    for (const CheckRule& rule : CheckRules())
        text += QStringLiteral("%1\t%2\t%3\n").arg(QLatin1String(rule.id), QLatin1String(Diagnostic::SeverityName(rule.severity)),
                                                  QString::fromUtf8(rule.explanation));
    return text;
}

// The UTF-8 bytes are written unchanged with fwrite, so the Cyrillic messages reach stdout as
// UTF-8.
void Print(const QString& text)
{
    const QByteArray out = text.toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

int Usage(int status)
{
    std::fputs(kCheckHelp, status == 0 ? stdout : stderr);
    return status;
}

}  // namespace

namespace CheckCommand {

// --help or -h anywhere wins, and --rules is accepted only on its own. Otherwise the folder must
// come first, optionally followed by exactly "--format text|json". {"c"} gives text, {"c",
// "--format", "json"} gives JSON, and {"c", "--format"} or {"--rules", "c"} give usage with status
// 2.
int Run(const QStringList& args)
{
    if (args.contains("--help") || args.contains("-h"))
        return Usage(0);
    if (args == QStringList{"--rules"}) {
        Print(RulesText());
        return 0;
    }
    const bool json = args.size() == 3 && args[1] == QLatin1String("--format") && args[2] == QLatin1String("json");
    const bool text = args.size() == 1 || (args.size() == 3 && args[1] == QLatin1String("--format") && args[2] == QLatin1String("text"));
    if (!json && !text)
        return Usage(2);
    if (!QDir(args[0]).isReadable()) {
        std::fprintf(stderr, "course-tool: the course folder \"%s\" cannot be read\n", qPrintable(args[0]));
        return 2;
    }
    // The program folder must be set before CourseChecker runs, because the checker finds every
    // course file through it.
    SetProgramFolder(args[0]);
    const CourseChecker::Result result = CourseChecker().Check();
    Print(json ? JsonReport(result) : TextReport(result));
    // Only errors change the status; warnings and information alone still exit 0.
    return CountBySeverity(result.diagnostics)[0] > 0 ? 1 : 0;
}

}  // namespace CheckCommand

}  // namespace player
