#!/usr/bin/env python3
"""usage: qt_notices.py QTBASE_SOURCE OUTPUT

Writes the notices of what a static Qt for Windows, built as
scripts/windows_qt.sh builds it, carries into kadrimo.exe: each third-party
part that Qt's source declares (its qt_attribution.json files) in the
folders below, with its copyright and licence text. Parts for other
systems, modules or the tests alone are left out. Fails where a part names
a licence file that is not there, or where no part is found at all.
"""
import json
import pathlib
import sys

# Folders of qtbase whose parts are compiled into Core, Gui, Widgets and the
# windows platform as configured (zlib, PCRE2, libpng, FreeType and HarfBuzz
# are the bundled copies). Left out: pixman (ARM only), forkfd (Unix), the
# macOS event dispatcher, testlib's parts (tests only), and the modules and
# plugins that are not built.
PART_FOLDERS = [
    "src/corelib/text",
    "src/gui/painting",
    "src/gui/text",
    "src/3rdparty/blake2",
    "src/3rdparty/double-conversion",
    "src/3rdparty/easing",
    "src/3rdparty/freetype",
    "src/3rdparty/harfbuzz-ng",
    "src/3rdparty/libpng",
    "src/3rdparty/md4",
    "src/3rdparty/md4c",
    "src/3rdparty/md5",
    "src/3rdparty/pcre2",
    "src/3rdparty/rfc6234",
    "src/3rdparty/sha1",
    "src/3rdparty/sha3",
    "src/3rdparty/tinycbor",
    "src/3rdparty/zlib",
]


def parts(source):
    for folder in PART_FOLDERS:
        path = source / folder / "qt_attribution.json"
        if not path.exists():
            continue
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            yield path.parent, entry


def notice(folder, entry):
    lines = [
        "=" * 76,
        f"{entry.get('Name', entry.get('Id'))}",
        entry.get("QtUsage", "Used in Qt."),
        f"Licence: {entry.get('License', entry.get('LicenseId', 'see below'))}",
        "",
    ]
    copyright = entry.get("Copyright", "")
    if copyright:
        lines += [copyright if isinstance(copyright, str) else "\n".join(copyright), ""]
    licence_file = entry.get("LicenseFile")
    if licence_file:
        text_path = folder / licence_file
        if not text_path.exists():
            sys.exit(f"qt_notices.py: {entry.get('Id')}: no licence file {text_path}")
        lines.append(text_path.read_text(encoding="utf-8-sig", errors="replace").rstrip())
    return "\n".join(lines) + "\n\n"


def main():
    source, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    found = [(folder, entry) for folder, entry in parts(source)]
    if not found:
        sys.exit(f"qt_notices.py: no qt_attribution.json in the folders of {source}")
    head = (
        "Third-party parts of Qt inside kadrimo.exe\n\n"
        "kadrimo.exe links Qt (Core, Gui, Widgets and the windows platform)\n"
        "statically. Qt itself is under the GNU LGPL version 3 (LGPL-3.0.txt,\n"
        "GPL-3.0.txt); these are the parts of other authors that it carries.\n\n"
    )
    output.write_text(head + "".join(notice(f, e) for f, e in found), encoding="utf-8")


if __name__ == "__main__":
    main()
