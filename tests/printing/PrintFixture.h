#pragma once

#include "CodePage.h"
#include "HtmlViewer.h"
#include "PrintStatusWindow.h"
#include "PrinterCheck.h"
#include "ScopedScriptedUi.h"
#include "TempCourse.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>

namespace player {

// The toolbar scene of the preview with every button and label it looks for.
inline const char* const kFullPrintScene = R"([print]
type=form
[bar]
type=panel
align=top
height=40
[b1]
type=sp_button
master=bar
action=first_page
[b2]
type=sp_button
master=bar
action=prev_page
[b3]
type=sp_button
master=bar
action=next_page
[b4]
type=sp_button
master=bar
action=last_page
[b5]
type=sp_button
master=bar
action=goto_page
[b6]
type=sp_button
master=bar
action=fit_page
[b7]
type=sp_button
master=bar
action=fit_width_page
[b8]
type=sp_button
master=bar
action=one_page
[b9]
type=sp_button
master=bar
action=two_page
[b10]
type=sp_button
master=bar
action=zoom_page
[b11]
type=sp_button
master=bar
action=move_page
[b12]
type=sp_button
master=bar
action=print_zoom
[b13]
type=sp_button
master=bar
action=num_page
[b14]
type=sp_button
master=bar
action=orient_page
[b15]
type=sp_button
master=bar
action=print
[zoom_list]
type=combo_box
master=bar
action=zoom
[label_number]
type=label
master=bar
caption=Страница %d из %d
[label_zoom]
type=label
master=bar
caption=%g
[label_zoom_print]
type=label
master=bar
caption=%g
[ScrollBox]
type=scroll_box
align=client
)";

// A page of numbered paragraphs, several A4 pages long.
inline QString LongPage(int paragraphs = 200)
{
    QString html = "<html><body><h1>Paging</h1>";
    for (int i = 1; i <= paragraphs; ++i)
        html += QString("<p>Paragraph %1: the quick brown fox jumps over the lazy dog again and again.</p>").arg(i);
    return html + "</body></html>";
}

// A course with a print scene, a viewer holding a long page, the scripted Ui, and the PDF
// printer standing in for a system printer. The progress window does its work when it is shown;
// `cancelFormatting` presses its cancel button as the work starts.
class PrintFixture : public ::testing::Test {
protected:
    using Kind = ScriptedUi::Kind;

    PrintFixture()
    {
        WriteScene(kFullPrintScene);
        viewer.LoadText(LongPage());
        ui->OnModal([this](QWidget& window) {
            if (auto* status = qobject_cast<PrintStatusWindow*>(&window)) {
                if (cancelFormatting)
                    QMetaObject::invokeMethod(status->CancelButton(), &QPushButton::click, Qt::QueuedConnection);
                QCoreApplication::processEvents();
            } else if (onWindow) {
                onWindow(window);
            }
        });
    }
    ~PrintFixture() override { SetPdfPrinterEnabled(true); }

    void SetUp() override
    {
        if (!QPrinterInfo::defaultPrinterName().isEmpty())
            GTEST_SKIP() << "this machine has a system printer; the tests use the PDF printer";
    }

    void WriteScene(const char* text) { course.writeFile("struct_print.txt", CodePage::ToAnsi(QString::fromUtf8(text))); }

    // How many times the pages were formatted (each shows the progress window).
    int Formattings() const { return int(ui->Texts(Kind::ExecModal).count(QString::fromUtf8("Статус"))); }

    TempCourse course;
    ScopedScriptedUi ui;
    HtmlViewer viewer;
    bool cancelFormatting = false;
    std::function<void(QWidget&)> onWindow;
};

}  // namespace player
