/*
 * Packs encoded PNGs into the two icon containers without looking inside them. EncodePng makes the
 * bytes a SizedPng carries; BuildIco writes a directory of offsets with the PNGs behind it, while
 * BuildIcns chains elements that each state their own type and length. ICO numbers are
 * little-endian and ICNS numbers big-endian, hence the separate append helpers.
 */
#include "icon_files.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstdint>
#include <optional>

namespace kadrimo {
namespace {

void AppendLe16(QByteArray& out, std::uint16_t value) {
  out.append(static_cast<char>(value & 0xff));
  out.append(static_cast<char>(value >> 8));
}

void AppendLe32(QByteArray& out, std::uint32_t value) {
  AppendLe16(out, static_cast<std::uint16_t>(value & 0xffff));
  AppendLe16(out, static_cast<std::uint16_t>(value >> 16));
}

void AppendBe32(QByteArray& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.append(static_cast<char>((value >> shift) & 0xff));
  }
}

std::optional<QByteArray> IcnsType(int size) {
  switch (size) {
    case 16:
      return QByteArray("icp4");
    case 32:
      return QByteArray("icp5");
    case 64:
      return QByteArray("icp6");
    case 128:
      return QByteArray("ic07");
    case 256:
      return QByteArray("ic08");
    default:
      return std::nullopt;
  }
}

}  // namespace

QByteArray EncodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.write(image);
  return bytes;
}

QByteArray BuildIco(std::span<const SizedPng> images) {
  constexpr std::uint32_t kDirSize = 6;
  constexpr std::uint32_t kEntrySize = 16;
  QByteArray out;
  AppendLe16(out, 0);  // reserved
  AppendLe16(out, 1);  // type: icon
  AppendLe16(out, static_cast<std::uint16_t>(images.size()));
  // The first PNG starts right behind the directory, for 7 images at 6 + 16 * 7 = 118; each next
  // one starts a PNG's length later.
  std::uint32_t offset = kDirSize + kEntrySize * static_cast<std::uint32_t>(images.size());
  for (const SizedPng& image : images) {
    const char side = static_cast<char>(image.size >= 256 ? 0 : image.size);  // 0 means 256
    out.append(side).append(side);
    out.append('\0').append('\0');  // no palette, reserved
    AppendLe16(out, 1);             // colour planes
    AppendLe16(out, 32);            // bits per pixel
    AppendLe32(out, static_cast<std::uint32_t>(image.png.size()));
    AppendLe32(out, offset);
    offset += static_cast<std::uint32_t>(image.png.size());
  }
  // Must keep the order of the loop above, or the stored offsets would point at the wrong images.
  for (const SizedPng& image : images) {
    out.append(image.png);
  }
  return out;
}

QByteArray BuildIcns(std::span<const SizedPng> images) {
  constexpr std::uint32_t kHeaderSize = 8;
  QByteArray body;
  for (const SizedPng& image : images) {
    const std::optional<QByteArray> type = IcnsType(image.size);
    if (!type) continue;
    body.append(*type);
    // An element's length counts its own 8-byte header, so a 100-byte PNG is stored as 108.
    AppendBe32(body, kHeaderSize + static_cast<std::uint32_t>(image.png.size()));
    body.append(image.png);
  }
  // The header comes after the body is built, because skipped sizes change the total length.
  QByteArray out("icns");
  AppendBe32(out, kHeaderSize + static_cast<std::uint32_t>(body.size()));
  out.append(body);
  return out;
}

}  // namespace kadrimo
