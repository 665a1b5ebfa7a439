#!/usr/bin/python3
"""Cuts AR PL SungtiL GB down to the characters the game shows.

The characters are every UTF-16 literal (u"...") in the given C++ sources,
which hold all the captions and texts of the window and the rules, plus the
characters the program makes itself: the ASCII digits 0 to 9 of numbers and of
the entry lists, the hyphen-minus of negative numbers and the space, and the
letter x, which an entry box measures to size its field: without it that
measurement would open the system's full face at every start.

The subset keeps its glyphs, metrics and hints unchanged. It gets a family
name of its own, so it never merges with an installed copy of the full face,
and its name table says how and when it was changed, as the Arphic Public
License asks of a modified copy. The same notice is written to a text file
beside it.

usage: make_song_subset.py FONT OUT_TTF OUT_NOTICE SOURCE...
The date of the change is SOURCE_DATE_EPOCH where set, else today (UTC).
"""

import datetime
import logging
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Kadrimo SungtiL"
POSTSCRIPT = "KadrimoSungtiL-Regular"
GENERATED = "0123456789- x"

# u"..." with C escapes; the prefix must not be the end of a longer name.
LITERAL = re.compile(r'(?<![A-Za-z0-9_])u"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r'\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|[0-7]{1,3}|.)')
SIMPLE = {"n": "\n", "r": "\r", "t": "\t", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?"}


def unescape(body):
    def one(match):
        code = match.group(1)
        if code[0] in "uU":
            return chr(int(code[1:], 16))
        if code[0] == "x":
            return chr(int(code[1:], 16))
        if code in SIMPLE:
            return SIMPLE[code]
        if code.isdigit():
            return chr(int(code, 8))
        raise ValueError("unknown escape \\" + code)

    return ESCAPE.sub(one, body)


def shown_characters(sources):
    chars = set(GENERATED)
    for path in sources:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for match in LITERAL.finditer(text):
            chars.update(unescape(match.group(1)))
    return sorted(c for c in chars if ord(c) >= 0x20)


def change_date():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        return datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc)
    return datetime.datetime.now(datetime.timezone.utc)


def notice_text(count, when):
    return (
        f"Modified on {when:%Y-%m-%d} by the Kadrimo build from AR PL SungtiL GB "
        f"version 2.11 (gbsn00lp.ttf, Arphic Technology Co., Ltd.): reduced to the "
        f"{count} characters that the game Kadrimo shows, with pyftsubset of "
        f"fontTools, and renamed {FAMILY}; its AAT 'mort' table (vertical "
        f"forms) left out. Glyphs, metrics and hints are unchanged. Distributed under the Arphic Public License (ARPHICPL.TXT), "
        f"which comes with this font."
    )


def rename(font, notice):
    name = font["name"]
    # Drop every family, full and PostScript name, in every language.
    name.names = [n for n in name.names if n.nameID not in (1, 3, 4, 6, 10, 16, 17)]
    for name_id, value in (
        (1, FAMILY),
        (2, "Regular"),
        (3, f"{FAMILY} (Kadrimo subset of AR PL SungtiL GB 2.11)"),
        (4, FAMILY),
        (5, "Version 2.11; Kadrimo subset"),
        (6, POSTSCRIPT),
        (10, notice),
    ):
        name.setName(value, name_id, 3, 1, 0x409)
    font["cmap"]  # loaded before saving


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    font_path, out_ttf, out_notice, sources = argv[1], argv[2], argv[3], argv[4:]
    # gbsn00lp.ttf pads its glyph table by four bytes; fontTools warns of it.
    logging.getLogger("fontTools.ttLib.tables._g_l_y_f").setLevel(logging.ERROR)
    chars = shown_characters(sources)
    font = TTFont(font_path)
    cmap = font.getBestCmap()
    missing = [c for c in chars if ord(c) not in cmap]
    if missing:
        print("note: not in the face, left to fallback: " + "".join(missing), file=sys.stderr)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["mort"]  # fontTools cannot cut it down
    # fontTools 4.4x and later recompute the code pages the subset covers,
    # and find it Latin 1 rather than Simplified Chinese; the source's are
    # kept, as older fontTools (Debian 12's) keeps them.
    if hasattr(options, "prune_codepage_ranges"):
        options.prune_codepage_ranges = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    when = change_date()
    notice = notice_text(len(chars), when)
    rename(font, notice)
    font["head"].modified = int(when.timestamp()) + 2082844800  # seconds since 1904
    font.save(out_ttf, reorderTables=True)
    with open(out_notice, "w", encoding="utf-8") as f:
        f.write(notice + "\n\nCharacters:\n" + "".join(chars) + "\n")
    print(f"{out_ttf}: {len(chars)} characters, {os.path.getsize(out_ttf)} bytes")


if __name__ == "__main__":
    main(sys.argv)
