#pragma once

class QComboBox;

namespace kadrimo {

// An editable combo box holds the focus for its field, and the field's state
// shows that focus as its own; Qt tells screen readers when the box gains and
// loses the focus, but says nothing of the field. A reader that met the field
// while the box had the focus keeps it as focused, and follows its caret back
// into the box when a button empties it. From this call on, each time the box
// loses the focus, screen readers are told that its field lost it too.
void NoticeFieldFocusLoss(QComboBox* box);

}  // namespace kadrimo
