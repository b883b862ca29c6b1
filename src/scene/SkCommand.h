#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace player {

// One command of an action string.
struct RCommand {
    QString Name;     // lower-cased
    QString ArgText;  // everything after the first "*", as written
    QStringList Args; // the non-empty "*"-separated arguments

    // The raw rest of the action string after this command's "//"; empty for the last command.
    // Made on demand: every command shares the one action text instead of keeping its own copy
    // of the rest, so an action of N commands takes memory in proportion to N.
    QString Rest() const { return actionText.sliced(restStart); }

    QString actionText;         // the whole action string, shared by all its commands
    qsizetype restStart = 0;    // where this command's rest begins in it
};

// The parse of one action string: commands separated by "//", each a name and "*"-separated
// arguments. Commands with an empty name are left out; nothing is trimmed.
class TSkCommand {
public:
    // More commands than any course writes; a longer action string is refused before it runs.
    static constexpr int kMaxCommands = 10000;

    // Throws AppError when the text holds more than kMaxCommands commands.
    explicit TSkCommand(const QString& text);

    int Count() const { return int(commands_.size()); }
    const std::vector<RCommand>& Commands() const { return commands_; }

    // The command rebuilt: its name, then "*" and each argument; empty beyond the last command.
    QString CommandText(int index) const;

private:
    void Append(const QString& text, QStringView command, qsizetype restStart);

    std::vector<RCommand> commands_;
};

}  // namespace player
