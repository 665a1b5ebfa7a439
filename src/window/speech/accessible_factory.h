#pragma once

namespace kadrimo {

// Gives screen readers what Qt's own interfaces lack: the window is a frame
// like every desktop window, the Announcer a notification, and a combo box
// holds the focus for its field and shows its list only while the list is
// open (ComboBoxAccessible, ComboFieldAccessible). Safe to call more than
// once; the first call installs it.
void InstallAccessibleFactory();

}  // namespace kadrimo
