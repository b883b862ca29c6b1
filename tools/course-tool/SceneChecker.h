#pragma once

#include "ActionChecker.h"
#include "CheckContext.h"
#include "FileChecker.h"
#include "IniFile.h"
#include "KeyExaminer.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

namespace player {

// Checks one scene file as the scene loader reads it: its sections and keys, the objects it
// creates and in which order, the values of their keys through the key tables, the objects,
// files and actions the keys name.
class SceneChecker : private KeyExaminer {
public:
    SceneChecker(CheckContext& context, FileChecker& files, const QString& scene, ActionChecker::Owner owner);

    // Reads the scene (it must exist) and reports what is wrong with it.
    void Check();

private:
    struct Pending {
        QString text;
        Place place;
        QString object;
    };
    struct PendingFile {
        QString name;
        FileUse use;
        Place place;
        QString object;
    };

    void Converts(const std::function<void()>& convert) override;
    void NamesObject(const QString& name, const QList<Family>& families, Lookup lookup) override;
    void NamesFile(const QString& name, FileUse use) override;
    void RunsAction(const QString& text, bool isTemplate) override;
    void ReadsShortCut(const QString& text) override;

    QStringList ReadSections();
    QStringList CreationOrder(const QStringList& sections);
    void ReportLeftOver(const QString& name);
    QString MasterOf(const QString& name) const;
    void CheckObject(const QString& name);
    void CheckKey(const QString& type, const QString& key);
    void ReportUnknownKey(const QString& type);
    void CheckHotKey(const QString& value);
    void CheckCollected();
    QString TypeOf(const QString& name) const { return types_.value(name.toLower()); }

    CheckContext& context_;
    FileChecker& files_;
    QString scene_;
    ActionChecker::Owner owner_;
    IniFile ini_;
    QHash<QString, QString> types_;     // the type of every section, by lower-case name
    QHash<QString, Family> objects_;    // the objects the player creates and registers
    QSet<QString> built_;               // those created so far, while keys are checked in order
    QHash<QString, QString> prefixes_;  // the action prefixes of the HTML views
    QString object_;                    // the object and key being checked
    QString key_;
    Place place_;
    std::vector<Pending> actions_;
    std::vector<Pending> templates_;
    std::vector<PendingFile> fileUses_;
};

}  // namespace player
