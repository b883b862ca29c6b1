#pragma once

#include "ActionRequest.h"
#include "Notebook.h"
#include "SkHotKey.h"
#include "ValueParsers.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

class QMenu;

namespace player {

class SkinForm;

// Base of every window a scene can fill: our skinned frame, the page book the scenes live on,
// the hot-key table, key handling (hot keys, Esc, restart), dragging by the background, and the
// settings through which scene interpreters and form keys configure the window.
class TSkForm : public QWidget {
    Q_OBJECT
public:
    explicit TSkForm(QWidget* owner = nullptr);
    ~TSkForm() override;

    void SetSizeable(bool sizeable);
    void SetDialog(bool dialog);
    void SetHelpButton(bool shown);
    void SetEffect(const QString& effect);
    const QString& Effect() const { return effect_; }

    // Adds "shortcut*action" for the current page of the page book, or for every page.
    void AddHotKey(const QString& text);
    const TSkHotKey& HotKeys() const { return hotKeys_; }

    // Handles a key press before the focused control sees it: hot keys, Esc, Ctrl+Alt+Q.
    void HandleKeyDown(const QKeyEvent& event);
    virtual void DragMouseDown(Qt::MouseButton button);

    // Resizes the window so that its client area (below our caption bar) gets this size.
    void SetClientSize(QSize size);

    SkinForm* Skin() const { return skin_; }
    QWidget* ClientArea() const;
    QMenu* SystemMenu() const { return systemMenu_; }

    // Gives the page book's pages the size the window's layouts give them now, also while the
    // window is hidden (Qt lays hidden windows out only when they are shown), so that scenes
    // place and anchor their controls against the real page size while they load.
    void LayOutPages();
    // The same for the layouts from the window down to one of its widgets.
    void LayOutTo(QWidget* descendant);

    // The page book; absent until the first scene is loaded.
    Notebook* Pages() const { return pages_; }
    Notebook* CreatePages();

    // The window's settings from the scene's form keys.
    bool EscClose() const { return escClose_; }
    void SetEscClose(bool close) { escClose_ = close; }
    bool Moving() const { return moving_; }
    void SetMoving(bool moving) { moving_ = moving; }
    bool HasHelpButton() const { return helpButton_; }
    bool IsDialog() const { return dialog_; }
    bool IsResizable() const { return resizable_; }
    const QString& StructName() const { return structName_; }
    void SetStructName(const QString& name) { structName_ = name; }
    const QString& StartAction() const { return startAction_; }
    void SetStartAction(const QString& action) { startAction_ = action; }
    const QString& HelpAction() const { return helpAction_; }
    void SetHelpAction(const QString& action) { helpAction_ = action; }
    const QFont& MessageFont() const { return messageFont_; }
    const QColor& MessageFontColor() const { return messageFontColor_; }
    // Changes the message font and colour in place; what `edit` changed before it throws stays.
    void EditMessageFont(const std::function<void(QFont&, QColor&)>& edit) { edit(messageFont_, messageFontColor_); }
    TColor PageColor() const { return pageColor_; }
    void SetPageColor(TColor color) { pageColor_ = color; }

    // The speed buttons shown while the window is maximized and while it is not, ";"-separated.
    const QString& MaxButtons() const { return maxButtons_; }
    const QString& NormalButtons() const { return normalButtons_; }
    void AddMaxButtons(const QString& maximized, const QString& normal);

    // Runs an action string as the window's own (as a hot key does), when a scene receives them.
    void Dispatch(const QString& action);

    // Where the window's actions (hot keys, help button) and size changes go.
    void SetOnAction(std::function<void(const ActionRequest&)> handler) { onAction_ = std::move(handler); }
    void SetOnSizeChanged(std::function<void(int width, int height)> handler) { onSizeChanged_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RunAction(const QString& action, QPoint position);
    void HandleHelpButton(QPoint globalCursor);

    bool escClose_ = false;
    bool moving_ = false;
    bool helpButton_ = false;
    bool dialog_ = false;
    bool resizable_ = true;
    QString structName_;
    QString startAction_;
    QString helpAction_;
    QFont messageFont_;
    QColor messageFontColor_;
    QString maxButtons_;
    QString normalButtons_;
    TColor pageColor_ = 0;
    std::function<void(const ActionRequest&)> onAction_;
    std::function<void(int width, int height)> onSizeChanged_;
    QString effect_;
    TSkHotKey hotKeys_;
    SkinForm* skin_;
    QMenu* systemMenu_;
    QPointer<Notebook> pages_;
};

}  // namespace player
