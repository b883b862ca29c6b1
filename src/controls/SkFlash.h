#pragma once

#include "ActionRequest.h"
#include "DumpedState.h"
#include "FlashWidget.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace player {

class TrackBarBinding;
class TSkTrackBar;

// A Flash movie of a scene. Its FSCommand calls become action strings for the scene's
// dispatcher, so a movie can drive the window as a button does.
class TSkFlash : public FlashWidget, public DumpedState {
    Q_OBJECT
public:
    explicit TSkFlash(QWidget* parent = nullptr);

    // Loads the movie file of that name (resolved against the program folder) when a file of the
    // name as given exists; otherwise shows "Не найден файл <name>" and changes nothing. A file
    // that is no readable movie is reported the same way, as an error.
    void OpenMovie(const QString& name);
    void BindTrackBar(TSkTrackBar* bar);

    const QString& MovieName() const { return movieName_; }
    // The movie the last OpenMovie could not load; empty after a successful one.
    const QString& FailedMovie() const { return failedMovie_; }
    bool Following() const;

    // Variables the host set, in the order it set them (for authors' dumps).
    void SetVariable(const QString& name, const QString& value);
    const std::vector<std::pair<QString, QString>>& VariablesSet() const { return variablesSet_; }

    // The movie's name and its current frame.
    QStringList StateFields() const override;

    std::function<void(const ActionRequest&)> OnAction;

private:
    void SendCommand(const QString& command, const QString& arguments);

    TrackBarBinding* bar_;
    QString movieName_;
    QString failedMovie_;
    std::vector<std::pair<QString, QString>> variablesSet_;
};

}  // namespace player
