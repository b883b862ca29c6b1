#pragma once

#include "PagePictures.h"
#include "SkForm.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>

class QMouseEvent;

namespace player {

class HtmlViewer;
class SceneInterpreter;
class TSkComboBox;
class TSkLabel;
class TSkScrollBox;
class TSkSpeedButton;

// The modal print preview of an HTML view's document. Its toolbar and labels come from the
// course's scene "struct_print.txt"; the window finds the controls it needs there by name or by
// action, and any of them may be missing. The document is laid out into page pictures once and
// formatted again only when the print scale, the page numbers or the orientation change.
class PreviewWindow : public TSkForm {
    Q_OBJECT
public:
    // Builds the window and formats the pages once; see Cancelled().
    PreviewWindow(QWidget* owner, HtmlViewer& viewer);
    ~PreviewWindow() override;

    // Whether the first formatting was cancelled (or the scene has no place for the pages); the
    // window is then not to be shown.
    bool Cancelled() const { return cancelled_; }

    void ShowPage(int index);
    void UpdatePageButtons();
    // Formats the pages again through the status window; true when the user cancelled.
    bool ReformatPages();
    // Sizes and places the pages for the zoom chosen.
    void FormResize();
    // The scene's actions that its interpreter does not carry out itself.
    void PreviewAction(const ActionRequest& action);
    // Those actions by name; the course checker reads the names.
    using Commands = QHash<QString, std::function<void(PreviewWindow&)>>;
    static const Commands& OwnCommands();

    int CurrentPage() const { return currentPage_; }
    double Zoom() const { return zoom_; }
    const PagePictures& Pages() const { return pages_; }
    SceneInterpreter& Scene() const { return *scene_; }
    // Page box 1 or 2.
    QWidget* PageBox(int number) const { return number == 1 ? pageBox1_ : pageBox2_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Buttons {
        TSkSpeedButton* first = nullptr;
        TSkSpeedButton* prev = nullptr;
        TSkSpeedButton* next = nullptr;
        TSkSpeedButton* last = nullptr;
        TSkSpeedButton* gotoPage = nullptr;
        TSkSpeedButton* fitPage = nullptr;
        TSkSpeedButton* fitWidth = nullptr;
        TSkSpeedButton* onePage = nullptr;
        TSkSpeedButton* twoPage = nullptr;
        TSkSpeedButton* zoomPage = nullptr;
        TSkSpeedButton* movePage = nullptr;
        TSkSpeedButton* printZoom = nullptr;
        TSkSpeedButton* numPage = nullptr;
        TSkSpeedButton* orientPage = nullptr;
    };

    void CreatePageBoxes();
    void FindControls();
    void SetUpButtons();
    void FillZoomList();
    void ShowFirstPage();
    void ShowPrintScale();
    double ZoomOfEntry(int entry) const;
    double FitPageZoom() const;
    double FitWidthZoom() const;
    void PlacePages();
    void PaintPage(QWidget& box);
    void MousePress(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void ChangePrintScale(Qt::MouseButton button);
    void ZoomAt(const QMouseEvent& event);
    void SetPageBoxCursor(int number);
    void SelectZoomEntry(int entry);
    void SetPageMode(bool two);
    void SetFitMode(bool width);
    void TogglePrintScaleMode();
    void TogglePageNumbers();
    void ToggleOrientation();
    void Print();
    void GoToPage();
    void StepTo(int index);
    void SetMouseMode(bool zoom);
    void SetDownStates(std::initializer_list<std::pair<TSkSpeedButton*, bool>> states);

    HtmlViewer& viewer_;
    std::unique_ptr<SceneInterpreter> scene_;
    PagePictures pages_;
    Buttons buttons_;
    TSkComboBox* zoomList_ = nullptr;
    QPointer<TSkLabel> numberLabel_;
    QPointer<TSkLabel> zoomLabel_;
    QPointer<TSkLabel> printScaleLabel_;
    QString numberTemplate_;
    QString zoomTemplate_;
    QString printScaleTemplate_;
    bool printScaleMode_ = false;
    bool pageNumbers_ = false;
    bool landscape_ = false;
    bool cancelled_ = false;
    QPoint dragStart_;
    bool dragging_ = false;
    int currentPage_ = 0;
    double zoom_ = 1.0;
    TSkScrollBox* scrollBox_ = nullptr;
    QWidget* scrollViewport_ = nullptr;
    QWidget* background_ = nullptr;
    QWidget* pageBox1_ = nullptr;
    QWidget* pageBox2_ = nullptr;
};

}  // namespace player
