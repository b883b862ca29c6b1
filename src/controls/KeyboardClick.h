#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace player {

// Lets the keyboard start what a control otherwise starts only with the mouse: the control is
// reached with Tab (a mouse click still does not take the focus) and Enter or Space clicks it.
class KeyboardClick : public QObject {
    Q_OBJECT
public:
    static void Enable(QWidget* control, std::function<void()> click);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardClick(QWidget* control, std::function<void()> click);

    std::function<void()> click_;
};

}  // namespace player
