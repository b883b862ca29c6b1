#include "Actions.h"
#include "EditText.h"
#include "MovieWriter.h"
#include "RectangleShape.h"
#include "swf/ByteReader.h"
#include "swf/MovieClip.h"
#include "swf/MovieDefinition.h"
#include "swf/SwfPlayer.h"

#include <QPoint>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

using namespace swfwriter;

namespace {

// The corners a shape's outline visits, in twips, read from its shape records.
std::vector<QPoint> outline(swf::ByteReader& in)
{
    const int fillBits = int(in.ubits(4));
    const int lineBits = int(in.ubits(4));
    std::vector<QPoint> corners;
    QPoint at;
    while (true) {
        if (in.ubits(1) == 0) {   // style change or end
            const quint32 flags = in.ubits(5);
            if (flags == 0)
                return corners;
            if (flags & 0x01) {
                const int size = int(in.ubits(5));
                at.setX(in.sbits(size));
                at.setY(in.sbits(size));
                corners.push_back(at);
            }
            const int styleBits = ((flags & 0x02) ? fillBits : 0) + ((flags & 0x04) ? fillBits : 0);
            in.ubits(styleBits + ((flags & 0x08) ? lineBits : 0));
            continue;
        }
        EXPECT_EQ(in.ubits(1), 1u) << "straight edges only";
        const int size = int(in.ubits(4)) + 2;
        if (in.ubits(1) == 1) {
            at += QPoint(in.sbits(size), in.sbits(size));
        } else if (in.ubits(1) == 1) {
            at.ry() += in.sbits(size);
        } else {
            at.rx() += in.sbits(size);
        }
        corners.push_back(at);
    }
}

} // namespace

TEST(MovieWriter, ShapesTextFieldsAndSpritesReadBackAsWritten)
{
    MovieWriter movie(200, 100, 12);
    const int box = movie.define(RectangleShape{QRect(10, 20, 30, 40), QColor(255, 0, 0)});
    const int field = movie.define(EditText{QRect(0, 0, 100, 20), "caption", "hello", QColor(0, 0, 255), true});
    Timeline blink;
    blink.frame().place(box, 1);
    blink.frame().label("off").remove(1);
    const int sprite = movie.define(blink);
    movie.frame().place(box, 1, "box", QPoint(-30, 45)).place(field, 2).place(sprite, 3, "blink");
    movie.frame().move(1, QPoint(5, 6)).remove(2);

    const auto definition = swf::MovieDefinition::fromBytes(movie.bytes());
    ASSERT_NE(definition->character(box), nullptr);
    const QByteArray shape = definition->character(box)->body;
    swf::ByteReader shapeIn(shape);
    EXPECT_EQ(shapeIn.u16(), box);
    const swf::Rect bounds = shapeIn.rect();
    EXPECT_EQ(QList<int>({bounds.xMin, bounds.xMax, bounds.yMin, bounds.yMax}), QList<int>({200, 800, 400, 1200}));
    EXPECT_EQ(shapeIn.bytes(5), QByteArray::fromHex("0100ff0000")) << "one solid red fill";
    EXPECT_EQ(shapeIn.u8(), 0) << "no line styles";
    const std::vector<QPoint> corners = {{200, 400}, {800, 400}, {800, 1200}, {200, 1200}, {200, 400}};
    EXPECT_EQ(outline(shapeIn), corners);

    ASSERT_NE(definition->character(field), nullptr);
    const QByteArray text = definition->character(field)->body;
    swf::ByteReader textIn(text);
    EXPECT_EQ(textIn.u16(), field);
    EXPECT_EQ(textIn.rect().xMax, 2000);
    const quint8 flags = textIn.u8();
    EXPECT_EQ(flags & 0x8d, 0x8c) << "has text, read-only, has colour, no font";
    EXPECT_EQ(textIn.u8() & 0x08, 0x08) << "border";
    EXPECT_EQ(textIn.bytes(4), QByteArray::fromHex("0000ffff"));
    EXPECT_EQ(textIn.cString(), "caption");
    EXPECT_EQ(textIn.cString(), "hello");
    EXPECT_TRUE(textIn.atEnd());

    swf::SwfPlayer player;
    player.load(movie.bytes());
    player.tick();
    const auto& children = player.root()->children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children.at(1)->name(), "box");
    EXPECT_EQ(children.at(1)->matrix().tx, -600);
    EXPECT_EQ(children.at(1)->matrix().ty, 900);
    EXPECT_EQ(children.at(2)->characterId(), field);
    EXPECT_EQ(children.at(3)->totalFrames(), 2);
    EXPECT_EQ(children.at(3)->frameNumber("off"), 2);
    player.tick();
    EXPECT_EQ(children.size(), 2u) << "the text field is removed on frame 2";
    EXPECT_EQ(children.at(1)->matrix().tx, 100);
    EXPECT_TRUE(children.at(3)->children().empty()) << "the sprite's own frame 2 removes its box";
}

TEST(MovieWriter, ScriptsRunAsWritten)
{
    // Long enough to need the long form of a tag header.
    const QString longLabel = QString("the last frame").repeated(6);
    const struct {
        const char* name;
        Actions script;
        QStringList traces;
        QStringList commands;
        int frame;
    } cases[] = {
        {"stop", Actions().stop(), {}, {}, 1},
        {"play", Actions().stop().play(), {"two", "three"}, {}, 3},
        {"go to frame", Actions().gotoFrame(3), {"three"}, {}, 3},
        {"go to label", Actions().gotoLabel(longLabel), {"three"}, {}, 3},
        {"variables", Actions().setVariable("v", "value").getVariable("v").trace().stop(), {"value"}, {}, 1},
        {"number", Actions().pushNumber(-2.5).trace().stop(), {"-2.5"}, {}, 1},
        {"FSCommand", Actions().fsCommand("list", "++").stop(), {}, {"list|++"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MovieWriter movie(200, 100, 12);
        movie.frame().action(c.script);
        movie.frame().action(Actions().trace("two"));
        movie.frame().label(longLabel).action(Actions().trace("three").stop());
        QStringList traces, commands;
        swf::SwfPlayer player;
        player.setTraceHandler([&](const QString& line) { traces << line; });
        player.setFsCommandHandler(
            [&](const QString& command, const QString& argument) { commands << command + '|' + argument; });
        player.load(movie.bytes(MovieWriter::Compression::Zlib));
        for (int tick = 0; tick < 4; ++tick)
            player.tick();
        EXPECT_EQ(traces, c.traces);
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(player.currentFrame(), c.frame);
    }
}
