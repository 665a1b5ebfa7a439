#!/usr/bin/env python3
"""usage: make_zip.py OUTPUT.zip FILE...

Writes the files, by their base names, at the top level of a zip archive,
in the order given, each dated SOURCE_DATE_EPOCH (1980-01-01 where it is
unset or earlier, the first date a zip can hold) and marked as an ordinary
file, so that the same files give the same bytes on every machine.
"""
import os
import pathlib
import sys
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01T00:00:00Z


def main():
    output, files = pathlib.Path(sys.argv[1]), [pathlib.Path(f) for f in sys.argv[2:]]
    names = [f.name for f in files]
    if len(set(names)) != len(names):
        sys.exit(f"make_zip.py: two files share a name: {names}")
    stamp = max(int(os.environ.get("SOURCE_DATE_EPOCH", ZIP_EPOCH)), ZIP_EPOCH)
    date = time.gmtime(stamp)[:6]
    partial = output.with_suffix(".partial")
    with zipfile.ZipFile(partial, "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(path.name, date_time=date)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0  # MS-DOS: no Unix owner or mode
            entry.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
            archive.writestr(entry, path.read_bytes(), compresslevel=9)
    partial.replace(output)


if __name__ == "__main__":
    main()
