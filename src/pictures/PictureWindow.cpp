/*
 * A skinned modal window that shows one picture enlarged in an HTML view, under a caption strip
 * with print, full-screen and close buttons. OpenPictureWindow builds the window on the stack,
 * loads the picture, takes a title from a ".cap" file beside it, sizes the window and runs it
 * modally. If the page fits the screen's work area the window is sized to it; otherwise it goes
 * full screen, which here means borderless, on top and maximized. Escape closes the window only
 * once a guard timer has fired, and Ctrl+P and the print button open a print preview of the page.
 */
#include "PictureWindow.h"

#include "CodePage.h"
#include "ErrorGuard.h"
#include "HtmlPrinting.h"
#include "HtmlViewer.h"
#include "PathUtils.h"
#include "ResourceLoader.h"
#include "SkButton.h"
#include "SkHtml.h"
#include "SkPanel.h"
#include "SkinForm.h"
#include "ThemeObject.h"
#include "Ui.h"
#include "WindowDefaults.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace player {

namespace {

constexpr int kStripHeight = 25;
// With the 1-pixel strip margins set in BuildCaptionStrip, the 23-pixel buttons fill the 25-pixel
// strip exactly.
constexpr int kButtonSide = 23;

TSkButton* StripButton(QWidget* strip, const QString& name, const QString& themeObject, const QString& hint)
{
    auto* button = new TSkButton(strip);
    button->setObjectName(name);
    button->setFixedSize(kButtonSide, kButtonSide);
    SetThemeObject(button, themeObject);
    button->setToolTip(hint);
    return button;
}

// The caption strip hands a left press on it to the system as a press on a title bar.
class CaptionDrag : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* strip = static_cast<QWidget*>(watched);
        // A move starts only for a left press on a window that is not maximized and already has a
        // native window handle.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !strip->window()->isMaximized() && strip->window()->windowHandle())
            strip->window()->windowHandle()->startSystemMove();
        // Returning false lets the strip still handle the press itself.
        return false;
    }
};

}  // namespace

PictureWindow::PictureWindow(QWidget* owner) : TSkForm(owner)
{
    setWindowTitle(QString::fromUtf8("Увеличенное изображение"));
    WindowDefaults::Apply(*this, QSize(234, 156));
    BuildCaptionStrip();

    view_ = new TSkHtml(ClientArea());
    QPalette colors = view_->Viewer()->palette();
    // The viewer's base colour is set to the window's colour, so the area around the picture
    // matches the window.
    colors.setColor(QPalette::Base, palette().color(QPalette::Window));
    view_->Viewer()->setPalette(colors);
    view_->SetDragScroll(true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panelCaption_);
    layout->addWidget(view_, 1);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kEscapeGuardMs);
    // Until this single-shot timer fires, Escape does not close the window.
    connect(timer_, &QTimer::timeout, this, [this] { SetEscClose(true); });
    timer_->start();

    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, [this] { GuardedCall([&] { PrintPicture(); }); });

    Skin()->SetButtons(SkinForm::Close | SkinForm::Maximize);
    Skin()->SetMinimumSize(250, 200);
}

void PictureWindow::BuildCaptionStrip()
{
    panelCaption_ = new TSkPanel(ClientArea());
    panelCaption_->setObjectName(QStringLiteral("panelCaption"));
    panelCaption_->setFixedHeight(kStripHeight);
    // The filter is a child of the strip, so it is deleted along with it.
    panelCaption_->installEventFilter(new CaptionDrag(panelCaption_));
    butPrint_ = StripButton(panelCaption_, QStringLiteral("butPrint"), QStringLiteral("ButtonPrint"),
                            QString::fromUtf8("Печать"));
    butFullScrin_ = StripButton(panelCaption_, QStringLiteral("butFullScrin"), QStringLiteral("ButtonMax"),
                                QString::fromUtf8("Развернуть на весь экран"));
    butClose_ = StripButton(panelCaption_, QStringLiteral("butClose"), QStringLiteral("ButtonClose"),
                            QString::fromUtf8("Закрыть"));
    auto* strip = new QHBoxLayout(panelCaption_);
    strip->setContentsMargins(1, 1, 1, 1);
    strip->setSpacing(0);
    // The stretch before the buttons pushes them to the strip's right end.
    strip->addStretch(1);
    for (TSkButton* button : {butPrint_, butFullScrin_, butClose_})
        strip->addWidget(button);
    connect(butPrint_, &TSkButton::clicked, this, [this] { GuardedCall([&] { PrintFromButton(); }); });
    connect(butFullScrin_, &TSkButton::clicked, this, [this] { ToggleFullScreen(); });
    connect(butClose_, &TSkButton::clicked, this, &QWidget::close);
}

void PictureWindow::OpenPictureWindow(const QString& pagePath, const QString& pictureLink)
{
    // The window lives on the stack: ExecModal returns once it is closed, and the window is
    // destroyed when this function returns.
    PictureWindow window(QApplication::activeWindow());
    window.OpenPicture(pagePath, pictureLink);
    Ui::Instance().ExecModal(&window);
}

void PictureWindow::OpenPicture(const QString& pagePath, const QString& pictureLink)
{
    // An empty page path makes the program folder the base against which the link is resolved.
    const QString base = pagePath.isEmpty() ? ProgramFolder() : pagePath;
    const QString picture = view_->ShowPicture(base, pictureLink);
    ReadCaption(picture);
    SizeToPage();
}

// The first line of the ".cap" file beside the picture, when there is one.
void PictureWindow::ReadCaption(const QString& picture)
{
    const QFileInfo name(picture);
    QString captionFile = picture;
    // The suffix and its dot are replaced by ".cap". Example: "img/photo.jpg" becomes
    // "img/photo.cap", and a name without a suffix just gets ".cap" added.
    captionFile.chop(name.suffix().isEmpty() ? 0 : name.suffix().size() + 1);
    captionFile += QStringLiteral(".cap");
    if (!ResourceExists(captionFile))
        return;
    const QString text = CodePage::DecodeText(GetData(captionFile));
    // Only the first line is used as the title, with any of the three line-ending kinds.
    setWindowTitle(text.section(QRegularExpression(QStringLiteral("\r\n|\n|\r")), 0, 0));
}

void PictureWindow::SizeToPage()
{
    HtmlViewer* viewer = view_->Viewer();
    ensurePolished();  // the style sheet's sizes, which Qt applies only when the window is shown
    LayOutTo(viewer);
    // The page at its natural width; the viewer sets its own width again when it is resized.
    viewer->document()->adjustSize();
    const QSizeF page = viewer->document()->size();
    // The viewer's client area without scroll bars (a hidden viewer has not placed its own yet).
    const int frame = viewer->frameWidth();
    const QSize viewClient = viewer->size() - QSize(2 * frame, 2 * frame);
    // The window is the page size plus everything around the viewer's client area, plus one pixel.
    // Example: a 400x300 page in a 420x345 window whose viewer client is 400x300 gives 421x346.
    const QSize wanted(int(std::ceil(page.width())) + (width() - viewClient.width()) + 1,
                       int(std::ceil(page.height())) + (height() - viewClient.height()) + 1);
    // The primary screen is used when the window is not yet on a screen.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen->availableGeometry();
    if (wanted.width() <= workArea.width() && wanted.height() <= workArea.height()) {
        Skin()->SetState(SkinForm::WindowState::Normal);
        // The minimum size is set to the fitted size, so the window cannot be shrunk below the
        // page.
        Skin()->SetMinimumSize(wanted.width(), wanted.height());
        resize(wanted);
        WindowDefaults::CentreOnScreen(*this);
        return;
    }
    // A page too wide or too tall for the work area opens full screen instead.
    EnterFullScreen();
}

bool PictureWindow::FullScreen() const
{
    // Full screen is recognised only by the borderless style that EnterFullScreen sets.
    return Skin()->Border() == SkinForm::BorderStyle::None;
}

void PictureWindow::EnterFullScreen()
{
    Skin()->SetState(SkinForm::WindowState::Normal);
    Skin()->SetStayOnTop(true);
    Skin()->SetBorderStyle(SkinForm::BorderStyle::None);
    ShowFullScreenButtonFor(true);
    Skin()->SetState(SkinForm::WindowState::Maximized);
}

void PictureWindow::ToggleFullScreen()
{
    if (!FullScreen()) {
        EnterFullScreen();
        return;
    }
    // Leaving full screen undoes EnterFullScreen's steps in reverse order, ending in the normal
    // state.
    Skin()->SetBorderStyle(SkinForm::BorderStyle::Normal);
    Skin()->SetStayOnTop(false);
    ShowFullScreenButtonFor(false);
    Skin()->SetState(SkinForm::WindowState::Normal);
}

// The button always offers the other state.
void PictureWindow::ShowFullScreenButtonFor(bool fullScreen)
{
    butFullScrin_->setToolTip(fullScreen ? QString::fromUtf8("Свернуть в окно")
                                         : QString::fromUtf8("Развернуть на весь экран"));
    SetThemeObject(butFullScrin_, fullScreen ? QStringLiteral("ButtonRes") : QStringLiteral("ButtonMax"));
}

void PictureWindow::PrintFromButton()
{
    // Printing from the button turns stay-on-top off before the preview; the Ctrl+P shortcut goes
    // straight to PrintPicture.
    Skin()->SetStayOnTop(false);
    PrintPicture();
}

void PictureWindow::PrintPicture()
{
    PreviewHtmlDocument(this, *view_->Viewer());
}

}  // namespace player
