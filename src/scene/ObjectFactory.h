#pragma once

#include "Family.h"

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace player {

class SceneContext;

// Creates the control of one scene object: of the class its family stands for, owned and placed
// as that family is, with its component name, its events hooked to the interpreter.
class ObjectFactory {
public:
    struct Created {
        Created(QObject* created, QWidget* holder = nullptr, std::function<void()> whenKeysApplied = {})
            : object(created), container(holder), afterKeys(std::move(whenKeysApplied))
        {
        }
        QObject* object = nullptr;
        QWidget* container = nullptr;  // set when the object can hold other objects
        std::function<void()> afterKeys;  // run once the object's keys are applied, or failed
    };

    explicit ObjectFactory(SceneContext& scene) : scene_(scene) {}

    // Throws AppError (Component) when the name is not a valid or not a unique component name.
    Created Create(Family family, QWidget* parent, const QString& name);

private:
    Created NewControl(Family family, QWidget* parent);
    Created Flash(QWidget* parent);
    // An HTML view whose link actions go to the scene's dispatcher.
    template <typename View>
    View* HtmlView(QWidget* parent);
    Created Html(QWidget* parent);
    Created HtmlGrid(QWidget* parent);
    Created TreeEx(QWidget* parent);
    // Hooks the control's click (or change) signal to the scene's click handling.
    template <typename Control, typename Signal>
    Created Clickable(Control* control, Signal signal);
    // What a click on the control does: its scene runs the control's action.
    std::function<void()> ClickOf(QObject* control);
    // Clickable, and clicked with Enter or Space too once Tab reaches it: for controls the
    // keyboard does not otherwise operate.
    template <typename Control, typename Signal>
    Created KeyboardClickable(Control* control, Signal signal);
    // Hooks the control's keyDown signal to the scene's key handling.
    template <typename Control>
    Created KeysToScene(Control* control);

    SceneContext& scene_;
};

}  // namespace player
