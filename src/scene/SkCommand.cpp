/*
 * Splits an action string into commands at "//" in one pass. Each command becomes a lower-cased
 * name, its raw argument text and its non-empty "*" arguments, and all of them share the one
 * source string. Append throws AppError once the named commands would exceed kMaxCommands.
 */
#include "SkCommand.h"

#include "AppError.h"

namespace player {

namespace {

const QStringView kSeparator = u"//";

// The start of a refused action string, enough for its author to find it.
constexpr qsizetype kQuotedLength = 80;

[[noreturn]] void RefuseLongAction(const QString& text)
{
    throw AppError(AppError::Kind::Other,
                   QString::fromUtf8("Строка действий не выполнена: в ней больше %1 команд. Начало строки: %2")
                       .arg(TSkCommand::kMaxCommands)
                       .arg(text.left(kQuotedLength)));
}

}  // namespace

TSkCommand::TSkCommand(const QString& text)
{
    // One pass over the text; each command keeps only its own name and arguments.
    const QStringView all(text);
    // For "Go*a**b//x", the first command is "Go*a**b": name "go", ArgText "a**b", Args a and b,
    // restStart 9. The second is "x" with restStart 10, the end of the text. A trailing "//" ends
    // the loop without adding an empty command.
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype separator = all.indexOf(kSeparator, start);
        const qsizetype end = separator < 0 ? all.size() : separator;
        const qsizetype restStart = separator < 0 ? all.size() : separator + kSeparator.size();
        Append(text, all.sliced(start, end - start), restStart);
        start = restStart;
    }
}

void TSkCommand::Append(const QString& text, QStringView command, qsizetype restStart)
{
    const qsizetype star = command.indexOf(u'*');
    const QStringView name = star < 0 ? command : command.first(star);
    if (name.isEmpty())
        return;
    // The check comes before the push, so at most kMaxCommands commands are kept; commands with an
    // empty name were dropped above and do not count.
    if (Count() == kMaxCommands)
        RefuseLongAction(text);
    const QStringView argText = star < 0 ? QStringView() : command.sliced(star + 1);
    QStringList args;
    for (const QStringView argument : argText.tokenize(u'*', Qt::SkipEmptyParts))
        args.append(argument.toString());
    commands_.push_back({name.toString().toLower(), argText.toString(), std::move(args), text, restStart});
}

QString TSkCommand::CommandText(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const RCommand& command = commands_[size_t(index)];
    QString text = command.Name;
    // Only Args are joined, so empty arguments dropped while parsing are not restored.
    for (const QString& argument : command.Args)
        text += u'*' + argument;
    return text;
}

}  // namespace player
