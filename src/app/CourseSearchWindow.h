#pragma once

#include "SearchCommands.h"
#include "SearchIndex.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QThread;
class QUrl;

namespace player {

class TSkForm;

// The course search: a window of its own, not modal, that finds pages of the whole course by
// their words and opens them where the course shows them. The index is read from the cache or
// built on a thread of its own the first time the window opens, and serves the rest of the run.
class CourseSearchWindow : public QWidget {
    Q_OBJECT
public:
    // `home` shows found pages when the window the search was opened from has closed since.
    CourseSearchWindow(const QString& courseFolder, TSkForm* home);
    ~CourseSearchWindow() override;

    // What "course_search" (and Ctrl+Shift+F in any scene window) does: opens the window, built
    // in `window` the first time it is asked for, so a run that never searches never pays for it.
    // `window` must outlive the opener.
    static CourseSearchOpener OnDemand(std::unique_ptr<CourseSearchWindow>& window, const QString& courseFolder,
                                       TSkForm* home);

    // Shows the window with the text (the last text when empty), for pages to open from `from`.
    void Open(TSkForm* from, const QString& text);
    // Opens the found page at that place of the list (counting from 0).
    void OpenResult(int index);

    bool IndexReady() const { return index_.has_value(); }
    qsizetype ResultCount() const { return hits_.size(); }
    QString StatusText() const;
    QString ResultsHtml() const;

signals:
    void Indexed();

private:
    void StartIndexing();
    void TakeIndex();
    void Search();
    QString ResultHtml(int index) const;
    void OpenLink(const QUrl& link);

    QString courseFolder_;
    QPointer<TSkForm> home_;
    QPointer<TSkForm> from_;
    QLineEdit* field_;
    QLabel* status_;
    QTextBrowser* results_;
    std::unique_ptr<QThread> indexer_;
    SearchIndex built_;  // written by the indexing thread until it finishes
    std::optional<SearchIndex> index_;
    QStringList queryWords_;
    QList<SearchHit> hits_;
};

}  // namespace player
