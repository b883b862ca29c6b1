#include "Actions.h"
#include "MovieWriter.h"
#include "swf/MovieRenderer.h"
#include "swf/SwfPlayer.h"

#include <gtest/gtest.h>
#include <variant>

namespace {

using swf::ActionCode;
using swfwriter::Actions;
using swfwriter::MovieWriter;

struct Variable {
    QString name;
};
using Arg = std::variant<double, QString, Variable>;

// target.method(args...), its result dropped.
Actions& call(Actions& script, const QString& target, const QString& method, const std::vector<Arg>& args = {})
{
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        if (const auto* number = std::get_if<double>(&*it))
            script.pushNumber(*number);
        else if (const auto* text = std::get_if<QString>(&*it))
            script.pushString(*text);
        else
            script.getVariable(std::get<Variable>(*it).name);
    }
    script.pushNumber(double(args.size())).getVariable(target).pushString(method);
    return script.record(ActionCode::CallMethod).record(ActionCode::Pop);
}

// A filled square from (x, y) to (x + side, y + side) in the clip's drawing.
Actions& square(Actions& script, const QString& clip, double x, double y, double side, double rgb)
{
    call(script, clip, QStringLiteral("beginFill"), {rgb, 100.0});
    call(script, clip, QStringLiteral("moveTo"), {x, y});
    call(script, clip, QStringLiteral("lineTo"), {x + side, y});
    call(script, clip, QStringLiteral("lineTo"), {x + side, y + side});
    call(script, clip, QStringLiteral("lineTo"), {x, y + side});
    return call(script, clip, QStringLiteral("endFill"));
}

Actions& emptyClip(Actions& script, const QString& name, double depth)
{
    return call(script, QStringLiteral("_root"), QStringLiteral("createEmptyMovieClip"), {name, depth});
}

struct Drawn {
    swf::SwfPlayer player;
    swf::MovieRenderer renderer;
    QImage image{100, 100, QImage::Format_ARGB32_Premultiplied};

    explicit Drawn(const QByteArray& movie) { player.load(movie); }
    void next()
    {
        player.tick();
        renderer.render(player, image);
    }
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
};

// Fills close back to where they began, lines draw on top, and clear() removes both: the next
// frame is repainted where the drawing was. The root draws too.
TEST(ScriptDrawing, FillsLinesAndClear)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::white);
    Actions draw;
    emptyClip(draw, QStringLiteral("d"), 1);
    call(draw, QStringLiteral("d"), QStringLiteral("beginFill"), {double(0xff0000)});
    call(draw, QStringLiteral("d"), QStringLiteral("moveTo"), {10.0, 10.0});
    call(draw, QStringLiteral("d"), QStringLiteral("lineTo"), {50.0, 10.0});
    call(draw, QStringLiteral("d"), QStringLiteral("lineTo"), {50.0, 50.0});
    call(draw, QStringLiteral("d"), QStringLiteral("lineTo"), {10.0, 50.0});   // no closing edge
    call(draw, QStringLiteral("d"), QStringLiteral("endFill"));
    call(draw, QStringLiteral("d"), QStringLiteral("lineStyle"), {6.0, double(0x0000ff), 100.0});
    call(draw, QStringLiteral("d"), QStringLiteral("moveTo"), {70.0, 10.0});
    call(draw, QStringLiteral("d"), QStringLiteral("curveTo"), {70.0, 50.0, 70.0, 90.0});
    square(draw, QStringLiteral("_root"), 80, 80, 15, double(0x00ff00));
    movie.frame().action(draw);
    Actions clear;
    call(clear, QStringLiteral("d"), QStringLiteral("clear"));
    movie.frame().action(clear.stop());
    Drawn drawn(movie.bytes());
    drawn.next();
    EXPECT_EQ(drawn.at(30, 30), QColor(Qt::red));
    EXPECT_EQ(drawn.at(70, 50), QColor(Qt::blue));
    EXPECT_EQ(drawn.at(60, 30), QColor(Qt::white));
    EXPECT_EQ(drawn.at(88, 88), QColor(Qt::green));
    drawn.next();
    EXPECT_EQ(drawn.at(30, 30), QColor(Qt::white));
    EXPECT_EQ(drawn.at(70, 50), QColor(Qt::white));
}

// A clip masked by another shows only where the mask's drawing is; the mask itself is not drawn,
// and removing the mask clip unmasks the other.
TEST(ScriptDrawing, SetMaskShowsOnlyWhatTheMaskCovers)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::white);
    Actions script;
    emptyClip(script, QStringLiteral("content"), 1);
    emptyClip(script, QStringLiteral("mask"), 2);
    square(script, QStringLiteral("content"), 0, 0, 100, double(0xff0000));
    square(script, QStringLiteral("mask"), 0, 0, 50, double(0x00ff00));
    call(script, QStringLiteral("content"), QStringLiteral("setMask"), {Variable{QStringLiteral("mask")}});
    movie.frame().action(script);
    Actions unmask;
    call(unmask, QStringLiteral("mask"), QStringLiteral("removeMovieClip"));
    movie.frame().action(unmask.stop());
    Drawn drawn(movie.bytes());
    drawn.next();
    EXPECT_EQ(drawn.at(25, 25), QColor(Qt::red));
    EXPECT_EQ(drawn.at(75, 75), QColor(Qt::white));
    drawn.next();
    EXPECT_EQ(drawn.at(75, 75), QColor(Qt::red));
}

} // namespace
