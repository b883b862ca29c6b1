#include "StageObject.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "NativeClass.h"

#include <QSize>
#include <memory>

namespace swf {

namespace {

using Args = std::vector<Value>;

struct StageState {
    QString scaleMode = QStringLiteral("showAll");
    QString align;
    bool showMenu = true;
    bool fullScreen = false;
    QSize viewport;   // the host's area for the movie; empty until the host tells it
};

// Keeps the state with the Stage object, where the host finds it.
struct StageHolder : NativeState {
    explicit StageHolder(std::shared_ptr<StageState> held) : state(std::move(held)) {}
    std::shared_ptr<StageState> state;
};

// The movie's own size, or in the noScale mode the host's area once it is known.
QSizeF stageSize(Avm& avm, const StageState& state)
{
    if (state.scaleMode == QLatin1String("noScale") && !state.viewport.isEmpty())
        return QSizeF(state.viewport);
    // Otherwise the size of the movie on _level0, which a movie loaded there replaces.
    const Rect& movie = avm.root().movie().stage();
    return QSizeF((movie.xMax - movie.xMin) / 20.0, (movie.yMax - movie.yMin) / 20.0);
}

// Runs a change of the state and tells the listeners when the stage's size changed with it.
template <class Change> void resizing(Avm& avm, const Value& stage, StageState& state, Change change)
{
    const QSizeF before = stageSize(avm, state);
    change();
    if (stageSize(avm, state) != before)
        broadcast(avm, stage, QStringLiteral("onResize"), {});
}

// One of the four modes, named in any case; anything else means showAll.
QString scaleModeOf(const QString& name)
{
    for (const char* mode : {"exactFit", "noBorder", "noScale"}) {
        if (name.compare(QLatin1String(mode), Qt::CaseInsensitive) == 0)
            return QLatin1String(mode);
    }
    return QStringLiteral("showAll");
}

// The edges named anywhere in the text, in the order L, T, R, B.
QString alignOf(const QString& text)
{
    QString align;
    for (const QChar edge : QStringLiteral("LTRB")) {
        if (text.contains(edge, Qt::CaseInsensitive))
            align += edge;
    }
    return align;
}

} // namespace

void installStage(Avm& avm)
{
    Object* stage = globalObject(avm, "Stage");
    auto state = std::make_shared<StageState>();
    stage->setNativeState(std::make_unique<StageHolder>(state));
    nativeProperty(stage, "width", avm, [state](Avm& a, const Value&, const Args&) { return Value(stageSize(a, *state).width()); });
    nativeProperty(stage, "height", avm, [state](Avm& a, const Value&, const Args&) { return Value(stageSize(a, *state).height()); });
    nativeProperty(stage, "scaleMode", avm, [state](Avm&, const Value&, const Args&) { return Value(state->scaleMode); },
                   [state](Avm& a, const Value& self, const Args& args) {
                       const QString mode = scaleModeOf(a.toString(arg(args, 0)));
                       resizing(a, self, *state, [&] { state->scaleMode = mode; });
                       return Value();
                   });
    nativeProperty(stage, "align", avm, [state](Avm&, const Value&, const Args&) { return Value(state->align); },
                   [state](Avm& a, const Value&, const Args& args) {
                       state->align = alignOf(a.toString(arg(args, 0)));
                       return Value();
                   });
    nativeProperty(stage, "showMenu", avm, [state](Avm&, const Value&, const Args&) { return Value(state->showMenu); },
                   [state](Avm& a, const Value&, const Args& args) {
                       state->showMenu = a.toBoolean(arg(args, 0));
                       return Value();
                   });
    // Entering or leaving full screen tells the listeners; other names change nothing.
    nativeProperty(stage, "displayState", avm,
                   [state](Avm&, const Value&, const Args&) {
                       return Value(state->fullScreen ? QStringLiteral("fullScreen") : QStringLiteral("normal"));
                   },
                   [state](Avm& a, const Value& self, const Args& args) {
                       const QString name = a.toString(arg(args, 0));
                       const bool full = name.compare(QLatin1String("fullScreen"), Qt::CaseInsensitive) == 0;
                       if (!full && name.compare(QLatin1String("normal"), Qt::CaseInsensitive) != 0)
                           return Value();
                       state->fullScreen = full;
                       broadcast(a, self, QStringLiteral("onFullScreen"), {Value(full)});
                       return Value();
                   });
    makeBroadcaster(avm, stage);
}

void resizeStage(Avm& avm, QSize viewport)
{
    Object* stage = avm.global()->getOwn(QStringLiteral("Stage"), false).value_or(Value()).object();
    auto* holder = stage ? dynamic_cast<StageHolder*>(stage->nativeState()) : nullptr;
    if (holder)
        resizing(avm, Value(stage), *holder->state, [&] { holder->state->viewport = viewport; });
}

} // namespace swf
