/*
 * Shows a small modal status window while formatting or printing runs inside it. Run stores the
 * work, posts Start to itself and enters the modal loop. Start runs the work with PageProgress as
 * its callback and closes the window when the work returns. PageProgress updates the label and
 * pumps events, so Cancel and the close button can set cancelRequested_, which the next callback
 * turns into a stop. Run keeps any exception from the work and rethrows it after the modal loop
 * has ended.
 */
#include "PrintStatusWindow.h"

#include "SkButton.h"
#include "SkLabel.h"
#include "Ui.h"

#include <QCoreApplication>
#include <QPrinter>

namespace player {

PrintStatusWindow::PrintStatusWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cancelButton_(new TSkButton(this)),
      statusLabel_(new TSkLabel(this))
{
    setObjectName(QStringLiteral("PrnStatusForm"));
    setWindowTitle(QString::fromUtf8("Статус"));
    setFixedSize(245, 94);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    cancelButton_->setText(QString::fromUtf8("Отмена"));
    cancelButton_->setGeometry(88, 56, 75, 25);
    connect(cancelButton_, &QPushButton::clicked, this, &PrintStatusWindow::CancelButtonClick);
    statusLabel_->setGeometry(8, 24, 233, 13);
    statusLabel_->setAlignment(Qt::AlignCenter);
    statusLabel_->setText(QStringLiteral("XXXXXXXX"));
}

void PrintStatusWindow::SetLabelFont(const QFont& font)
{
    statusLabel_->setFont(font);
}

bool PrintStatusWindow::RunFormatting(const HtmlViewer& viewer, PagePictures& pages)
{
    // Fills the caller's PagePictures in place.
    return Run([&](const PagePictures::Progress& progress) { pages.Format(viewer, progress); });
}

bool PrintStatusWindow::RunPrinting(const HtmlViewer& viewer, QPrinter& printer, int first, int last)
{
    return Run([&](const PagePictures::Progress& progress) {
        // Builds a separate layout for this printer; printing is skipped when Format returns
        // false.
        PagePictures pages;
        if (pages.Format(viewer, printer, progress))
            pages.Print(printer, first, last, progress);
    });
}

// The work starts from a message the window posts to itself, so it begins once the window shows.
bool PrintStatusWindow::Run(std::function<void(const PagePictures::Progress&)> work)
{
    work_ = std::move(work);
    // The state is reset so one window can run work more than once.
    cancelRequested_ = false;
    finished_ = false;
    error_ = nullptr;
    QMetaObject::invokeMethod(this, &PrintStatusWindow::Start, Qt::QueuedConnection);
    Ui::Instance().ExecModal(this);
    // The work is dropped once the loop ends, so a late Start does nothing.
    work_ = nullptr;
    if (error_)
        std::rethrow_exception(error_);
    // A window closed before its work ran counts as cancelled.
    return cancelRequested_ || !finished_;
}

void PrintStatusWindow::Start()
{
    if (!work_)
        return;
    running_ = true;
    try {
        work_([this](int page, bool& stop) { PageProgress(page, stop); });
    } catch (...) {
        error_ = std::current_exception();
    }
    running_ = false;
    finished_ = true;
    // Ends the modal loop; Run decides its result from the flags, not from this code.
    done(cancelRequested_ ? QDialog::Rejected : QDialog::Accepted);
}

void PrintStatusWindow::PageProgress(int page, bool& stop)
{
    if (cancelRequested_) {
        stop = true;
        return;
    }
    // Page 0 means formatting; any other number is shown as the page reached.
    statusLabel_->setText(page == 0 ? QString::fromUtf8("Форматирование")
                                    : QString::fromUtf8("Номер страницы ") + QString::number(page));
    repaint();
    // Lets Cancel clicks and close requests reach the window while the work runs.
    QCoreApplication::processEvents();
}

void PrintStatusWindow::reject()
{
    CancelButtonClick();
    // While the work runs the window stays open, and Start closes it once the work has seen the
    // stop.
    if (!running_)
        QDialog::reject();
}

void PrintStatusWindow::CancelButtonClick()
{
    cancelRequested_ = true;
}

}  // namespace player
