#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <optional>

class QWidget;

namespace player {

class SceneContext;
class TSkPopMenu;

// What a scene keeps for the user between runs, under the registry path of its form's "reg_dat"
// key: the favourites (up to 20 "caption=action" entries, newest first, shown in every menu marked
// "favorite") and the window's position when the form asks for "save_pos".
class SceneMemory {
public:
    static constexpr int kMaxFavorites = 20;

    explicit SceneMemory(SceneContext& scene);
    ~SceneMemory();
    SceneMemory(const SceneMemory&) = delete;
    SceneMemory& operator=(const SceneMemory&) = delete;

    // A menu marked "favorite" joins the favourite menus, in the order the menus were built.
    void AddFavoriteMenu(const QString& name);
    const QStringList& FavoriteMenus() const { return favoriteMenus_; }
    // The list; absent until first used.
    const std::optional<QStringList>& Favorites() const { return favorites_; }

    // Adds "caption=action" at the front of the list and of every favourite menu.
    void AddFavorite(const QString& entry);
    // Removes the first entry containing the text, and the menu items whose favourite action is it.
    void DeleteFavorite(const QString& action);
    // Rebuilds the list and the menus from the registry (at the end of loading).
    void ReadFavorite();
    // Writes the list to the registry and drops values of removed entries; `release` frees it.
    void SaveFavorites(bool release);

    void SavePosition();
    void RestorePosition();

    void WriteReg(const QString& name, const QString& text);
    QString ReadReg(const QString& name);

    // Saves what the scene asks to keep: favourites always, the position with "save_pos".
    void SaveAll();
    // SaveAll of every scene alive (the desktop session is ending); errors are reported.
    static void SaveEveryScene();

private:
    const QString& RegKey() const;
    QString PositionName() const;
    void ShowInMenu(const QString& menuName, const QString& caption, const QString& action, bool& stop);

    SceneContext& scene_;
    QStringList favoriteMenus_;
    std::optional<QStringList> favorites_;
};

// Moves and, if needed, shrinks the rectangle so that it lies on the screen it overlaps most, or
// on the nearest screen when it overlaps none.
QRect FitOnScreens(const QRect& bounds, const QList<QRect>& screens);

}  // namespace player
