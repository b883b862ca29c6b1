#pragma once

#include "ActionRequest.h"
#include "Family.h"

#include <QString>

class QObject;

namespace player {

class IniFile;
class SceneMemory;
class TSkForm;
class ThemeRegistry;
struct FormSettings;

// What the scene's helpers (factory, property setter, key tables, click handling, action
// catalogue) need of the scene they work for. The interpreter implements it; tests give a fake.
class SceneContext {
public:
    virtual ~SceneContext() = default;

    virtual TSkForm* Form() const = 0;
    virtual const IniFile& Ini() const = 0;
    virtual ThemeRegistry& Skins() = 0;
    virtual FormSettings& Settings() = 0;

    // Lookups by object name, without regard to case. A miss is reported.
    virtual QObject* GetControl(const QString& name) const = 0;
    virtual QObject* FindInFamily(const QString& name, Family family) const = 0;

    // The interpreter's own error report, shown only while errors are switched on.
    virtual void ReportError(const QString& message) const = 0;
    virtual void SetShowErrors(bool show) = 0;
    // What the scene keeps for the user: favourites, saved position, history menus.
    virtual SceneMemory& Memory() = 0;

    virtual void DispatchAction(const ActionRequest& action) = 0;
    // A click on a control (or a change of its value) sends the control's action.
    virtual void ControlClick(QObject* sender) = 0;
    // Enter in an edit box sends its action text; the space bar turns over the check mark of an
    // extended tree's focused item.
    virtual void ControlKeyDown(QObject* sender, int key) = 0;
    virtual void ShowSplash(const QString& name) = 0;
    // Loads the scene of a struct file into a window of its own and shows it modally.
    virtual void ShowSceneModal(const QString& structName) = 0;

protected:
    SceneContext() = default;
    SceneContext(const SceneContext&) = default;
    SceneContext& operator=(const SceneContext&) = default;
};

}  // namespace player
