/*
 * Implements the skinned scene window. The constructor wires the SkinForm frame, its system menu
 * and its help callback, and installs an application-wide event filter. eventFilter passes each
 * key press meant for this window to HandleKeyDown, which runs hot keys and the course search
 * through the action handler, closes on Esc and restarts on Ctrl+Alt+Q. Actions from hot keys,
 * Dispatch and the help button all go through RunAction to onAction_. The page book is created
 * only by CreatePages, and until then hot keys and lookups use page -1.
 */
#include "SkForm.h"

#include "ErrorGuard.h"
#include "Notebook.h"
#include "ProgramExit.h"
#include "ShortCut.h"
#include "SkinForm.h"
#include "WindowDefaults.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <QWindow>

namespace player {

namespace {

// This is the length in milliseconds of the skin's show/hide animation when an effect is set.
constexpr int kAnimationMilliseconds = 500;

// Ctrl and Alt must be held and Shift must not; other modifiers are masked out of the test.
bool IsRestartKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Q
        && (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
               == (Qt::ControlModifier | Qt::AltModifier);
}

}  // namespace

TSkForm::TSkForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      skin_(new SkinForm(this)),
      systemMenu_(new QMenu(this))
{
    qApp->installEventFilter(this);  // key preview: the window sees keys before its controls
    skin_->SetButtons(SkinForm::Close | SkinForm::SystemMenu | SkinForm::Minimize | SkinForm::Maximize);
    skin_->SetSystemMenu(systemMenu_);
    skin_->SetOnHelp([this](QPoint cursor) { GuardedCall([&] { HandleHelpButton(cursor); }); });
    WindowDefaults::CentreOnScreen(*this);
}

TSkForm::~TSkForm()
{
    // The filter is application-wide, so it must be removed before the window is gone.
    qApp->removeEventFilter(this);
}

QWidget* TSkForm::ClientArea() const
{
    return skin_->ClientArea();
}

// Activating the layout first gives the client area its real size. The frame's extra size is then
// added to the request: with a window of 800x600 and a client area of 780x560, asking for 600x400
// resizes to 620x440.
void TSkForm::SetClientSize(QSize size)
{
    if (layout())
        layout()->activate();
    resize(size + (this->size() - ClientArea()->size()));
}

void TSkForm::SetSizeable(bool sizeable)
{
    skin_->SetSizeable(sizeable);
    if (sizeable)
        skin_->AddButtons(SkinForm::Maximize);
    else
        skin_->RemoveButtons(SkinForm::Maximize);
    resizable_ = sizeable;
}

void TSkForm::SetDialog(bool dialog)
{
    // A dialog is not sizeable, has no Maximize or Minimize button, and closes on Esc. Switching
    // dialog off makes the frame sizeable again and turns Esc-close off.
    skin_->SetSizeable(!dialog);
    if (dialog)
        skin_->RemoveButtons(SkinForm::Maximize | SkinForm::Minimize);
    else
        skin_->AddButtons(SkinForm::Maximize | SkinForm::Minimize);
    dialog_ = dialog;
    escClose_ = dialog;
}

void TSkForm::SetHelpButton(bool shown)
{
    if (shown)
        skin_->AddButtons(SkinForm::Help);
    else
        skin_->RemoveButtons(SkinForm::Help);
    helpButton_ = shown;
}

void TSkForm::AddMaxButtons(const QString& maximized, const QString& normal)
{
    // Both lists grow in step, one ';'-terminated entry per call, so the n-th maximized entry
    // pairs with the n-th normal one.
    maxButtons_ += maximized + ';';
    normalButtons_ += normal + ';';
}

void TSkForm::SetEffect(const QString& effect)
{
    effect_ = effect;
    skin_->SetAnimation(!effect.isEmpty(), kAnimationMilliseconds, effect);
}

void TSkForm::AddHotKey(const QString& text)
{
    // The hot key binds to the page current at the time of the call, or to -1 for every page when
    // there is no page book yet.
    hotKeys_.Add(text, pages_ ? pages_->CurrentIndex() : -1);
}

Notebook* TSkForm::CreatePages()
{
    QWidget* client = ClientArea();
    // The client area gets a margin-less vertical layout only when it has none, so the page book
    // fills it.
    if (!client->layout()) {
        auto* layout = new QVBoxLayout(client);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    pages_ = new Notebook(client);
    client->layout()->addWidget(pages_);
    pages_->show();
    return pages_;
}

void TSkForm::LayOutPages()
{
    if (pages_)
        LayOutTo(pages_);
}

void TSkForm::LayOutTo(QWidget* descendant)
{
    QWidgetList chain;
    // The chain is built from the window down to the descendant, so each layout is given its
    // geometry after its parent's has set its size.
    for (QWidget* widget = descendant; widget && widget != this; widget = widget->parentWidget())
        chain.prepend(widget);
    chain.prepend(this);
    for (QWidget* widget : chain) {
        if (QLayout* layout = widget->layout())
            layout->setGeometry(widget->rect());
    }
}

void TSkForm::HandleKeyDown(const QKeyEvent& event)
{
    const TSkHotKey::TData* record = nullptr;
    // Hot keys are looked up only when the table has entries and a handler is set, using the
    // current page or -1.
    if (hotKeys_.Count() > 0 && onAction_) {
        const int page = pages_ ? pages_->CurrentIndex() : -1;
        record = hotKeys_.Find(ShortCut::FromKeyEvent(event), page);
        if (record)
            RunAction(record->Action, {});
    }
    // The course search opens from every window, unless the scene gave the keys a use of its own.
    if (!record && event.key() == Qt::Key_F && event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
        Dispatch(QStringLiteral("course_search"));
    // Esc and the restart key are checked even when a hot key already ran for the same press.
    if (event.key() == Qt::Key_Escape && escClose_)
        close();
    if (IsRestartKey(event))
        ProgramExit::Restart();
}

void TSkForm::DragMouseDown(Qt::MouseButton button)
{
    // Dragging needs a window that is not maximized, the moving setting on, the left button and a
    // native window. startSystemMove hands the move to the window system.
    if (skin_->State() != SkinForm::WindowState::Maximized && moving_ && button == Qt::LeftButton
        && windowHandle())
        windowHandle()->startSystemMove();
}

bool TSkForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Each press is seen once: at the widget it is delivered to first (the focused one, or the
    // window itself), not again as it propagates to the parents.
    auto* widget = static_cast<QWidget*>(watched);
    // Presses for other windows are also filtered here, since the filter is application-wide; the
    // window() test leaves them alone.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget == first && widget->window() == this)
        GuardedCall([&] { HandleKeyDown(static_cast<const QKeyEvent&>(*event)); });
    return false;  // the focused control still gets the key
}

void TSkForm::mousePressEvent(QMouseEvent* event)
{
    // A press on the window's own background drags it too, and base handling still runs.
    DragMouseDown(event->button());
    QWidget::mousePressEvent(event);
}

void TSkForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The handler gets the client area's size, not the whole window's.
    if (onSizeChanged_)
        onSizeChanged_(ClientArea()->width(), ClientArea()->height());
}

void TSkForm::Dispatch(const QString& action)
{
    if (onAction_)
        RunAction(action, {});
}

void TSkForm::RunAction(const QString& action, QPoint position)
{
    const auto handler = onAction_;  // the handler may replace itself while it runs
    // Height is always 0 here. Hot keys and Dispatch pass a default (0, 0) position; the help
    // button passes the global cursor position.
    handler(ActionRequest{action, 0, position.x(), position.y()});
}

void TSkForm::HandleHelpButton(QPoint globalCursor)
{
    // The help action runs only while the help button is shown and a handler is set.
    if (helpButton_ && onAction_)
        RunAction(helpAction_, globalCursor);
}

}  // namespace player
