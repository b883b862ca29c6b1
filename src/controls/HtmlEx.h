#pragma once

#include <QStringList>
#include <QWidget>

namespace player {

class HtmlFindBar;
class HtmlViewer;

// A page display inside the skin: the viewer fills the control and its own scroll bars, styled
// by the skin's style sheet like every other control, serve as the skinned bars. A bar shows only
// while it is allowed and the page does not fit. Ctrl+F opens a find bar under the page; F3 and
// Shift+F3 step through its matches.
class THtmlEx : public QWidget {
    Q_OBJECT
public:
    explicit THtmlEx(QWidget* parent = nullptr);

    HtmlViewer* Viewer() const { return viewer_; }
    HtmlFindBar* FindBar() const { return findBar_; }

    // Loading throws AppError "Не найден файл: <name>" for a page that does not exist; the page
    // in view then stays.
    void LoadFromFile(const QString& name);
    void LoadFromString(const QString& html);
    void LoadFromLines(const QStringList& lines);
    // The text in the middle of the view, aligned within its line ("center" when empty).
    void LoadCentered(const QString& text, const QString& alignment = {});

    // Applies which bars are allowed to the viewer's scroll bars.
    void SyncScrollBars();
    void SetHorzBarAllowed(bool allowed);
    void SetVertBarAllowed(bool allowed);
    bool HorzBarAllowed() const { return horzBarAllowed_; }
    bool VertBarAllowed() const { return vertBarAllowed_; }

    int HorzPosition() const;
    void SetHorzPosition(int position);
    void SetVertPosition(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CentreVertically();
    void DropNeedlessBars();

    HtmlViewer* viewer_;
    HtmlFindBar* findBar_;
    bool horzBarAllowed_ = true;
    bool vertBarAllowed_ = true;
};

}  // namespace player
