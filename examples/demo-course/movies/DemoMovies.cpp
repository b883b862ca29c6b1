#include "DemoMovies.h"

#include "Actions.h"
#include "Bitmap.h"
#include "EditText.h"
#include "EmbeddedFont.h"
#include "MorphShape.h"
#include "MovieWriter.h"
#include "RectangleShape.h"
#include "StaticText.h"
#include "VectorShape.h"

#include <QPainter>

using swfwriter::Actions;
using swfwriter::Bitmap;
using swfwriter::EditText;
using swfwriter::EmbeddedFont;
using swfwriter::MorphShape;
using swfwriter::MovieWriter;
using swfwriter::Placement;
using swfwriter::RectangleShape;
using swfwriter::StaticText;
using swfwriter::VectorShape;

namespace DemoMovies {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr int kMargin = 40;
constexpr double kFrameRate = 12;
constexpr int kFramesPerStep = 16;
const QColor kWindowColor("#202428");
const QColor kPaper("#F4F1EA");
const QColor kInk("#3B4A5A");

enum Depth { kBand = 1, kTitle, kStep, kMarker, kPhotoMask, kPhoto, kDiagram, kCaption, kMorph };

constexpr int kPanelLeft = 400;
constexpr int kPanelTop = 150;
const QSize kPictureSize(100, 76);
constexpr int kMorphLeft = 60;   // from the panel's corner
constexpr int kMorphTop = 140;

constexpr int kMarkerSize = 24;
constexpr int kMarkerTop = 96;

Actions announce(const Lesson& lesson, const QString& label)
{
    return Actions().trace(lesson.key + QStringLiteral(": ") + label);
}

// Where the marker stands on a frame of the steps: from the left margin to the right one.
QPoint markerAt(int stepFrame, int stepFrames)
{
    const int travel = kWidth - 2 * kMargin - kMarkerSize;
    return QPoint(kMargin + travel * stepFrame / (stepFrames - 1), kMarkerTop);
}

// A picture drawn here, standing for the photographs and diagrams of real lessons.
QImage picture(const QColor& accent, bool photo)
{
    QImage image(kPictureSize, QImage::Format_ARGB32);
    image.fill(photo ? accent.lighter(170) : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(photo ? accent.darker(130) : accent);
    painter.setPen(Qt::NoPen);
    if (photo) {
        painter.drawEllipse(QRect(10, 30, 60, 60));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(60, 8, 24, 24));
    } else {
        for (int i = 0; i < 4; ++i)
            painter.drawRect(QRect(8 + i * 23, 64 - i * 16, 16, 8 + i * 16));
    }
    return image;
}

int defineBitmapShape(MovieWriter& movie, const QImage& image, Bitmap::Encoding encoding)
{
    VectorShape shape;
    shape.outline.addRect(QRect(QPoint(), image.size()));
    shape.fill = VectorShape::Fill::Bitmap;
    shape.bitmap = movie.define(Bitmap{image, encoding});
    shape.bitmapSize = image.size();
    return movie.define(shape);
}

// A square that turns into a diamond: both outlines are four lines from the same corner.
MorphShape squareToDiamond(const QColor& accent)
{
    MorphShape morph;
    morph.from.addPolygon(QPolygonF({QPointF(0, 0), QPointF(60, 0), QPointF(60, 60), QPointF(0, 60), QPointF(0, 0)}));
    morph.to.addPolygon(QPolygonF({QPointF(30, -10), QPointF(70, 30), QPointF(30, 70), QPointF(-10, 30), QPointF(30, -10)}));
    morph.fromColor = accent;
    morph.toColor = accent.lighter(150);
    return morph;
}

// The panel beside the steps: a photograph (JPEG) seen through a round mask, a diagram
// (lossless, with transparency), a caption in an embedded font and a shape that changes as the
// lesson plays.
void placePanel(MovieWriter& movie, swfwriter::Frame& frame, const Lesson& lesson)
{
    VectorShape round;
    round.outline.addEllipse(QRect(QPoint(), kPictureSize));
    const int mask = movie.define(round);
    const int photo = defineBitmapShape(movie, picture(lesson.accent, true), Bitmap::Encoding::Jpeg);
    const int diagram = defineBitmapShape(movie, picture(lesson.accent, false), Bitmap::Encoding::Lossless);
    EmbeddedFont font;
    font.characters = lesson.key + QStringLiteral(" Урок");
    const int fontId = movie.define(font);
    const QString caption = QStringLiteral("Урок ") + lesson.key;
    const int text = movie.define(StaticText{fontId, caption, QPoint(0, 0), 18, kInk}, font);
    const auto at = [](int dx, int dy) { return QTransform::fromTranslate(kPanelLeft + dx, kPanelTop + dy); };
    frame.place(Placement{kPhotoMask, mask, at(0, 0), 1, -1, kPhoto})
        .place(Placement{kPhoto, photo, at(0, 0)})
        .place(Placement{kDiagram, diagram, at(kPictureSize.width() + 20, 0)})
        .place(Placement{kCaption, text, at(0, kPictureSize.height() + 26)})
        .place(Placement{kMorph, movie.define(squareToDiamond(lesson.accent)), at(kMorphLeft, kMorphTop), 1, 0});
}

} // namespace

// Frame 1 places everything; the steps follow, kFramesPerStep frames each, the first frame of
// each labelled and setting "step"; the last frame stops.
QByteArray lessonMovie(const Lesson& lesson)
{
    MovieWriter movie(kWidth, kHeight, kFrameRate);
    movie.setBackground(kPaper);
    VectorShape band;
    band.outline.addRect(QRect(0, 0, kWidth, 80));
    band.fill = VectorShape::Fill::Linear;
    band.stops = {{0, lesson.accent.darker(140)}, {1, lesson.accent.lighter(130)}};
    const int bandId = movie.define(band);
    const int title = movie.define(
        EditText{QRect(kMargin, 20, kWidth - 2 * kMargin, 40), QStringLiteral("title"), lesson.title, Qt::white});
    const int step = movie.define(
        EditText{QRect(kMargin, 150, kPanelLeft - 2 * kMargin, 200), QStringLiteral("step"), {}, kInk, true});
    const int marker = movie.define(RectangleShape{QRect(0, 0, kMarkerSize, kMarkerSize), lesson.accent.darker()});

    const int stepFrames = kFramesPerStep * int(lesson.steps.size());
    swfwriter::Frame& first = movie.frame();
    placePanel(movie, first, lesson);
    first.label(QStringLiteral("start"))
        .place(bandId, kBand)
        .place(title, kTitle)
        .place(step, kStep)
        .place(marker, kMarker, QStringLiteral("marker"), markerAt(0, stepFrames))
        .action(announce(lesson, QStringLiteral("start")));
    for (int stepFrame = 0; stepFrame < stepFrames; ++stepFrame) {
        swfwriter::Frame& frame = movie.frame().move(kMarker, markerAt(stepFrame, stepFrames));
        frame.place(Placement{kMorph, 0, QTransform::fromTranslate(kPanelLeft + kMorphLeft, kPanelTop + kMorphTop), 1,
                              65535 * stepFrame / std::max(1, stepFrames - 1)});
        if (stepFrame % kFramesPerStep == 0) {
            const int index = stepFrame / kFramesPerStep;
            const QString label = QStringLiteral("step%1").arg(index + 1);
            frame.label(label).action(announce(lesson, label).setVariable(QStringLiteral("step"), lesson.steps[index]));
        }
    }
    movie.frame().label(QStringLiteral("end")).action(announce(lesson, QStringLiteral("end")).stop());
    return movie.bytes();
}

QByteArray resetMovie()
{
    MovieWriter movie(kWidth, kHeight, kFrameRate);
    movie.setBackground(kWindowColor);
    movie.frame().action(Actions().stop());
    return movie.bytes();
}

QByteArray frameMovie()
{
    MovieWriter movie(56, 32, kFrameRate);
    movie.setBackground(kWindowColor);
    const int key = movie.define(EditText{QRect(0, 6, 56, 20), QStringLiteral("tutor"), {}, kPaper});
    movie.frame().label(QStringLiteral("idle")).place(key, 1).action(Actions().stop());
    movie.frame().label(QStringLiteral("previous")).action(
        Actions().fsCommand(QStringLiteral("list"), QStringLiteral("--")).gotoLabel(QStringLiteral("idle")));
    movie.frame().label(QStringLiteral("next")).action(
        Actions().fsCommand(QStringLiteral("list"), QStringLiteral("++")).gotoLabel(QStringLiteral("idle")));
    return movie.bytes();
}

} // namespace DemoMovies
