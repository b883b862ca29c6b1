#pragma once

// What the fuzz targets that drive windows and scenes share: a Qt application on the offscreen
// platform with private home, settings and temporary folders, a Ui that answers every dialog at
// once, and a course folder of their own that is the program folder.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace player {

namespace FuzzSupport {

// Sets up the application, the Ui and the course folder; call once from LLVMFuzzerInitialize.
void Start();

// Runs the target once on `sample`: Qt builds its caches (fonts, styles) on first use and keeps
// them, and they must exist before the fuzzer starts counting leaks. Call at the end of
// LLVMFuzzerInitialize.
void WarmUp(const QByteArray& sample);

// Writes a file of the course folder ("/" separators), replacing any earlier one.
void WriteCourseFile(const QString& relative, const QByteArray& bytes);

// The fuzzer's input as bytes, without a copy.
QByteArray Bytes(const std::uint8_t* data, std::size_t size);

// Runs one input's work as the event loop runs a handler: an error is reported through the Ui
// and the run goes on. Afterwards a requested program end is forgotten and the objects whose
// deletion was posted are deleted, so that every input starts from the same state.
void RunInput(const std::function<void()>& work);

}  // namespace FuzzSupport

}  // namespace player
