#include "DemoMovies.h"

#include "Actions.h"
#include "EditText.h"
#include "MovieWriter.h"
#include "RectangleShape.h"

using swfwriter::Actions;
using swfwriter::EditText;
using swfwriter::MovieWriter;
using swfwriter::RectangleShape;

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

enum Depth { kBand = 1, kTitle, kStep, kMarker };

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

} // namespace

// Frame 1 places everything; the steps follow, kFramesPerStep frames each, the first frame of
// each labelled and setting "step"; the last frame stops.
QByteArray lessonMovie(const Lesson& lesson)
{
    MovieWriter movie(kWidth, kHeight, kFrameRate);
    movie.setBackground(kPaper);
    const int band = movie.define(RectangleShape{QRect(0, 0, kWidth, 80), lesson.accent});
    const int title = movie.define(
        EditText{QRect(kMargin, 20, kWidth - 2 * kMargin, 40), QStringLiteral("title"), lesson.title, Qt::white});
    const int step = movie.define(
        EditText{QRect(kMargin, 150, kWidth - 2 * kMargin, 200), QStringLiteral("step"), {}, kInk, true});
    const int marker = movie.define(RectangleShape{QRect(0, 0, kMarkerSize, kMarkerSize), lesson.accent.darker()});

    const int stepFrames = kFramesPerStep * int(lesson.steps.size());
    movie.frame()
        .label(QStringLiteral("start"))
        .place(band, kBand)
        .place(title, kTitle)
        .place(step, kStep)
        .place(marker, kMarker, QStringLiteral("marker"), markerAt(0, stepFrames))
        .action(announce(lesson, QStringLiteral("start")));
    for (int stepFrame = 0; stepFrame < stepFrames; ++stepFrame) {
        swfwriter::Frame& frame = movie.frame().move(kMarker, markerAt(stepFrame, stepFrames));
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
