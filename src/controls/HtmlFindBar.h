#pragma once

#include <QList>
#include <QStringList>
#include <QTextCursor>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace player {

class HtmlViewer;

// The find bar of an HTML view: typing finds the text in the page, every match is highlighted and
// the current one is brought into view. Enter or F3 steps to the next match, Shift with them to
// the previous one (going round at the ends), Esc closes the bar. A new page in the viewer is
// searched again while the bar is open. Ctrl+F, F3 and Shift+F3 work anywhere in the bar's
// parent, the view that holds the viewer and the bar.
class HtmlFindBar : public QWidget {
    Q_OBJECT
public:
    HtmlFindBar(HtmlViewer* viewer, QWidget* parent);

    // Shows the bar with the text (the last text when empty) and puts the typing in it.
    void Open(const QString& text = {});
    // Shows the bar finding every word that begins with one of the folded query words (see
    // QueryWords), as the course search found them; typing in the bar finds the typed text again.
    void OpenWords(const QStringList& queryWords);
    // Hides the bar, removes the highlights and gives the typing back to the page.
    void Close();
    // Steps to the next or previous match; a closed bar opens first.
    void Next();
    void Previous();

    QString Text() const;
    int MatchCount() const { return int(matches_.size()); }
    // The index of the current match, or -1 when nothing matches.
    int CurrentMatch() const { return current_; }
    // The "current of count" line the bar shows.
    QString CountText() const;

private:
    void AddKeys();
    void ShowWith(const QString& text);
    void Search(int from);
    void Step(int by);
    void ShowMatches();

    HtmlViewer* viewer_;
    QLineEdit* field_;
    QLabel* count_;
    QStringList queryWords_;  // while the bar shows what the course search found
    QList<QTextCursor> matches_;
    int current_ = -1;
};

}  // namespace player
