/*
 * Tests how SceneInterpreter loads a struct file into a window. It creates objects in a valid
 * parent order and keeps two scenes on separate pages of one window. It reports unknown types, bad
 * names, missing files and section lists that overflow. Its finders ignore case, and destroying a
 * scene removes what the scene made. The fixture writes each file into a TempCourse in the ANSI
 * code page and loads it onto a form. Names lists the registry's objects in creation order, which
 * is what the ordering tests compare.
 */
#include "AppError.h"
#include "CodePage.h"
#include "IniFile.h"
#include "Notebook.h"
#include "PathUtils.h"
#include "SceneInterpreter.h"
#include "ScopedScriptedUi.h"
#include "SkForm.h"
#include "TempCourse.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

class SceneLoaderTest : public ::testing::Test {
protected:
    // Writes a struct file (UTF-8 text, stored as Windows-1251 like course files) and loads it
    // as a scene of `form`.
    std::unique_ptr<SceneInterpreter> Load(const QString& file, const char* text, TSkForm* on = nullptr)
    {
        course.writeFile(file, CodePage::ToAnsi(QString::fromUtf8(text)));
        // A test can pass its own window so that several loads don't all build pages on the shared
        // form.
        auto scene = std::make_unique<SceneInterpreter>(on ? on : &form, file);
        scene->LoadStruct();
        return scene;
    }

    static QStringList Names(const SceneInterpreter& scene)
    {
        QStringList names;
        for (QObject* object : scene.Registry().Objects())
            names << object->objectName();
        return names;
    }

    TempCourse course;
    ScopedScriptedUi ui;
    TSkForm form;
};

TEST_F(SceneLoaderTest, ChildrenBeforeTheirContainerAreCreatedAfterIt)
{
    const auto scene = Load("s.txt", R"(
[child]
type=button
master=box
[box]
type=panel
[other]
type=label
[main]
type=form
[inner]
type=label
master=child
)");
    // A child listed before its container is created after it. The form section itself is not in
    // the registry, so the order is box, child, other.
    EXPECT_EQ(Names(*scene), QStringList({"box", "child", "other"}));
    // "inner" names a button as its master; a button cannot hold children, so "inner" is never
    // created and is reported in LeftOver.
    EXPECT_EQ(scene->LeftOver(), QStringList{"inner"}) << "a button is no container";
    auto* child = qobject_cast<QWidget*>(scene->GetControl("CHILD"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parentWidget(), scene->GetControl("box"));
    EXPECT_EQ(qobject_cast<QWidget*>(scene->GetControl("other"))->parentWidget(), scene->Page());
}

TEST_F(SceneLoaderTest, NestedContainersKeepFileOrderDepthFirst)
{
    const auto scene = Load("s.txt", R"(
[main]
type=form
[top]
type=panel
[a]
type=panel
master=top
[b]
type=button
master=top
[a1]
type=label
master=a
[after]
type=button
)");
    // Each container's children follow it at once, depth-first: a's child a1 comes before b, the
    // second child of top.
    EXPECT_EQ(Names(*scene), QStringList({"top", "a", "a1", "b", "after"}));
    EXPECT_TRUE(scene->LeftOver().isEmpty());
}

TEST_F(SceneLoaderTest, TwoScenesShareTheWindowOnePageEach)
{
    QStringList handled;
    const auto first = Load("one.txt", "[main]\ntype=form\n[k]\ntype=hot_key\nk1=F2*first\n[b1]\ntype=button\n");
    first->SetOnUnknownAction([&](const ActionRequest& a) { handled << "1:" + a.Action; });
    const auto second = Load("two.txt", "[main]\ntype=form\n[k]\ntype=hot_key\nk1=F2*second\n[b2]\ntype=button\n");
    second->SetOnUnknownAction([&](const ActionRequest& a) { handled << "2:" + a.Action; });

    Notebook* pages = form.Pages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->PageName(0), "Default");
    EXPECT_EQ(pages->PageName(1), "p1");
    EXPECT_EQ(first->PageIndex(), 0);
    EXPECT_EQ(second->PageIndex(), 1);
    // The second scene on the same form adds page "p1" and puts its controls there; the first
    // scene keeps page "Default".
    EXPECT_EQ(qobject_cast<QWidget*>(second->GetControl("b2"))->parentWidget(), pages->Page(1));
    EXPECT_EQ(first->Registry().Find("b2"), nullptr) << "lookups stay inside one scene";

    form.show();
    // Both scenes bind F2. The first press happens while the second scene's page is current, so it
    // goes to the second scene; after first->Activate it goes to the first.
    QTest::keyClick(&form, Qt::Key_F2);
    first->Activate();
    EXPECT_EQ(pages->CurrentIndex(), 0);
    QTest::keyClick(&form, Qt::Key_F2);
    EXPECT_EQ(handled, QStringList({"2:second", "1:first"}));
}

TEST_F(SceneLoaderTest, UnknownTypesAreReportedAndNoneIsSkipped)
{
    const auto scene = Load("s.txt", R"(
[main]
type=form
[w]
type=Widget
[n]
type=none
[under_none]
type=button
master=n
[b]
type=BUTTON
)");
    EXPECT_EQ(Names(*scene), QStringList{"b"});
    // The "none" object is skipped without being created, so the button under it has no parent and
    // is left over.
    EXPECT_EQ(scene->LeftOver(), QStringList{"under_none"});
    // The error text shows the type in lower case, although the file wrote "Widget".
    EXPECT_EQ(ui->Texts(Kind::ErrorBox), QStringList{QString::fromUtf8("Error. Объект w имеет неизвестный тип widget")});
}

TEST_F(SceneLoaderTest, ComponentNameErrorsEndTheLoad)
{
    const std::vector<std::pair<const char*, QString>> cases = {
        {"[main]\ntype=form\n[1bad]\ntype=button\n", "''1bad'' is not a valid component name"},
        // a section written twice is listed twice and both read the first one's keys
        {"[main]\ntype=form\n[x]\ntype=button\n[X]\ntype=label\n", "A component named X already exists"},
    };
    for (const auto& [text, message] : cases) {
        TSkForm window;
        try {
            Load("s.txt", text, &window);
            ADD_FAILURE() << "no error for " << text;
        } catch (const AppError& error) {
            EXPECT_EQ(error.text(), message);
        }
    }
}

// The section names fill the list buffer so that the name after "last…" is cut to "btn", the
// name of an object read before: that cut name is not read, and one message names the last
// object read.
TEST_F(SceneLoaderTest, SectionsPastTheNameListAreReportedOnceAndTheRestLoads)
{
    QString text = "[main]\ntype=form\n[btn]\ntype=button\n";
    // The name list holds section names, each followed by a zero byte, and two bytes are kept back
    // from the buffer size. After "main" and "btn", `room` is what is left for the filler sections
    // and the long name.
    qsizetype room = IniFile::kNameListBytes - 2 - QString("main").size() - 1 - QString("btn").size() - 1;
    const qsizetype cutLength = QString("btn").size();
    // Each filler name is "f" plus five digits, six characters and a zero, so it takes 7 bytes.
    // The loop stops once room falls below 17, leaving between 10 and 16 bytes.
    for (int i = 0; room >= cutLength + 14; ++i, room -= 7)
        text += QStringLiteral("[f%1]\ntype=none\n").arg(i, 5, 10, QChar(u'0'));
    // The long name and its zero leave exactly three bytes. The next name, btnBeyond, is therefore
    // cut to "btn", which was already read, and no object is made for it.
    const QString last = QString("last").leftJustified(room - cutLength - 1, u'x');
    text += "[" + last + "]\ntype=label\n[btnBeyond]\ntype=label\n[after]\ntype=label\n";
    course.writeFile("s.txt", CodePage::ToAnsi(text));

    SceneInterpreter scene(&form, "s.txt");
    scene.LoadStruct();
    // Only btn and the long name load, and the single error names the long name as the last object
    // read.
    EXPECT_EQ(Names(scene), QStringList({"btn", last}));
    EXPECT_EQ(ui->Texts(Kind::ErrorBox),
              QStringList{QString::fromUtf8("Error. Имена объектов в s.txt не помещаются в список разделов "
                                            "(16384 байт): объекты после %1 не прочитаны.").arg(last)});
}

TEST_F(SceneLoaderTest, FindersIgnoreCaseAndReportMisses)
{
    const auto scene = Load("s.txt", "[main]\ntype=form\n[Panel1]\ntype=panel\n[ok]\ntype=button\n");
    EXPECT_NE(scene->GetControl("PANEL1"), nullptr);
    // FindInFamily finds "ok" only among buttons. "panel1" is a panel, so the button lookup fails
    // and reports the name in lower case.
    EXPECT_NE(scene->FindInFamily("OK", Family::Button), nullptr);
    EXPECT_EQ(scene->FindInFamily("panel1", Family::Button), nullptr);
    EXPECT_EQ(scene->GetControl("nothing"), nullptr);
    // After SetShowErrors(false) a miss returns null without a message, so only the two earlier
    // misses appear.
    scene->SetShowErrors(false);
    EXPECT_EQ(scene->GetControl("silent"), nullptr);
    EXPECT_EQ(ui->Texts(Kind::ErrorBox), QStringList({QString::fromUtf8("Error. Не найден контрол: panel1"),
                                                      QString::fromUtf8("Error GetControl. Не найден контрол: nothing")}));
}

TEST_F(SceneLoaderTest, HotKeyObjectsAddEveryKeyButType)
{
    const auto scene = Load("s.txt", "[main]\ntype=form\n[keys]\ntype=hot_key\nk1=F1*help\nk2=Ctrl+S*save\n");
    ASSERT_EQ(form.HotKeys().Count(), 2);
    EXPECT_EQ(form.HotKeys().GetAction(0), "help");
    EXPECT_EQ(form.HotKeys().GetAction(1), "save");
    // Hot keys belong to the page of the scene that made them; this scene is on page 0.
    EXPECT_EQ(form.HotKeys().GetPage(1), 0);
}

TEST_F(SceneLoaderTest, MissingAndEmptyStructFiles)
{
    SceneInterpreter missing(&form, "struct_main.txt");
    try {
        missing.LoadStruct();
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8("GetData. Не найден файл: struct_main.txt"));
    }
    const auto empty = Load("struct_empty.txt", "; nothing here\n");
    EXPECT_EQ(ui->Texts(Kind::Message),
              QStringList{QString::fromUtf8("Нету данных в struct_empty.txt. Это безусловно End...")});
    // An empty file shows one message and builds no page container on the form.
    EXPECT_EQ(form.Pages(), nullptr);
    // Controls without a form object have no page to go on: one message names the file.
    const auto formless = Load("struct_formless.txt", "[p]\ntype=panel\n[b]\ntype=button\nmaster=p\naction=test*x\n");
    EXPECT_EQ(ui->Texts(Kind::Message).last(),
              QString::fromUtf8("В struct_formless.txt нет объекта типа form. Окно не построено."));
    EXPECT_TRUE(formless->Registry().Objects().isEmpty());
    // Action strings still run on a scene that built nothing; the test command shows its arguments
    // as the message "still*".
    formless->RunActionString("test*still");
    EXPECT_EQ(ui->Texts(Kind::Message).last(), "still*");
}

TEST_F(SceneLoaderTest, DestroyingTheSceneFreesItsObjectsAndTemporaryFile)
{
    auto scene = Load("s.txt", "[main]\ntype=form\n[p]\ntype=panel\n[b]\ntype=button\nmaster=p\n");
    const QString temp = FileSystemPath(scene->TempFile());
    EXPECT_TRUE(QFile::exists(temp));
    // The loader keeps a temporary file whose name starts with "BMA" while the scene exists.
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith("BMA"));
    QPointer<QObject> button = scene->GetControl("b");
    // Destroying the scene must delete that file and its objects; the QPointer turns null once the
    // button is deleted.
    scene.reset();
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(button.isNull());
}

TEST_F(SceneLoaderTest, FormColourPaintsThePage)
{
    const auto scene = Load("s.txt", "[main]\ntype=form\ncolor=#FF8000\n[b]\ntype=button\n");
    EXPECT_EQ(scene->Page()->palette().color(QPalette::Window), QColor(255, 128, 0));
}

}  // namespace

namespace {

// Finds a top-level window that is both visible and a splash screen, or returns null if there is
// none.
QWidget* VisibleSplash()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Qt's window type flags share bits, so the masked flags must equal Qt::SplashScreen
        // exactly rather than just be non-zero.
        if (window->isVisible() && (window->windowFlags() & Qt::SplashScreen) == Qt::SplashScreen)
            return window;
    }
    return nullptr;
}

TEST_F(SceneLoaderTest, SplashShowsWhileLoadingAndClosesAtTheEnd)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QString bmp = course.filePath("splash.bmp");
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    // ShowSplash and CloseSplash work without LoadStruct, so the struct file named here is never
    // read.
    SceneInterpreter scene(&form, "none.txt");
    scene.ShowSplash("splash.bmp");
    QWidget* splash = VisibleSplash();
    ASSERT_NE(splash, nullptr);
    // The splash window takes the picture's size.
    EXPECT_EQ(splash->size(), QSize(40, 30));
    scene.CloseSplash();
    EXPECT_EQ(VisibleSplash(), nullptr);

    const auto loaded = Load("s.txt", "[main]\ntype=form\nsplash=splash.bmp\n[b]\ntype=button\n");
    // The splash key shows the picture during the load, and LoadStruct closes it before returning.
    EXPECT_EQ(VisibleSplash(), nullptr) << "closed when the scene is built";
}

}  // namespace
