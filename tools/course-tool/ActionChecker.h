#pragma once

#include "CheckContext.h"
#include "Family.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace player {

class FileChecker;
struct CommandArg;
struct RCommand;

// Checks the action strings of one scene with the player's parser and action catalogue: commands
// neither the catalogue nor the scene's owner knows, objects an argument names that the scene
// does not have or has of another type, number arguments that are not numbers, and the files and
// scenes the commands open.
class ActionChecker {
public:
    // Who receives the commands the catalogue does not know.
    struct Owner {
        bool handsOver = false;   // the scene's owner takes them (with the rest of the action)
        QSet<QString> commands;   // the commands the owner carries out
    };

    // `objects`: the scene's objects by lower-case name; `prefixes`: the action prefixes of its
    // HTML views, for the pages they load.
    ActionChecker(CheckContext& context, FileChecker& files, const QHash<QString, Family>& objects,
                  const QHash<QString, QString>& prefixes, Owner owner);

    void Check(const QString& action, const Place& place);

private:
    // False when the argument stops the rest of the action string.
    bool CheckArg(const RCommand& command, const CommandArg& arg, const QString& value, const QString& target,
                  const Place& place);
    // True (and reported) when the value is not a number.
    bool ReportsNumber(const RCommand& command, const QString& value, const Place& place);
    void CheckObject(const RCommand& command, const CommandArg& arg, const QString& name, const Place& place);
    bool Unknown(const RCommand& command, const Place& place);

    CheckContext& context_;
    FileChecker& files_;
    const QHash<QString, Family>& objects_;
    const QHash<QString, QString>& prefixes_;
    Owner owner_;
};

// "button" or "button или sp_button"; "любой" for any family.
QString FamilyNames(const QList<Family>& families);

}  // namespace player
