#pragma once

#include "Ui.h"

#include <cstdio>

namespace player {

// The service for runs without a user (dumps, screenshots): every message and error becomes one
// line on the stream, dialogs are cancelled and modal windows close as soon as they are shown and
// have handled the events waiting for them.
class ConsoleUi : public Ui {
public:
    explicit ConsoleUi(std::FILE* stream = stderr);

    // Every print dialog is answered with all pages into this PDF file.
    void SetPrintTo(const QString& pdfFile) { printTo_ = pdfFile; }
    // Every modal window is saved there as "NN-OBJECTNAME.png" (NN counting the windows in the
    // order they opened) just before it is closed.
    void SetGrabFolder(const QString& folder) { grabFolder_ = folder; }

    void Message(const QString& text) override;
    void ErrorBox(const QString& text) override;
    void SkinnedMessage(const QString& text) override;
    QString OpenFile(const QString& filter) override;
    QString SaveFile(const QString& filter, const QString& suggestedName) override;
    bool PrintDialog(QPrinter& printer, int highestPage) override;
    int ExecModal(QWidget* window) override;
    void ReportError(const QString& text) override;

private:
    // Writes "kind: text" as one line; line breaks in the text are written as "\n".
    void WriteLine(const char* kind, const QString& text);
    void Grab(QWidget& window, int number);

    std::FILE* stream_;
    QString printTo_;
    QString grabFolder_;
    int openedWindows_ = 0;
};

}  // namespace player
