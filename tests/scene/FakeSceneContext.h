/*
 * Stands in for the scene during tests: a test fills controls, runs the code under check, then
 * reads what was recorded in the public lists. The lookups and ReportError are const but write
 * into mutable lists, so recording still works through a const context.
 */
#pragma once

#include "CodePage.h"
#include "FormSettings.h"
#include "IniFile.h"
#include "SceneContext.h"
#include "SceneMemory.h"
#include "ThemeRegistry.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <utility>

namespace player {

class TSkForm;

// A scene context without an interpreter: the scene file is given as text, lookups answer from
// `controls` (by lower-case name), and everything sent to the scene is recorded.
class FakeSceneContext : public SceneContext {
public:
    // The UTF-8 text is converted to the ANSI code page before IniFile::FromBytes parses it, so
    // Ini() parses the text as code-page bytes rather than as UTF-8.
    FakeSceneContext(TSkForm& form, const char* sceneText)
        : form_(&form), ini_(IniFile::FromBytes(CodePage::ToAnsi(QString::fromUtf8(sceneText))))
    {
    }

    TSkForm* Form() const override { return form_; }
    const IniFile& Ini() const override { return ini_; }
    ThemeRegistry& Skins() override { return skins_; }
    FormSettings& Settings() override { return settings; }

    // Records the name as passed, case kept. The match lowers it, so controls must be keyed in
    // lower case, and an unknown name gives nullptr.
    QObject* GetControl(const QString& name) const override
    {
        lookups << name;
        return controls.value(name.toLower());
    }
    QObject* FindInFamily(const QString& name, Family family) const override
    {
        familyLookups << std::pair(name, family);
        return controls.value(name.toLower());
    }

    void ReportError(const QString& message) const override
    {
        // Messages reported while showErrors is false are dropped, not queued.
        if (showErrors)
            errors << message;
    }
    void SetShowErrors(bool show) override { showErrors = show; }
    SceneMemory& Memory() override { return memory; }

    // Keeps only the action text of each request.
    void DispatchAction(const ActionRequest& action) override { dispatched << action.Action; }
    void ControlClick(QObject* sender) override { clicked << sender; }
    void ControlKeyDown(QObject* sender, int key) override { keysDown << std::pair(sender, key); }
    void ShowSplash(const QString& name) override { splashes << name; }
    void ShowSceneModal(const QString& structName) override { modalScenes << structName; }

    FormSettings settings;
    QHash<QString, QObject*> controls;
    mutable QStringList lookups;
    mutable QList<std::pair<QString, Family>> familyLookups;
    QStringList dispatched;
    QList<QObject*> clicked;
    QList<std::pair<QObject*, int>> keysDown;
    QStringList splashes;
    QStringList modalScenes;
    mutable QStringList errors;
    bool showErrors = true;
    SceneMemory memory{*this};

private:
    TSkForm* form_;
    IniFile ini_;
    ThemeRegistry skins_;
};

}  // namespace player
