#pragma once

#include <QByteArray>
#include <QImage>
#include <span>

namespace kadrimo {

struct SizedPng {
  int size;  // side in pixels, 16 to 256
  QByteArray png;
};

// PNG bytes that depend only on the pixels: no text, time or gamma chunks.
QByteArray EncodePng(const QImage& image);

// Windows icon: ICONDIR, one ICONDIRENTRY per image, then the PNGs in order.
QByteArray BuildIco(std::span<const SizedPng> images);

// macOS icon: "icns" and the file length, then one element per image whose
// side has an icns type (16, 32, 64, 128, 256); other sides are left out.
QByteArray BuildIcns(std::span<const SizedPng> images);

}  // namespace kadrimo
