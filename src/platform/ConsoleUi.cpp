/*
 * Answers every user-facing request without a user: messages and errors become tagged lines on the
 * stream, file dialogs return an empty name, and a print dialog either cancels or is pointed at
 * the PDF file in printTo_. ExecModal shows the window, lets pending events run, optionally saves
 * a picture of it, closes it and returns 0.
 */
#include "ConsoleUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

namespace player {

ConsoleUi::ConsoleUi(std::FILE* stream) : stream_(stream)
{
}

void ConsoleUi::Message(const QString& text)
{
    WriteLine("message", text);
}

void ConsoleUi::ErrorBox(const QString& text)
{
    WriteLine("error", text);
}

void ConsoleUi::SkinnedMessage(const QString& text)
{
    Message(text);
}

QString ConsoleUi::OpenFile(const QString& filter)
{
    WriteLine("dialog", QString("open %1 cancelled").arg(filter));
    return QString();
}

QString ConsoleUi::SaveFile(const QString& filter, const QString& suggestedName)
{
    WriteLine("dialog", QString("save %1 %2 cancelled").arg(suggestedName, filter));
    return QString();
}

bool ConsoleUi::PrintDialog(QPrinter& printer, int)
{
    if (printTo_.isEmpty()) {
        WriteLine("dialog", "print cancelled");
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printTo_);
    printer.setPrintRange(QPrinter::AllPages);
    WriteLine("dialog", QString("print all pages to %1").arg(printTo_));
    return true;
}

int ConsoleUi::ExecModal(QWidget* window)
{
    // The count rises for every modal window, even without a grab folder, so the numbers follow
    // the order of all windows opened.
    const int number = ++openedWindows_;
    // The guard becomes null if the window deletes itself while the events run, so a deleted
    // window is neither grabbed nor closed.
    QPointer<QWidget> guard(window);
    window->show();
    // Work a window posts to itself when shown (the progress window's) runs here.
    QCoreApplication::processEvents();
    if (guard && !grabFolder_.isEmpty())
        Grab(*guard, number);
    if (guard)
        guard->close();
    return 0;
}

void ConsoleUi::Grab(QWidget& window, int number)
{
    // Without an object name the class name is used without its namespace: player::PictureWindow
    // as the third window gives "03-PictureWindow.png".
    const QString name = window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className()).section(QStringLiteral("::"), -1) : window.objectName();
    const QString file = QDir(grabFolder_).filePath(QString("%1-%2.png").arg(number, 2, 10, QChar(u'0')).arg(name));
    if (!window.grab().save(file, "PNG"))
        WriteLine("error", QString("cannot save %1").arg(file));
}

void ConsoleUi::ReportError(const QString& text)
{
    ErrorBox(text);
}

void ConsoleUi::WriteLine(const char* kind, const QString& text)
{
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    // For example, an error "a\r\nb" is written as "error: a\nb" with a literal backslash, so each
    // report stays on one line; the flush makes each line appear at once.
    const QString line = QString::fromLatin1(kind) + ": " + QString(text).replace(lineBreak, "\\n");
    std::fprintf(stream_, "%s\n", line.toUtf8().constData());
    std::fflush(stream_);
}

}  // namespace player
