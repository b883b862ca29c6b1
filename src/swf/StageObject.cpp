#include "StageObject.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "NativeClass.h"

#include <memory>

namespace swf {

namespace {

using Args = std::vector<Value>;

struct StageState {
    QString scaleMode = QStringLiteral("showAll");
    QString align;
    bool showMenu = true;
    bool fullScreen = false;
};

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
    // The stage is the size of the movie on _level0, which a movie loaded there replaces.
    nativeProperty(stage, "width", avm, [](Avm& a, const Value&, const Args&) {
        const Rect size = a.root().movie().stage();
        return Value((size.xMax - size.xMin) / 20.0);
    });
    nativeProperty(stage, "height", avm, [](Avm& a, const Value&, const Args&) {
        const Rect size = a.root().movie().stage();
        return Value((size.yMax - size.yMin) / 20.0);
    });
    nativeProperty(stage, "scaleMode", avm, [state](Avm&, const Value&, const Args&) { return Value(state->scaleMode); },
                   [state](Avm& a, const Value&, const Args& args) {
                       state->scaleMode = scaleModeOf(a.toString(arg(args, 0)));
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

} // namespace swf
