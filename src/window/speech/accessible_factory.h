#pragma once

namespace kadrimo {

// Gives screen readers the roles that Qt's own interfaces lack: the window
// is a frame like every desktop window, and the Announcer a notification.
// Safe to call more than once; the first call installs it.
void InstallAccessibleFactory();

}  // namespace kadrimo
