/*
 * Keeps a scene's favourites and window position in the registry under the form's reg_dat path,
 * and mirrors the favourites into each favourite menu. AddFavorite puts an entry at the front of
 * the list and hands it to ShowInMenu for each menu in turn, which also drops an older item and
 * list entry with the same action. ReadFavorite replays stored values through AddFavorite, and
 * SaveFavorites writes the whole list back in one commit. A file-local list of live instances lets
 * SaveEveryScene save all scenes at once, and RestorePosition fits the stored rectangle onto the
 * current screens through FitOnScreens.
 */
#include "SceneMemory.h"

#include "ErrorGuard.h"
#include "FormSettings.h"
#include "MenuBuilder.h"
#include "NumberText.h"
#include "RegistryKey.h"
#include "SceneContext.h"
#include "SkForm.h"
#include "SkPopMenu.h"
#include "SkinForm.h"
#include "TextUtils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace player {

namespace {

// Stored favourites are named with this prefix plus their list index, 0 for the newest:
// favorite_0, favorite_1 and so on.
const QString kFavoriteValue = QStringLiteral("favorite_");
const QString kPositionValue = QStringLiteral("pos_");

// The action part of a "caption=action" entry.
QString ActionOf(const QString& entry)
{
    QString rest = entry;
    SplitHead(rest, QStringLiteral("="));
    return rest;
}

// Squared distance from the point to the nearest point of the rectangle, zero when the point lies
// inside; point (0,0) against an area starting at (3,4) gives 3*3 + 4*4 = 25. It is computed in 64
// bits so squares of large coordinates cannot overflow int.
qint64 DistanceSquared(const QPoint& a, const QRect& area)
{
    const qint64 dx = a.x() < area.left() ? area.left() - a.x() : a.x() > area.right() ? a.x() - area.right() : 0;
    const qint64 dy = a.y() < area.top() ? area.top() - a.y() : a.y() > area.bottom() ? a.y() - area.bottom() : 0;
    return dx * dx + dy * dy;
}

// A function-local static, so the list exists before the first constructor registers into it; each
// instance removes itself on destruction, so the list holds only live scenes.
QList<SceneMemory*>& Alive()
{
    static QList<SceneMemory*> alive;
    return alive;
}

}  // namespace

SceneMemory::SceneMemory(SceneContext& scene) : scene_(scene)
{
    Alive().append(this);
}

SceneMemory::~SceneMemory()
{
    Alive().removeOne(this);
}

void SceneMemory::SaveEveryScene()
{
    // Each scene's SaveAll goes through its own GuardedCall.
    for (SceneMemory* memory : Alive())
        GuardedCall([memory] { memory->SaveAll(); });
}

QRect FitOnScreens(const QRect& bounds, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return bounds;
    QRect best = screens.first();
    qint64 bestOverlap = -1;
    qint64 bestDistance = -1;
    for (const QRect& screen : screens) {
        const QRect overlap = screen.intersected(bounds);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const qint64 distance = DistanceSquared(bounds.center(), screen);
        // Since bestOverlap starts at -1, the first screen is always taken. A larger overlap
        // replaces it, and a nearer screen by centre distance wins only while the overlaps
        // compared are both zero; equal positive overlaps keep the earlier screen.
        if (area > bestOverlap || (area == bestOverlap && area == 0 && distance < bestDistance)) {
            best = screen;
            bestOverlap = area;
            bestDistance = distance;
        }
    }
    // For example, a 100x100 rectangle at (1900,0) over two 1920x1080 screens at x 0 and x 1920
    // overlaps them by 2000 and 8000, so the second wins; its left is clamped into 1920..3740
    // (right()+1 is the exclusive edge, 3840, minus 100) and becomes 1920. boundedTo shrinks the
    // size first, so each clamp's upper bound is never below its lower.
    QRect fitted(bounds.topLeft(), bounds.size().boundedTo(best.size()));
    fitted.moveLeft(std::clamp(fitted.left(), best.left(), best.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), best.top(), best.bottom() + 1 - fitted.height()));
    return fitted;
}

const QString& SceneMemory::RegKey() const
{
    return scene_.Settings().regKey;
}

void SceneMemory::AddFavoriteMenu(const QString& name)
{
    favoriteMenus_.append(name);
}

void SceneMemory::AddFavorite(const QString& entry)
{
    // Without a favourite menu the entry is refused before the list is even created.
    if (favoriteMenus_.isEmpty()) {
        scene_.ReportError(QString::fromUtf8("AddFavorite. Укажите меню которое хранит избранное (favorite)"));
        return;
    }
    // The list is created on first use, and again after SaveFavorites(true) has released it.
    if (!favorites_)
        favorites_.emplace();
    // An entry equal to one already present, ignoring case, changes neither the list nor the
    // menus.
    if (favorites_->contains(entry, Qt::CaseInsensitive))
        return;
    favorites_->prepend(entry);
    QString action = entry;
    // SplitHead returns the text before the first "=" and leaves the rest in action: "Home=go*1"
    // gives caption "Home" and action "go*1".
    const QString caption = SplitHead(action, QStringLiteral("="));
    bool stop = false;
    for (const QString& name : favoriteMenus_) {
        // stop is set by a menu without glob_action, so that error is reported once and the
        // remaining menus are left untouched.
        ShowInMenu(name, caption, action, stop);
        if (stop)
            break;
    }
    // Trimmed only now, so that an entry replaced in the menus above costs no other entry.
    while (favorites_->size() > kMaxFavorites)
        favorites_->removeLast();
}

void SceneMemory::ShowInMenu(const QString& menuName, const QString& caption, const QString& action, bool& stop)
{
    // A name that finds no pop menu is skipped without any report.
    auto* menu = qobject_cast<TSkPopMenu*>(scene_.FindInFamily(menuName, Family::PopMenu));
    if (!menu)
        return;
    if (menu->GlobalAction.isEmpty()) {
        scene_.ReportError(menuName + QString::fromUtf8(".AddFavorite. Пропишите в меню glob_action для работы избранного"));
        stop = true;
        return;
    }
    // With "nil" the item runs the bare action; otherwise the action is filled into the
    // glob_action template, and that result is both what the item runs and what an older duplicate
    // is matched by.
    const QString itemAction = menu->GlobalAction == QLatin1String("nil") ? action
                                                                          : FillTemplate(menu->GlobalAction, action, true);
    // When the menu already held this action, the older list entry with the same action, ignoring
    // case, is removed as well; the search starts at 1 because index 0 is the entry just
    // prepended.
    if (menu->RemoveByAction(itemAction) >= 0) {
        for (qsizetype i = 1; i < favorites_->size(); ++i) {
            if (ActionOf((*favorites_)[i]).toLower() == action.toLower()) {
                favorites_->removeAt(i);
                break;
            }
        }
    }
    // New items go just after the menu's FirstCount leading items, so the newest favourite comes
    // first; FavoriteAction keeps the bare action so DeleteFavorite can find the item later.
    TSkItem* item = menu->InsertItem(menu->FirstCount, caption, QString(), itemAction);
    item->FavoriteAction = action;
    MenuBuilder::HookItem(scene_, item);
    // Beyond kMaxFavorites items, the last item before the LastCount trailing items is removed.
    if (menu->ItemCount() > kMaxFavorites)
        menu->RemoveAt(menu->ItemCount() - menu->LastCount - 1);
}

void SceneMemory::DeleteFavorite(const QString& action)
{
    if (!favorites_)
        return;
    // FindInList decides what matches. Only the first matching list entry is removed, while each
    // favourite menu that exists drops its items whose favourite action equals the text.
    const int index = FindInList(*favorites_, action, 0, {}, false);
    if (index < 0)
        return;
    favorites_->removeAt(index);
    for (const QString& name : favoriteMenus_) {
        if (auto* menu = qobject_cast<TSkPopMenu*>(scene_.FindInFamily(name, Family::PopMenu)))
            menu->RemoveByFavoriteAction(action);
    }
}

void SceneMemory::ReadFavorite()
{
    if (favoriteMenus_.isEmpty())
        return;
    if (RegKey().isEmpty()) {
        scene_.ReportError(QString::fromUtf8("ReadFavorite. Укажите путь в реестре (reg_dat для form)"));
        return;
    }
    const RegistryKey key(RegKey());
    // Reading from index kMaxFavorites down to 0 and prepending each entry leaves favorite_0 first
    // again, as it was saved. Empty or missing values are skipped, and AddFavorite drops
    // duplicates and trims the list to kMaxFavorites.
    for (int n = kMaxFavorites; n >= 0; --n) {
        const QString entry = key.Value(kFavoriteValue + QString::number(n));
        if (!entry.isEmpty())
            AddFavorite(entry);
    }
}

void SceneMemory::SaveFavorites(bool release)
{
    if (!favorites_)
        return;
    if (RegKey().isEmpty()) {
        for (qsizetype i = 0; i < favorites_->size(); ++i)
            WriteReg(kFavoriteValue + QString::number(i), (*favorites_)[i]);  // reports the missing path
    } else {
        // One write for the whole list, so the stored list is never half old and half new.
        RegistryKey key(RegKey());
        for (qsizetype i = 0; i < favorites_->size(); ++i)
            key.SetValue(kFavoriteValue + QString::number(i), (*favorites_)[i]);
        const int count = int(favorites_->size());
        // Values left from a longer earlier list are deleted only when the value just past the new
        // end exists; a list of 3 saved over one of 5 finds favorite_3 and deletes from there on.
        if (count < kMaxFavorites && key.HasValue(kFavoriteValue + QString::number(count))) {
            for (int n = count; n < kMaxFavorites; ++n)
                key.DeleteValue(kFavoriteValue + QString::number(n));
        }
        key.Commit();
    }
    // After release the list is absent, and the next AddFavorite starts a new empty one.
    if (release)
        favorites_.reset();
}

QString SceneMemory::PositionName() const
{
    // One value per form, named after the form's object name.
    return kPositionValue + scene_.Form()->objectName();
}

void SceneMemory::SavePosition()
{
    const TSkForm* form = scene_.Form();
    // A maximized window keeps the place it goes back to, not the whole screen.
    const bool maximized = form->Skin()->State() == SkinForm::WindowState::Maximized;
    const QRect bounds = maximized ? form->normalGeometry() : form->geometry();
    // Stored as "top;left;width;height;maximized", for example "10;20;800;600;0".
    WriteReg(PositionName(), QStringLiteral("%1;%2;%3;%4;%5")
                                 .arg(bounds.top())
                                 .arg(bounds.left())
                                 .arg(bounds.width())
                                 .arg(bounds.height())
                                 .arg(maximized ? 1 : 0));
}

void SceneMemory::RestorePosition()
{
    QString text = ReadReg(PositionName());
    // SplitHead consumes the fields in stored order, top before left; if any of the first four is
    // missing, the window keeps its current geometry.
    const QString top = SplitHead(text, QStringLiteral(";"));
    const QString left = SplitHead(text, QStringLiteral(";"));
    const QString width = SplitHead(text, QStringLiteral(";"));
    const QString height = SplitHead(text, QStringLiteral(";"));
    if (top.isEmpty() || left.isEmpty() || width.isEmpty() || height.isEmpty())
        return;
    // QRect takes left, top, width, height, so "10;20;800;600" gives an 800x600 rectangle at x 20,
    // y 10.
    const QRect stored(StrToInt(left), StrToInt(top), StrToInt(width), StrToInt(height));
    QList<QRect> screens;
    // Available geometry leaves out task bars and docks, so the window is fitted into each
    // screen's usable area.
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    scene_.Form()->setGeometry(FitOnScreens(stored, screens));
}

void SceneMemory::WriteReg(const QString& name, const QString& text)
{
    if (RegKey().isEmpty()) {
        scene_.ReportError(QString::fromUtf8("WriteReg. Укажите путь в реестре (reg_dat для form)"));
        return;
    }
    // Each call opens the key, sets one value and commits it on its own.
    RegistryKey key(RegKey());
    key.SetValue(name, text);
    key.Commit();
}

QString SceneMemory::ReadReg(const QString& name)
{
    // An empty path reports an error and returns an empty string, which RestorePosition treats as
    // nothing stored.
    if (RegKey().isEmpty()) {
        scene_.ReportError(QString::fromUtf8("WriteReg. Укажите путь в реестре (reg_dat для form)"));
        return {};
    }
    return RegistryKey(RegKey()).Value(name);
}

void SceneMemory::SaveAll()
{
    if (scene_.Settings().savePos)
        SavePosition();
    // False keeps the list in memory, so the scene can go on adding favourites after saving.
    SaveFavorites(false);
}

}  // namespace player
