#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The player run as authors run it, in a process of its own: its exit status (-1 when it crashed
// or did not finish within a minute) and what it wrote.
struct PlayerRun {
    int status;
    QString out;
    QString err;

    static PlayerRun Of(const QStringList& arguments, const QProcessEnvironment& environment);
};
