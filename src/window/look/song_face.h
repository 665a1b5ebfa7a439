#pragma once

#include <QFont>
#include <QString>

namespace kadrimo {

// Makes a request for the face 宋体 fall back, in order, to SimSun where it is
// installed, then to the cut-down SungtiL the program carries, then to the
// faces of the system that share its metrics best. Registers the carried face
// on the first call; safe to call again.
void RegisterSongFaceSubstitutes();

// The family name of the carried face; empty if it could not be registered.
QString CarriedSongFace();

// The face 宋体 at a pixel size, so the layout does not depend on the dpi,
// nor on the hinting the desktop sets.
QFont SongFont(int pixel_size, bool bold);

}  // namespace kadrimo
