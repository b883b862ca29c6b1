#pragma once

#include "SkForm.h"

#include <QHash>
#include <functional>
#include <memory>

namespace player {

class AboutWindow;
class TSkFlash;
class SceneInterpreter;

// The main window: two scenes on one window, the chapter and lesson chooser from
// "struct_main.txt" and the lesson window from "struct_show.txt", one page each.
class MainWindow : public TSkForm {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* owner = nullptr);
    ~MainWindow() override;

    // Start-up: registers the Flash control file, loads both scenes, shows the chooser. Errors of
    // loading travel out; the scenes loaded before the error stay.
    void FormCreate();

    // Builds the about box from "struct_about.txt" and shows it modally.
    void ShowAbout();

    // The lesson commands the two scenes hand over: the chooser's and the lesson window's.
    void HandleMainCommand(const ActionRequest& action);
    void HandleShowCommand(const ActionRequest& action);

    // The lesson commands by name, each given its first argument; the course checker reads the
    // names to know which commands the two scenes may leave to the window.
    using LessonCommands = QHash<QString, std::function<void(MainWindow&, const QString&)>>;
    static const LessonCommands& ChooserCommands();
    static const LessonCommands& LessonWindowCommands();
    // Passes the current lesson to the frame movie and plays its movie.
    void StartLesson();
    void ResetLesson();

    SceneInterpreter* MainScene() const { return mainScene_.get(); }
    SceneInterpreter* ShowScene() const { return showScene_.get(); }
    // The scene whose page is visible.
    SceneInterpreter* ActiveScene() const;

    int SelectedChapter = 1;
    int Chapter = 1;
    int Lesson = 0;
    QString LessonTitle;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectScenes();
    void DestroyScenes();
    QString LessonKey() const;
    TSkFlash* LessonFlash(const QString& name) const;
    void FocusLesson() const;
    void StepLesson(const QString& direction);
    void RestartLesson();

    std::unique_ptr<SceneInterpreter> mainScene_;
    std::unique_ptr<SceneInterpreter> showScene_;
};

}  // namespace player
