#pragma once

namespace player {

// Ends the program in an orderly way when the desktop session ends it: SIGTERM, SIGHUP and
// SIGINT quit like "form_close" (every scene is taken down and saves what it keeps), and the session
// manager's request to save is answered by saving every scene's favourites and position at once.
// Call once, after the application object exists.
void InstallSessionEnd();

}  // namespace player
