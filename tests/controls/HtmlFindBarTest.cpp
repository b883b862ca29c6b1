#include "HtmlEx.h"
#include "HtmlFindBar.h"
#include "HtmlViewer.h"
#include "SkForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace player;

namespace {

// An HTML view in a window that Esc would close, shown and active so that keys reach it.
class HtmlFindBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetEscClose(true);
        view = new THtmlEx(form.ClientArea());
        view->setGeometry(0, 0, 300, 150);
        form.SetClientSize({300, 150});
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        view->Viewer()->setFocus();
    }

    HtmlFindBar& Bar() const { return *view->FindBar(); }

    // Presses the key where the typing is, as the user would.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    // Types the text key by key (QTest's own typing knows ASCII only).
    static void Type(const char* text)
    {
        for (const QChar c : QString::fromUtf8(text))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    TSkForm form;
    THtmlEx* view = nullptr;
};

QString Page(const char* top, const char* bottom)
{
    QString html = QString::fromUtf8(top);
    for (int i = 0; i < 100; ++i)
        html += QStringLiteral("<p>строка</p>");
    return html + QString::fromUtf8(bottom);
}

}  // namespace

TEST_F(HtmlFindBarTest, KeysOpenStepRoundAndCloseWithoutClosingTheWindow)
{
    view->LoadFromString(Page("<p>Ёлка</p><p>ЕЛКА</p>", "<p>у елки</p>"));
    EXPECT_TRUE(Bar().isHidden());
    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Bar().isVisible());
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    Type("елк");
    EXPECT_EQ(Bar().MatchCount(), 3);
    EXPECT_EQ(Bar().CountText(), QString::fromUtf8("1 из 3"));
    EXPECT_EQ(view->Viewer()->extraSelections().size(), 3);

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int current;
    };
    const Step steps[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},   {Qt::Key_Return, Qt::ShiftModifier, 0},
        {Qt::Key_F3, Qt::ShiftModifier, 2},    {Qt::Key_F3, Qt::NoModifier, 0},
        {Qt::Key_Enter, Qt::NoModifier, 1},    {Qt::Key_Enter, Qt::ShiftModifier, 0},
    };
    for (const Step& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(Bar().CurrentMatch(), step.current) << step.key << " " << step.modifiers;
        // The view follows the current match: down to the bottom of the page and back up.
        EXPECT_EQ(view->Viewer()->VertPosition() > 500, step.current == 2) << step.key;
    }

    Press(Qt::Key_Escape);
    EXPECT_TRUE(Bar().isHidden());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(view->Viewer()->extraSelections().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), view->Viewer());

    // F3 opens the bar again with the same text.
    Press(Qt::Key_F3);
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(Bar().MatchCount(), 3);
}

TEST_F(HtmlFindBarTest, TypingKeepsThePlaceAndANewPageIsSearchedAgain)
{
    view->LoadFromString("<p>ель</p><p>елка</p><p>ель</p><p>ёлка</p>");
    Bar().Open();
    Type("ел");
    EXPECT_EQ(Bar().MatchCount(), 4);
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    ASSERT_EQ(Bar().CurrentMatch(), 2);
    // "елк" no longer matches the third paragraph: the next match after it becomes current.
    Type("к");
    EXPECT_EQ(Bar().MatchCount(), 2);
    EXPECT_EQ(Bar().CurrentMatch(), 1);

    view->LoadFromString("<p>ЁЛКА</p>");
    EXPECT_EQ(Bar().MatchCount(), 1);
    EXPECT_EQ(Bar().CurrentMatch(), 0);

    view->LoadFromString("<p>сосна</p>");
    EXPECT_EQ(Bar().MatchCount(), 0);
    EXPECT_EQ(Bar().CurrentMatch(), -1);
    EXPECT_EQ(Bar().CountText(), QString::fromUtf8("Не найдено"));
    Press(Qt::Key_Return);  // nothing to step through
    EXPECT_EQ(Bar().CurrentMatch(), -1);
}

TEST_F(HtmlFindBarTest, OpenWithTextReplacesTheTextAndFindsIt)
{
    view->LoadFromString("<p>Hello world, HELLO again</p>");
    Bar().Open(QStringLiteral("world"));
    EXPECT_EQ(Bar().MatchCount(), 1);
    Bar().Open(QStringLiteral("hello"));
    EXPECT_EQ(Bar().Text(), QStringLiteral("hello"));
    EXPECT_EQ(Bar().MatchCount(), 2);
    Bar().Open();
    EXPECT_EQ(Bar().Text(), QStringLiteral("hello"));
}
