// Runs the input as an action string on a small scene: a window with a menu, a panel, buttons, a
// speed button, a splitter, a label, an edit box and a list box, so that commands find objects to
// work on, and a second scene for "form_show". Commands the dispatcher does not know go to the
// main window's two lesson handlers, as the chooser's and the lesson window's would. Whatever
// the commands do, the run must end without a crash, a hang or a leak.
#include "CodePage.h"
#include "FuzzSupport.h"
#include "MainWindow.h"
#include "SceneInterpreter.h"

#include <cstddef>
#include <cstdint>

using namespace player;

namespace {

const char kScene[] = R"([main]
type=form
caption=Fuzz
width=400
height=300
action=help_id*start
[menu1]
type=pop_menu
caption=One;Two
action=test*one;click_but*ok
[top]
type=panel
align=top
height=40
action=test*top
[ok]
type=button
master=top
caption=OK
action=test*ok
[go]
type=button
master=top
caption=Go
action=visible*top*0//click_but*ok//menu_show*menu1
[down]
type=sp_button
master=top
action=sbutton_down*down//click_but*go
[split]
type=split
align=top
[title]
type=label
caption=Title
[name]
type=edit_box
action=test*name
[items]
type=list_box
align=client
load=items.txt
action=test*insert
[keys]
type=hot_key
k1=F1*help
)";

const char kSecondScene[] = R"([second]
type=form
caption=Second
action=test*second
[back]
type=button
caption=Back
action=form_close*1
)";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Start();
    FuzzSupport::WriteCourseFile(QStringLiteral("scene.txt"), kScene);
    FuzzSupport::WriteCourseFile(QStringLiteral("second.txt"), kSecondScene);
    FuzzSupport::WriteCourseFile(QStringLiteral("items.txt"), "One#;#1\r\nTwo#;#2\r\n");
    FuzzSupport::WriteCourseFile(QStringLiteral("Content/Listem.lst"), "1.1=First\r\n1.2=Second#x\r\n");
    FuzzSupport::WarmUp("click_but*go//form_show*second.txt//tutor*0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString action = CodePage::FromAnsi(FuzzSupport::Bytes(data, size));
    FuzzSupport::RunInput([&action] {
        MainWindow window;
        SceneInterpreter scene(&window, QStringLiteral("scene.txt"));  // taken down before its window
        scene.LoadStruct();
        scene.SetOnUnknownAction([&window](const ActionRequest& handOver) {
            window.HandleMainCommand(handOver);
            window.HandleShowCommand(handOver);
        });
        scene.RunActionString(action);
    });
    return 0;
}
