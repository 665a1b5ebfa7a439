// Draws the game's icon at every size the desktops ask for and writes the
// PNGs, a multi-size Windows .ico, the program file's single-image .ico and
// a macOS .icns into the folder named on the
// command line. Runs without a display; the output is byte-for-byte the same
// on every run.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <array>
#include <cstdio>
#include <vector>

#include "icon_art.h"
#include "icon_files.h"

namespace {

constexpr std::array kSizes = {16, 24, 32, 48, 64, 128, 256};

bool WriteFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "kadrimo_icon_tool: cannot write %s\n", qPrintable(file.fileName()));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kadrimo_icon_tool OUTDIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.mkpath(".")) {
    std::fprintf(stderr, "kadrimo_icon_tool: cannot create %s\n", argv[1]);
    return 1;
  }
  std::vector<kadrimo::SizedPng> images;
  for (int size : kSizes) {
    images.push_back({size, kadrimo::EncodePng(kadrimo::DrawIcon(size))});
    if (images.back().png.isEmpty() ||
        !WriteFile(dir, QString("kadrimo-%1.png").arg(size), images.back().png)) {
      return 1;
    }
  }
  // The program file's own icon group holds the one 128-pixel image.
  const std::vector<kadrimo::SizedPng> program_icon = {images[5]};
  static_assert(kSizes[5] == 128);
  const bool ok = WriteFile(dir, "kadrimo.ico", kadrimo::BuildIco(images)) &&
                  WriteFile(dir, "kadrimo-128.ico", kadrimo::BuildIco(program_icon)) &&
                  WriteFile(dir, "kadrimo.icns", kadrimo::BuildIcns(images));
  return ok ? 0 : 1;
}
