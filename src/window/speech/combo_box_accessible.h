#pragma once

#include <QAccessibleWidget>

class QAbstractItemView;
class QComboBox;

namespace kadrimo {

// A combo box as screen readers see it: read as Qt reads one (its text, its
// actions, expandable; no accelerator), with its field, if it is editable,
// for a child, and its list as a child only while the list is shown. A
// closed list keeps a current item, which reports the focus, and a selected
// one, which readers take for the box's value whatever its field holds.
class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(QComboBox* box);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;

  QStringList actionNames() const override;
  QString localizedActionDescription(const QString& action) const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

 private:
  QComboBox* Box() const;
  // The field's interface, or null where the box is not editable.
  QAccessibleInterface* Field() const;
  // The list while it is shown, else null. Never builds the list.
  QAbstractItemView* ShownList() const;
};

}  // namespace kadrimo
