/*
 * Each Ui call is appended to `calls_` in order, as a kind, a text and a detail. The dialog and
 * modal calls then take their answer from the front of the matching queue the test filled
 * beforehand. Texts filters the record by kind, and PrintTo formats one call for googletest
 * failure messages.
 */
#include "ScriptedUi.h"

#include <QPointer>
#include <QWidget>
#include <ostream>

namespace player {

namespace {

template <typename T>
T TakeFirst(std::deque<T>& queue)
{
    // An empty queue answers with a value-initialised T: an empty string, 0, or a print answer
    // with confirm false and no chooser.
    if (queue.empty())
        return T();
    T first = queue.front();
    queue.pop_front();
    return first;
}

const char* KindName(ScriptedUi::Kind kind)
{
    switch (kind) {
    case ScriptedUi::Kind::Message:
        return "Message";
    case ScriptedUi::Kind::ErrorBox:
        return "ErrorBox";
    case ScriptedUi::Kind::SkinnedMessage:
        return "SkinnedMessage";
    case ScriptedUi::Kind::OpenFile:
        return "OpenFile";
    case ScriptedUi::Kind::SaveFile:
        return "SaveFile";
    case ScriptedUi::Kind::PrintDialog:
        return "PrintDialog";
    case ScriptedUi::Kind::ExecModal:
        return "ExecModal";
    case ScriptedUi::Kind::ReportError:
        return "ReportError";
    }
    return "?";
}

}  // namespace

QStringList ScriptedUi::Texts(Kind kind) const
{
    QStringList texts;
    for (const Call& call : calls_)
        if (call.kind == kind)
            texts << call.text;
    return texts;
}

void ScriptedUi::Message(const QString& text)
{
    calls_.push_back({Kind::Message, text, {}});
}

void ScriptedUi::ErrorBox(const QString& text)
{
    calls_.push_back({Kind::ErrorBox, text, {}});
}

void ScriptedUi::SkinnedMessage(const QString& text)
{
    calls_.push_back({Kind::SkinnedMessage, text, {}});
}

QString ScriptedUi::OpenFile(const QString& filter)
{
    calls_.push_back({Kind::OpenFile, filter, {}});
    return TakeFirst(openAnswers_);
}

QString ScriptedUi::SaveFile(const QString& filter, const QString& suggestedName)
{
    calls_.push_back({Kind::SaveFile, filter, suggestedName});
    return TakeFirst(saveAnswers_);
}

bool ScriptedUi::PrintDialog(QPrinter& printer, int highestPage)
{
    // The highest page is kept as text in `detail`, so a print dialog for page 5 is recorded as
    // PrintDialog("", "5").
    calls_.push_back({Kind::PrintDialog, {}, QString::number(highestPage)});
    const PrintAnswer answer = TakeFirst(printAnswers_);
    if (answer.choose)
        answer.choose(printer);
    return answer.confirm;
}

int ScriptedUi::ExecModal(QWidget* window)
{
    calls_.push_back({Kind::ExecModal, window->windowTitle(), {}});
    // The guard becomes null if the test's action destroys the window, so close is not called on a
    // deleted widget.
    QPointer<QWidget> guard(window);
    window->show();
    if (modalAction_)
        modalAction_(*window);
    if (guard)
        guard->close();
    // The result is taken after the window is closed, so queued results are consumed one per modal
    // call whatever the action did.
    return TakeFirst(modalResults_);
}

void ScriptedUi::ReportError(const QString& text)
{
    calls_.push_back({Kind::ReportError, text, {}});
}

// googletest finds this overload for Call values, printing for example SaveFile("*.txt",
// "notes.txt"). The detail is left out when it is empty.
void PrintTo(const ScriptedUi::Call& call, std::ostream* out)
{
    *out << KindName(call.kind) << "(\"" << call.text.toStdString() << "\"";
    if (!call.detail.isEmpty())
        *out << ", \"" << call.detail.toStdString() << "\"";
    *out << ")";
}

}  // namespace player
