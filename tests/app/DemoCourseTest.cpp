/*
 * Integration tests that run the main window on a copy of the built demo course and drive its
 * scenes through action strings, clicks and keys. The fixture copies every file and makes the copy
 * the current folder before building the window, then restores the folder afterwards. Modal
 * windows are checked inside callbacks registered with the scripted UI before the action that
 * opens them. Most tests end by checking that the scripted UI recorded no error boxes or reported
 * errors. Controls are looked up by name in a scene's registry or by object name among a window's
 * children.
 */
#include "BuildPaths.h"
#include "CourseSearchWindow.h"
#include "HtmlFindBar.h"
#include "HtmlViewer.h"
#include "LinkClick.h"
#include "ListImg.h"
#include "MainWindow.h"
#include "Notebook.h"
#include "ParentPanel.h"
#include "PreviewWindow.h"
#include "PrintEntries.h"
#include "PrintStatusWindow.h"
#include "SceneInterpreter.h"
#include "ScopedScriptedUi.h"
#include "SkButton.h"
#include "SkFlash.h"
#include "SkGrid.h"
#include "SkSpeedButton.h"
#include "SkHtml.h"
#include "SkHtmlGrid.h"
#include "SkImage.h"
#include "SkLabel.h"
#include "SkPopMenu.h"
#include "SkSpeedButton.h"
#include "SkTrackBar.h"
#include "SkTree.h"
#include "SkTreeEx.h"
#include "TempCourse.h"
#include "UrlCatcher.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace player;

namespace {

// The demo course as the build makes it, copied so that the player's files stay out of the build.
class DemoCourseTest : public ::testing::Test {
protected:
    DemoCourseTest()
    {
        const QDir demo(BuildPaths::DemoCourse());
        // relativeFilePath keeps each file's subfolder, so a file under Content in the build lands
        // under Content in the copy; files that fail to open are left out without a message.
        for (QDirIterator it(demo.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                course.writeFile(demo.relativeFilePath(file.fileName()), file.readAll());
        }
        // The window is created only after this, so the relative course paths it reads resolve
        // inside the copy.
        QDir::setCurrent(course.path());
        window.FormCreate();
    }
    // The folder was saved by the first member's initialiser, before the constructor body changed
    // it.
    ~DemoCourseTest() override { QDir::setCurrent(previousFolder); }

    template <typename Control>
    Control* Find(const char* name) const
    {
        // Searches the lesson scene only; qobject_cast gives null when the control has another
        // type, which the tests catch with ASSERT.
        return qobject_cast<Control*>(window.ShowScene()->Registry().Find(name));
    }

    const QString previousFolder = QDir::currentPath();
    // Declaration order is construction order: the scripted UI exists before the window is built
    // and, destroyed in reverse order, outlives it.
    TempCourse course;
    ScopedScriptedUi ui;
    MainWindow window;
};

TEST_F(DemoCourseTest, TheLessonMovieDrivesThePositionBar)
{
    window.MainScene()->RunActionString("tutor*0");
    auto* lesson = Find<TSkFlash>("see_flash");
    auto* bar = Find<TSkTrackBar>("position");
    ASSERT_TRUE(lesson && bar);
    EXPECT_EQ(lesson->MovieName(), "Content\\1.1.dat");
    EXPECT_TRUE(lesson->Following()) << "the lesson movie is bound to the position bar";
    EXPECT_GT(lesson->TotalFrames(), 1);
    // The bar's range ends at the movie's frame count itself, not one less.
    EXPECT_EQ(bar->maximum(), lesson->TotalFrames());
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(DemoCourseTest, TheFrameMoviesNextAndPreviousStepThroughTheLessons)
{
    window.MainScene()->RunActionString("tutor*0");
    auto* frame = Find<TSkFlash>("main_flash");
    ASSERT_TRUE(frame);
    // Traced from lesson 1.1: next gives 1.2, next gives 2.1, a further next leaves 2.1 in place,
    // and previous returns to 1.2.
    const struct {
        int frame;   // counted from 0, as the control counts
        const char* lesson;
    } steps[] = {{2, "1.2"}, {2, "2.1"}, {2, "2.1"}, {1, "1.2"}};   // "next" is frame 2, "previous" frame 1
    for (const auto& step : steps) {
        frame->GotoFrame(step.frame);
        frame->Tick();
        EXPECT_EQ(Find<TSkFlash>("see_flash")->MovieName(), QStringLiteral("Content\\%1.dat").arg(step.lesson));
    }
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(DemoCourseTest, TheReferenceSectionShowsArchivePagesAndKeepsTheTreeOnThem)
{
    UrlCatcher desktop;
    bool shown = false;
    // The callback runs while the reference window is shown modally, so all its checks happen
    // inside; `shown` proves it ran.
    ui->OnModal([&](QWidget& window) {
        shown = true;
        auto* page = window.findChild<TSkHtml*>("page");
        auto* topics = window.findChild<TSkTree*>("topics");
        auto* title = window.findChild<TSkLabel*>("page_title");
        auto* checklist = window.findChild<TSkTreeEx*>("checklist");
        ASSERT_TRUE(page && topics && title && checklist);
        HtmlViewer& viewer = *page->Viewer();
        EXPECT_EQ(title->text(), QString::fromUtf8("Введение"));

        // The tree is expanded first so the pictures node is visible and has a real rectangle to
        // click.
        window.findChild<TSkButton*>("expand")->click();
        QTreeWidgetItem* pictures = topics->FindNodeByLink("reference\\pictures.htm");
        ASSERT_TRUE(pictures);
        QTest::mouseClick(topics->viewport(), Qt::LeftButton, {}, topics->visualItemRect(pictures).center());
        EXPECT_TRUE(viewer.CurrentFile().endsWith("reference\\pictures.htm"));
        EXPECT_EQ(title->text(), QString::fromUtf8("Картинки"));
        // The resource is keyed by the relative path as the page writes it, backslash included;
        // 320x180 is the archived picture's size.
        const QVariant jpeg = viewer.document()->resource(QTextDocument::ImageResource, QUrl("img\\landscape.jpg"));
        EXPECT_EQ(jpeg.value<QImage>().size(), QSize(320, 180)) << "the picture comes from the archive";

        // Back and forward walk the page history, and the tree selection must follow each step.
        window.findChild<TSkButton*>("back")->click();
        EXPECT_EQ(title->text(), QString::fromUtf8("Введение"));
        EXPECT_EQ(topics->SelectedLink(), "reference\\intro.htm");
        window.findChild<TSkButton*>("forward")->click();
        EXPECT_EQ(topics->SelectedLink(), "reference\\pictures.htm");

        window.findChild<TSkButton*>("back")->click();
        ASSERT_TRUE(ClickLink(viewer, QString::fromUtf8("Ссылки и действия")));
        EXPECT_EQ(topics->SelectedLink(), "reference\\links.htm") << "a link to another page moves the tree";
        ASSERT_TRUE(ClickLink(viewer, QString::fromUtf8("Отметить всё изученным")));
        EXPECT_EQ(checklist->CheckedCount(), 4) << "an action link runs its action (headings have no check box)";
        ASSERT_TRUE(ClickLink(viewer, "www.example.org"));
        // The link's bare host reaches the desktop as a full https URL with a trailing slash.
        EXPECT_EQ(desktop.urls, QList<QUrl>({QUrl("https://www.example.org/")}));
    });
    window.MainScene()->RunActionString("form_show*struct_reference.txt");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::ReportError).isEmpty()) << ui->Texts(ScriptedUi::Kind::ReportError).join('\n').toStdString();
}

TEST_F(DemoCourseTest, TheCourseSearchFindsThePagesAndOpensThemInTheirSceneWithTheWordsMarked)
{
    // OnDemand leaves `built` empty and makes the window only when first asked; CourseSearching()
    // holds the opener that the key press below goes through.
    std::unique_ptr<CourseSearchWindow> built;
    CourseSearching() = CourseSearchWindow::OnDemand(built, course.path(), &window);
    // Declared after `built`, so it runs first on exit and clears the global opener before the
    // search window is destroyed.
    const auto openerGone = qScopeGuard([] { CourseSearching() = nullptr; });
    EXPECT_FALSE(built) << "built the first time it is asked for";
    // Ctrl+Shift+F on the main window asks for the search window, which builds and shows it.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(built);
    CourseSearchWindow& search = *built;
    QSignalSpy indexed(&search, &CourseSearchWindow::Indexed);
    EXPECT_TRUE(search.isVisible());
    // Indexing may finish before the spy exists, so IndexReady is checked first; otherwise the
    // test waits up to 20 seconds for Indexed.
    ASSERT_TRUE(search.IndexReady() || indexed.wait(20000));

    window.MainScene()->RunActionString(QString::fromUtf8("course_search*таблицей"));
    ASSERT_GE(search.ResultCount(), 3) << search.StatusText().toStdString();
    // Results come as HTML, each title a link whose href is the result's index, with the page path
    // beside it; the tables page ranks first.
    EXPECT_TRUE(search.ResultsHtml().startsWith(QString::fromUtf8("<p><a href=\"0\"><b>Таблицы</b></a> <small>reference\\tables.htm")))
        << search.ResultsHtml().toStdString();
    EXPECT_TRUE(search.ResultsHtml().contains(QString::fromUtf8("<b>таблицей</b>")));

    int modals = 0;
    // Opening a result shows the page's scene as a modal window; this callback checks that it
    // arrived with the search words marked.
    ui->OnModal([&](QWidget& reference) {
        ++modals;
        auto* page = reference.findChild<TSkHtml*>("page");
        auto* topics = reference.findChild<TSkTree*>("topics");
        ASSERT_TRUE(page && topics);
        EXPECT_TRUE(page->Viewer()->CurrentFile().endsWith("reference\\tables.htm"));
        EXPECT_EQ(topics->SelectedLink(), "reference\\tables.htm") << "through the linked tree";
        EXPECT_FALSE(page->FindBar()->isHidden());
        EXPECT_GE(page->FindBar()->MatchCount(), 3) << "Таблицы, таблицей and the table's own cell";

        // Asked from the window of the page's scene, the page opens in that window.
        search.Open(qobject_cast<TSkForm*>(&reference), QString::fromUtf8("картинку"));
        // The Open call above repeats the search inside this window, so result 0 now loads the
        // pictures page into the same page control and no second modal opens.
        search.OpenResult(0);
        EXPECT_TRUE(page->Viewer()->CurrentFile().endsWith("reference\\pictures.htm"));
        EXPECT_EQ(topics->SelectedLink(), "reference\\pictures.htm");
    });
    // Result 0 is the tables page; opening it from the main scene triggers the modal callback
    // above.
    search.OpenResult(0);
    EXPECT_EQ(modals, 1) << "the page's scene opens over the main window, once";
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::ReportError).isEmpty()) << ui->Texts(ScriptedUi::Kind::ReportError).join('\n').toStdString();
}

QStringList Captions(const TSkPopMenu* menu)
{
    QStringList captions;
    for (const TSkItem* item : menu->Items())
        captions << item->text();
    return captions;
}

TEST_F(DemoCourseTest, TheReferenceWindowKeepsFavouritesAndListsThePagesVisited)
{
    // Counts openings: the first visit builds the history and a favourite, the second checks that
    // the favourite survived closing.
    int opened = 0;
    ui->OnModal([&](QWidget& window) {
        ++opened;
        auto* topics = window.findChild<TSkTree*>("topics");
        auto* favorites = window.findChild<TSkPopMenu*>("favorites");
        auto* backMenu = window.findChild<TSkPopMenu*>("back_menu");
        ASSERT_TRUE(topics && favorites && backMenu);
        if (opened == 2) {
            EXPECT_EQ(Captions(favorites), QStringList({QString::fromUtf8("Добавить в избранное"),
                                                        QString::fromUtf8("Картинки"),
                                                        QString::fromUtf8("Убрать из избранного")}))
                << "the favourite of the last visit is back";
            favorites->Items()[1]->trigger();
            EXPECT_EQ(topics->SelectedLink(), "reference\\pictures.htm");
            return;
        }
        window.findChild<TSkButton*>("expand")->click();
        // Visiting tables then pictures makes the history introduction, tables, pictures, with
        // pictures in view.
        for (const char* link : {"reference\\tables.htm", "reference\\pictures.htm"}) {
            const QRect node = topics->visualItemRect(topics->FindNodeByLink(link));
            QTest::mouseClick(topics->viewport(), Qt::LeftButton, {}, node.center());
        }
        favorites->Items()[0]->trigger();  // "Добавить в избранное"
        window.findChild<TSkSpeedButton*>("back_list")->click();
        // The menu is needed only for its items, so it is hidden again after back_list has filled
        // it.
        backMenu->hide();
        EXPECT_EQ(Captions(backMenu), QStringList({QString::fromUtf8("Таблицы"), QString::fromUtf8("Введение")}))
            << "the pages before the one in view, newest first";
    });
    window.MainScene()->RunActionString("form_show*struct_reference.txt");
    window.MainScene()->RunActionString("form_show*struct_reference.txt");
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::ReportError).isEmpty()) << ui->Texts(ScriptedUi::Kind::ReportError).join('\n').toStdString();
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::ErrorBox).isEmpty()) << ui->Texts(ScriptedUi::Kind::ErrorBox).join('\n').toStdString();
}

TEST_F(DemoCourseTest, TheGalleryStripDrivesThePictureInAPanelThatKeepsItsShare)
{
    bool shown = false;
    ui->OnModal([&](QWidget& window) {
        shown = true;
        auto* strip = window.findChild<TListImg*>("strip");
        auto* photo = window.findChild<TSkHtml*>("photo");
        auto* stage = window.findChild<TParentPanel*>("stage");
        ASSERT_TRUE(strip && photo && stage);
        EXPECT_EQ(strip->Items().size(), 4);
        EXPECT_TRUE(photo->Viewer()->CurrentFile().endsWith("mountains.png", Qt::CaseInsensitive));

        window.findChild<TSkButton*>("next")->click();  // before any choice the strip counts as at the first
        EXPECT_EQ(strip->CurrentIndex, 1);
        EXPECT_TRUE(photo->Viewer()->CurrentFile().endsWith("sunset.png", Qt::CaseInsensitive))
            << photo->Viewer()->CurrentFile().toStdString();

        QWidget* page = stage->parentWidget();
        window.resize(window.width() + 200, window.height() + 80);
        QTest::qWait(20);
        // Integer division comes first: a 610-pixel page gives 610/100*80 = 480 for the stage and
        // (610-480)/2 = 65 for its left edge, keeping it centred.
        EXPECT_EQ(stage->width(), page->width() / 100 * 80);
        EXPECT_EQ(stage->x(), (page->width() - stage->width()) / 2);
    });
    window.MainScene()->RunActionString("form_show*struct_gallery.txt");
    EXPECT_TRUE(shown);
}

TEST_F(DemoCourseTest, TheReferencePagesPreviewWithEveryControlOfThePrintSceneAndPrint)
{
    // The print dialog and save answers below are queued for the PDF printer, so a machine with a
    // system printer is skipped.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "this machine has a system printer; the test uses the PDF printer";
    // Makes the print commands available before the reference scene that uses them is shown.
    InstallPrintCommands();
    const QString pdf = course.filePath("printed.pdf");
    bool previewed = false;
    ui->OnModal([&](QWidget& window) {
        // Modal callbacks nest: the reference window opens the preview, and the preview's print
        // opens the status window; each is told apart by its type.
        if (qobject_cast<PrintStatusWindow*>(&window)) {
            QCoreApplication::processEvents();
        } else if (auto* preview = qobject_cast<PreviewWindow*>(&window)) {
            previewed = true;
            const SceneInterpreter& scene = preview->Scene();
            // Each of these actions must be bound to a speed button of the preview scene; the name
            // is printed on failure.
            for (const char* action : {"first_page", "prev_page", "next_page", "last_page", "goto_page", "fit_page",
                                       "fit_width_page", "one_page", "two_page", "zoom_page", "move_page",
                                       "print_zoom", "num_page", "orient_page", "print"})
                EXPECT_TRUE(scene.FindSpeedButtonByAction(action, {})) << action;
            EXPECT_TRUE(scene.FindComboByAction("zoom"));
            for (const char* label : {"label_number", "label_zoom", "label_zoom_print"})
                EXPECT_TRUE(scene.Registry().Find(label)) << label;
            // The answers are queued before the click, in the order the print dialog and then the
            // file dialog ask for them.
            ui->QueuePrintDialog(true);
            ui->QueueSaveFile(pdf);
            scene.FindSpeedButtonByAction("print", {})->click();
        } else {
            window.findChild<TSkButton*>("preview")->click();
        }
    });
    window.MainScene()->RunActionString("form_show*struct_reference.txt");
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::ErrorBox).isEmpty()) << ui->Texts(ScriptedUi::Kind::ErrorBox).join('\n').toStdString();
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::ReportError).isEmpty()) << ui->Texts(ScriptedUi::Kind::ReportError).join('\n').toStdString();
}

}  // namespace

TEST_F(DemoCourseTest, TheIllustrationsWindowFitsItsPictureAndShowsTheTables)
{
    bool shown = false;
    ui->OnModal([&](QWidget& window) {
        shown = true;
        auto* valley = window.findChild<TSkImage*>("valley");
        auto* subjects = window.findChild<TskHtmlGrid*>("subjects");
        auto* marks = window.findChild<TSkGrid*>("marks");
        ASSERT_TRUE(valley && subjects && marks);
        const QSize stage = valley->parentWidget()->size();
        // Scaled to fit, the picture fills the stage's width or its height, whichever limits it
        // first.
        EXPECT_TRUE(valley->Picture().width() == stage.width() || valley->Picture().height() == stage.height())
            << "the picture fills one direction of its stage";
        // width*2 against height*3 checks a 3:2 ratio: 300x200 gives 600 and 600, and 301x200
        // gives 602 against 600, within the tolerance of 3.
        EXPECT_NEAR(valley->Picture().width() * 2, valley->Picture().height() * 3, 3) << "3:2 kept, up to rounding";
        EXPECT_EQ(subjects->Table().RowCount(), 4);
        EXPECT_TRUE(subjects->Viewer()->toPlainText().contains(QString::fromUtf8("Математика")));
        EXPECT_TRUE(marks->CustomDraw());
    });
    window.MainScene()->RunActionString("form_show*struct_pictures.txt");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::ErrorBox).isEmpty()) << ui->Texts(ScriptedUi::Kind::ErrorBox).join('\n').toStdString();
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::ReportError).isEmpty()) << ui->Texts(ScriptedUi::Kind::ReportError).join('\n').toStdString();
}

// Every control of the main scene, with its accessible interface as a screen reader would find
// it through the window's accessibility tree.
QHash<QObject*, QAccessibleInterface*> AccessibleTree(QWidget& window)
{
    QHash<QObject*, QAccessibleInterface*> found;
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&window)};
    while (!pending.isEmpty()) {
        // takeLast makes the list a stack, so the walk is depth first; each interface is keyed by
        // its object, and null children are skipped.
        QAccessibleInterface* node = pending.takeLast();
        found.insert(node->object(), node);
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i))
                pending.append(child);
    }
    return found;
}

TEST_F(DemoCourseTest, TheAccessibilityTreeListsEveryControlWithANameAndItsHintAsDescription)
{
    window.show();
    const QHash<QObject*, QAccessibleInterface*> tree = AccessibleTree(window);
    for (QObject* object : window.MainScene()->Registry().Objects()) {
        auto* control = qobject_cast<QWidget*>(object);
        if (!control || !control->isVisible())
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        // Every visible registered control must be reachable from the window and carry a non-empty
        // accessible name.
        ASSERT_TRUE(tree.contains(control)) << "reachable from the window";
        EXPECT_FALSE(tree[control]->text(QAccessible::Name).isEmpty());
    }
    // The name comes from the control's caption, or its object name when it has no text, and the
    // description from its hint.
    const struct {
        const char* object;
        QString name;
        QString description;
    } cases[] = {
        {"reference", QString::fromUtf8("Справочник"), QString::fromUtf8("Справочник курса (F3)")},  // caption, hint
        {"chapter_list", "chapter_list", ""},  // no text of its own: the object name
        {"start", QString::fromUtf8("Начать урок"), QString::fromUtf8("Открыть первый урок главы")},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* accessible = tree.value(window.MainScene()->Registry().Find(c.object));
        ASSERT_TRUE(accessible) << c.object;
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name) << c.object;
        EXPECT_EQ(accessible->text(QAccessible::Description), c.description) << c.object;
    }
}

TEST_F(DemoCourseTest, TabFollowsTheCreationOrderAndTheKeyboardClicksWhatTheMouseClicks)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QList<QObject*> created;
    // Registry order is creation order; only controls that Tab can reach are kept.
    for (QObject* object : window.MainScene()->Registry().Objects()) {
        auto* control = qobject_cast<QWidget*>(object);
        if (control && control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            created << control;
    }
    ASSERT_GE(created.size(), 8);
    QList<QObject*> visited;
    qobject_cast<QWidget*>(created.first())->setFocus(Qt::TabFocusReason);
    // At most three rounds of Tab presses, stopping once every control has been seen, so a control
    // that Tab skips ends the loop instead of hanging it.
    for (int i = 0; i < created.size() * 3 && visited.size() < created.size(); ++i) {
        // Focus may land on a child such as a viewport, so the parents are walked up to the
        // registered control; a control that keeps focus over several Tabs is recorded once.
        for (QWidget* focused = QApplication::focusWidget(); focused; focused = focused->parentWidget())
            if (created.contains(focused)) {
                if (visited.isEmpty() || visited.last() != focused)
                    visited << focused;
                break;
            }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, created);

    // The view buttons are speed buttons, which a mouse click does not focus: Tab reaches them
    // and Space or Enter clicks them.
    auto* welcome = qobject_cast<QWidget*>(window.MainScene()->Registry().Find("welcome"));
    auto* tiles = qobject_cast<QWidget*>(window.MainScene()->Registry().Find("view_tiles"));
    auto* list = qobject_cast<QWidget*>(window.MainScene()->Registry().Find("view_list"));
    ASSERT_TRUE(welcome && tiles && list);
    EXPECT_TRUE(created.contains(tiles) && created.contains(list));
    // Space on the tiles button hides the welcome panel, and Return on the list button shows it
    // again.
    QTest::keyClick(tiles, Qt::Key_Space);
    EXPECT_TRUE(welcome->isHidden());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(welcome->isHidden());
}
