/*
 * Checks the player's table that maps cursor numbers to Qt cursors. Fixed negative numbers give
 * built-in shapes, and unknown numbers fall back to an arrow. Register replaces an entry, and
 * RegisterProgramCursors adds bitmap cursors. SetCursorNumber applies a number to a widget, and
 * the default number clears the widget's own cursor.
 */
#include "CursorTable.h"

#include <QBitmap>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

using namespace player;

namespace {

TEST(CursorTableTest, StandardNumbersGiveTheirShapes)
{
    // Each pair is a number and the shape Cursor must return. -5 and 99 have no entry and must
    // come back as an arrow rather than failing.
    const std::pair<int, Qt::CursorShape> cases[] = {
        {0, Qt::ArrowCursor},           {-2, Qt::ArrowCursor},       {-3, Qt::CrossCursor},
        {-4, Qt::IBeamCursor},          {-6, Qt::SizeBDiagCursor},   {-7, Qt::SizeVerCursor},
        {-8, Qt::SizeFDiagCursor},      {-9, Qt::SizeHorCursor},     {-11, Qt::WaitCursor},
        {-13, Qt::ForbiddenCursor},     {-14, Qt::SplitHCursor},     {-15, Qt::SplitVCursor},
        {-19, Qt::BusyCursor},          {-20, Qt::WhatsThisCursor},  {-21, Qt::PointingHandCursor},
        {-22, Qt::SizeAllCursor},
        {-5, Qt::ArrowCursor},  // numbers nobody registered
        {99, Qt::ArrowCursor},
    };
    for (const auto& [number, shape] : cases)
        EXPECT_EQ(CursorTable::Cursor(number).shape(), shape) << number;
}

TEST(CursorTableTest, RegisteringANumberReplacesItsCursor)
{
    CursorTable::Register(200, QCursor(Qt::CrossCursor));
    EXPECT_EQ(CursorTable::Cursor(200).shape(), Qt::CrossCursor);
    // A second Register of the same number replaces the first cursor instead of being ignored.
    CursorTable::Register(200, QCursor(Qt::IBeamCursor));
    EXPECT_EQ(CursorTable::Cursor(200).shape(), Qt::IBeamCursor);
}

TEST(CursorTableTest, ProgramCursorsComeFromTheResources)
{
    struct Case {
        int number;
        QPoint hotSpot;
    };
    // Numbers 140 to 144, each with the hot spot its picture must carry.
    const Case cases[] = {{140, {7, 7}}, {141, {7, 7}}, {142, {7, 7}}, {143, {8, 10}}, {144, {8, 10}}};
    CursorTable::RegisterProgramCursors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const QCursor cursor = CursorTable::Cursor(c.number);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        const QImage picture = cursor.pixmap().toImage();
        // Pixel (31, 31) is the bottom-right corner of the 32 by 32 picture and must be
        // see-through, while the hot-spot pixel must be fully opaque.
        EXPECT_EQ(qAlpha(picture.pixel(31, 31)), 0) << "the corner is transparent";
        EXPECT_EQ(qAlpha(picture.pixel(c.hotSpot)), 255) << "the hot spot is on the picture";
    }

    // Registering the program cursors again and then one number by hand must leave the
    // hand-registered cursor, so a picture not yet read never overwrites a later Register.
    CursorTable::RegisterProgramCursors();
    CursorTable::Register(143, QCursor(Qt::CrossCursor));
    EXPECT_EQ(CursorTable::Cursor(143).shape(), Qt::CrossCursor) << "a later registration wins over an unread picture";
}

TEST(CursorTableTest, DefaultNumberLetsAWidgetShowItsParentsCursor)
{
    QWidget parent;
    auto* child = new QWidget(&parent);
    CursorTable::SetCursorNumber(&parent, CursorTable::crHandPoint);
    CursorTable::SetCursorNumber(child, CursorTable::crIBeam);
    EXPECT_EQ(child->cursor().shape(), Qt::IBeamCursor);
    CursorTable::SetCursorNumber(child, CursorTable::crDefault);
    // crDefault must turn WA_SetCursor off instead of setting an arrow, which is why the child
    // then shows the parent's pointing hand.
    EXPECT_FALSE(child->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(child->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
