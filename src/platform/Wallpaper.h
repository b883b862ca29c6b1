#pragma once

#include <QString>

namespace player {

// Makes the picture file the current user's desktop picture: the registry values "Wallpaper"
// and "TileWallpaper" of "Control Panel\Desktop", then the desktop's own setting (GNOME and its
// relatives, Cinnamon, MATE, KDE Plasma, Xfce). Where no known desktop runs, or its command
// fails, a message says so; the values stay written.
void SetWallpaper(const QString& path, bool tile);

}  // namespace player
