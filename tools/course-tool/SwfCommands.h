#pragma once

#include <QStringList>

namespace player {

// The course tool's commands for Flash movies.
namespace SwfCommands {

// swf-info FILE: header, tag counts, frames, labels and sprites.
int Info(const QStringList& arguments);

// swf-run FILE [--frames N]: plays the movie headless and prints its trace lines and FSCommand
// calls as they happen.
int Run(const QStringList& arguments);

// swf-render FILE [--frames N] --out PNG [--size WxH]: plays N frames (default 1) headless and
// saves the stage as PNG, at the stage's size unless --size is given. Needs a GUI application
// for device fonts.
int Render(const QStringList& arguments);

}  // namespace SwfCommands

}  // namespace player
