/*
 * Keeps one map, shared by the whole program, from cursor numbers to cursors. On first use the map
 * is filled with the standard numbers, each mapped to a Qt shape. Program cursors are only marked
 * as unread when registered; Cursor loads each one's picture from resources the first time that
 * number is asked for. Register overrides any entry and cancels a pending read.
 * RegisterProgramCursors must have run for Cursor to return the program's pictures rather than the
 * arrow.
 */
#include "CursorTable.h"

#include <QCoreApplication>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QWidget>

namespace player {

namespace {

struct Standard {
    int number;
    Qt::CursorShape shape;
};

// The standard cursors and the Qt shapes that look most like them.
constexpr Standard kStandardCursors[] = {
    {CursorTable::crDefault, Qt::ArrowCursor},     {CursorTable::crNone, Qt::BlankCursor},
    {CursorTable::crArrow, Qt::ArrowCursor},       {CursorTable::crCross, Qt::CrossCursor},
    {CursorTable::crIBeam, Qt::IBeamCursor},       {CursorTable::crSizeNESW, Qt::SizeBDiagCursor},
    {CursorTable::crSizeNS, Qt::SizeVerCursor},    {CursorTable::crSizeNWSE, Qt::SizeFDiagCursor},
    {CursorTable::crSizeWE, Qt::SizeHorCursor},    {CursorTable::crUpArrow, Qt::UpArrowCursor},
    {CursorTable::crHourGlass, Qt::WaitCursor},    {CursorTable::crDrag, Qt::DragMoveCursor},
    {CursorTable::crNoDrop, Qt::ForbiddenCursor},  {CursorTable::crHSplit, Qt::SplitHCursor},
    {CursorTable::crVSplit, Qt::SplitVCursor},     {CursorTable::crMultiDrag, Qt::DragMoveCursor},
    {CursorTable::crSQLWait, Qt::WaitCursor},      {CursorTable::crNo, Qt::ForbiddenCursor},
    {CursorTable::crAppStart, Qt::BusyCursor},     {CursorTable::crHelp, Qt::WhatsThisCursor},
    {CursorTable::crHandPoint, Qt::PointingHandCursor},
    {CursorTable::crSizeAll, Qt::SizeAllCursor},
};

struct ProgramCursor {
    int number;
    const char* resource;
    int hotX;
    int hotY;
};

// Each picture's hot spot is given in its own pixels; the zoom pictures, for example, click at
// 7,7.
constexpr ProgramCursor kProgramCursors[] = {
    {CursorTable::crZoom, ":/cursors/zoom.xpm", 7, 7},
    {CursorTable::crZoomIn, ":/cursors/zoom_in.xpm", 7, 7},
    {CursorTable::crZoomOut, ":/cursors/zoom_out.xpm", 7, 7},
    {CursorTable::crHandOpened, ":/cursors/hand_opened.xpm", 8, 10},
    {CursorTable::crHandClosed, ":/cursors/hand_closed.xpm", 8, 10},
};

QHash<int, QCursor> StandardCursors()
{
    QHash<int, QCursor> cursors;
    for (const Standard& standard : kStandardCursors)
        cursors.insert(standard.number, QCursor(standard.shape));
    return cursors;
}

void ClearTable();

QHash<int, QCursor>& Table()
{
    // Built on the first call only, so the clean-up routine is registered once, at the moment the
    // table comes into being.
    static QHash<int, QCursor> table = [] {
        // Registered cursors hold pixmaps, which must not outlive the application object.
        qAddPostRoutine(ClearTable);
        return StandardCursors();
    }();
    return table;
}

// Program cursors registered but not read yet: a picture is read the first time its number is
// asked for, so building a scene decodes no cursor pictures it does not show.
QSet<int>& Unread()
{
    static QSet<int> unread;
    return unread;
}

void ClearTable()
{
    Table().clear();
    Unread().clear();
}

// If the picture does not load, the number stays absent and Cursor falls back to the arrow. The
// number has already left the unread set, so the picture is not tried again.
void ReadProgramCursor(int number)
{
    for (const ProgramCursor& cursor : kProgramCursors) {
        if (cursor.number != number)
            continue;
        const QPixmap picture(QString::fromLatin1(cursor.resource));
        if (!picture.isNull())
            Table().insert(number, QCursor(picture, cursor.hotX, cursor.hotY));
    }
}

}  // namespace

void CursorTable::Register(int number, const QCursor& cursor)
{
    // Without this removal, a later Cursor call for a program number would replace the registered
    // cursor with the resource picture.
    Unread().remove(number);
    Table().insert(number, cursor);
}

QCursor CursorTable::Cursor(int number)
{
    // remove is true only while the number is still pending, so each picture is decoded at most
    // once.
    if (Unread().remove(number))
        ReadProgramCursor(number);
    // A number that was never registered, or whose picture failed to load, gives the arrow.
    return Table().value(number, QCursor(Qt::ArrowCursor));
}

void CursorTable::RegisterProgramCursors()
{
    for (const ProgramCursor& cursor : kProgramCursors)
        Unread().insert(cursor.number);
}

void CursorTable::SetCursorNumber(QWidget* widget, int number)
{
    // crDefault clears the widget's own cursor, so the parent's cursor shows through.
    if (number == crDefault)
        widget->unsetCursor();
    else
        widget->setCursor(Cursor(number));
}

}  // namespace player
