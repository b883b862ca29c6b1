#pragma once

#include "ActionRequest.h"
#include "ControlPlacement.h"
#include "Family.h"
#include "FormSettings.h"
#include "HintHook.h"
#include "IniFile.h"
#include "ObjectRegistry.h"
#include "SceneContext.h"
#include "SceneMemory.h"
#include "ThemeRegistry.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class QWidget;

namespace player {

class TSkComboBox;
class TSkForm;
class TSkSpeedButton;

// The scene interpreter: builds one scene of a window from its struct file, keeps every object it
// created, routes the window's events to the scene while it is the active one, and takes the
// scene down again when destroyed.
class SceneInterpreter : public SceneContext {
public:
    SceneInterpreter(TSkForm* form, const QString& structName);
    ~SceneInterpreter() override;
    SceneInterpreter(const SceneInterpreter&) = delete;
    SceneInterpreter& operator=(const SceneInterpreter&) = delete;

    // Reads the struct file and builds the scene. Errors of resource loading, number conversion
    // and component names travel out as AppError.
    void LoadStruct();
    void Activate();

    void ReportError(const QString& message) const override;

    // Lookups by object name, without regard to case; the first created wins. A miss is reported.
    QObject* GetControl(const QString& name) const override;
    QObject* FindInFamily(const QString& name, Family family) const override;

    // The first combo box whose action template starts with `name` (before its first "*"), and
    // the first speed button whose action does so and, when `rest` is given, continues with
    // exactly `rest`; both without regard to case and without reporting a miss.
    TSkComboBox* FindComboByAction(const QString& name) const;
    TSkSpeedButton* FindSpeedButtonByAction(const QString& name, const QString& rest) const;

    void DispatchAction(const ActionRequest& action) override;
    // A click on a control (or a change of its value) sends the control's action.
    void ControlClick(QObject* sender) override;
    // Enter in an edit box sends its action text; the key goes on to the box as usual. The space
    // bar turns over the check mark of an extended tree's focused item.
    void ControlKeyDown(QObject* sender, int key) override;
    void RunActionString(const QString& action);

    void ShowSplash(const QString& name) override;
    void CloseSplash();
    void ShowSceneModal(const QString& structName) override;
    // Loads the scene of a struct file into a window of its own owned by `owner`, hands the
    // window to `whenActive` once the scene is active, and shows it modally.
    static void ShowModal(TSkForm* owner, const QString& structName,
                          const std::function<void(TSkForm&)>& whenActive = {});

    // A list-box item too wide for its box gets its full text as a hint over its row.
    std::optional<HintHook::Hint> HandleShowHint(const HintHook::Request& request) const;
    void HandleWindowSize(int width, int height);
    void HandleSkinResize();
    void HandleMaximize();
    void SwapMaxButtons(bool maximized);

    TSkForm* Form() const override { return form_; }
    const IniFile& Ini() const override { return ini_; }
    const ObjectRegistry& Registry() const { return registry_; }
    const QString& TempFile() const { return tempFile_; }
    ThemeRegistry& Skins() override { return skins_; }
    FormSettings& Settings() override { return settings_; }
    int PageIndex() const { return pageIndex_; }
    QWidget* Page() const;

    // Objects the control pass could not place: their master is missing, not a container, or a
    // second form object. Kept for the course checker and --dump.
    const QStringList& LeftOver() const { return leftOver_; }

    // Receives each command the catalogue does not know, with the rest of its action string;
    // the rest of that string is then not carried out here.
    void SetOnUnknownAction(std::function<void(const ActionRequest&)> handler) { onUnknownAction_ = std::move(handler); }
    // Whether ReportError shows its messages.
    void SetShowErrors(bool show) override { showErrors_ = show; }

    SceneMemory& Memory() override { return memory_; }

private:
    using Entry = PlacementEntry;

    void FormPass(QList<Entry>& entries);
    void AttachPage();
    void MenuPass(QList<Entry>& entries);
    void ControlPass(const QList<Entry>& entries);
    QWidget* CreateObject(QWidget* parent, const QString& name, const QString& type);
    void RegisterHotKeys(const QString& name);
    void InstallHooks();
    QString TypeOf(const QString& section) const;

    // Wraps a member call for the window's and the application's hooks: once this interpreter is
    // destroyed, a hook still pointing at it does nothing.
    template <typename... Args>
    std::function<void(Args...)> Bound(void (SceneInterpreter::*method)(Args...));

    std::shared_ptr<SceneInterpreter*> self_;
    TSkForm* form_;
    QString structName_;
    IniFile ini_;
    ObjectRegistry registry_;
    QString tempFile_;
    QString formName_;
    int pageIndex_ = 0;
    QStringList leftOver_;
    ThemeRegistry skins_;
    std::unique_ptr<QWidget> splash_;
    FormSettings settings_;
    SceneMemory memory_{*this};
    std::function<void(const ActionRequest&)> onUnknownAction_;
    bool showErrors_ = true;
};

template <typename... Args>
std::function<void(Args...)> SceneInterpreter::Bound(void (SceneInterpreter::*method)(Args...))
{
    return [weak = std::weak_ptr<SceneInterpreter*>(self_), method](Args... args) {
        if (auto alive = weak.lock())
            ((*alive)->*method)(std::forward<Args>(args)...);
    };
}

}  // namespace player
