#pragma once

#include <QFont>

namespace kadrimo {

// Makes a request for the face 宋体 fall back, in order, to the faces that
// share its metrics best where it is not installed. Safe to call again.
void RegisterSongFaceSubstitutes();

// The face 宋体 at a pixel size, so the layout does not depend on the dpi.
QFont SongFont(int pixel_size, bool bold);

}  // namespace kadrimo
