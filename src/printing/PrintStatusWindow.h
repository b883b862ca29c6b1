#pragma once

#include "PagePictures.h"

#include <QDialog>
#include <exception>
#include <functional>

class QPrinter;
class QPushButton;

namespace player {

class HtmlViewer;
class TSkLabel;

// The modal progress window of formatting and printing: it starts the work once it is shown,
// names the page being worked on and lets the user cancel between pages.
class PrintStatusWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintStatusWindow(QWidget* owner = nullptr);

    void SetLabelFont(const QFont& font);

    // Lays the viewer's document out into `pages` for the default printer. True when the user
    // cancelled. Errors of the work (no printer at all) travel out once the window is closed.
    bool RunFormatting(const HtmlViewer& viewer, PagePictures& pages);
    // Lays the document out for `printer` and prints pages `first` to `last`. True when the user
    // cancelled.
    bool RunPrinting(const HtmlViewer& viewer, QPrinter& printer, int first, int last);

    // Called before each page: stops the work when cancelling was asked for, else names the page
    // ("Форматирование" for 0) and lets the window handle its events.
    void PageProgress(int page, bool& stop);
    void CancelButtonClick();

    // Closing the window (Escape, the close icon) asks for cancelling; while the work runs the
    // window stays until the work has stopped.
    void reject() override;

    QPushButton* CancelButton() const { return cancelButton_; }
    TSkLabel* StatusLabel() const { return statusLabel_; }

private:
    bool Run(std::function<void(const PagePictures::Progress&)> work);
    void Start();

    std::function<void(const PagePictures::Progress&)> work_;
    std::exception_ptr error_;
    bool cancelRequested_ = false;
    bool running_ = false;
    bool finished_ = false;
    QPushButton* cancelButton_;
    TSkLabel* statusLabel_;
};

}  // namespace player
