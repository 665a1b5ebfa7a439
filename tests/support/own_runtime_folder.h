#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>

namespace kadrimo::testing {

// Where XDG_RUNTIME_DIR is unset, Qt makes $TMPDIR/runtime-$USER and leaves
// it behind. Made before the QApplication of a test or benchmark run, this
// gives the run a runtime folder of its own instead, removed when it goes (a
// death test's child inherits it); where the variable is set, it does
// nothing.
class OwnRuntimeFolder {
 public:
  OwnRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    folder_.emplace();
    if (folder_->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_->path()));
  }

 private:
  std::optional<QTemporaryDir> folder_;
};

}  // namespace kadrimo::testing
