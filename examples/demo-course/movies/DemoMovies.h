#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

// The Flash movies of the demo course, made with the movie writer.
namespace DemoMovies {

struct Lesson {
    QString key;     // chapter.lesson, as in Content\Listem.lst
    QString title;
    QColor accent;
    QStringList steps;   // shown one after another while the lesson plays
};

// A lesson: a title band, a text field bound to the variable "step" that each part of the
// lesson sets, and a marker that moves along the band. Labels "start", one per step, and "end"
// (where it stops); every label traces "<key>: <label>".
QByteArray lessonMovie(const Lesson& lesson);

// Shown when no lesson plays: one still frame in the lesson window's colour.
QByteArray resetMovie();

// The lesson window's frame movie: shows the variable "tutor" (the lesson key the player sets)
// and stops at "idle"; its frames "previous" and "next" ask the player for the previous or next
// lesson of the list (FSCommand "list" with "--" or "++") and return to "idle".
QByteArray frameMovie();

} // namespace DemoMovies
