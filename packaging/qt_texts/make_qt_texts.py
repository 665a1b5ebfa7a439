#!/usr/bin/python3
"""Cuts Qt's catalogue of its own texts down to the contexts the game shows.

Reads a Qt translation catalogue (.qm) and writes one that holds only the
messages of the given contexts, each message's bytes and hash unchanged, in
their order: the hash table stays sorted, so Qt finds each message as it does
in the full catalogue. The language and plural rules are kept. A context that
the catalogue lacks, or a catalogue that names further catalogues to load, is
an error: either would leave texts of the window in English unseen.

usage: make_qt_texts.py CATALOGUE OUT_QM CONTEXT...
"""

import struct
import sys

MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
# Block tags of a catalogue.
CONTEXTS, HASHES, MESSAGES, NUMERUS_RULES, DEPENDENCIES, LANGUAGE = (
    0x2F, 0x42, 0x69, 0x88, 0x96, 0xA7)
# Item tags of a message, and the length that marks a null text.
END, TRANSLATION, OBSOLETE1, SOURCE_TEXT, CONTEXT, COMMENT = 1, 3, 5, 6, 7, 8
NULL_LENGTH = 0xFFFFFFFF


class CatalogueError(Exception):
    pass


def read_blocks(data):
    """The catalogue's blocks as (tag, bytes), in file order."""
    if data[:16] != MAGIC:
        raise CatalogueError("not a Qt translation catalogue")
    blocks, pos = [], 16
    while pos < len(data):
        if pos + 5 > len(data):
            raise CatalogueError("truncated block header")
        tag, length = data[pos], struct.unpack(">I", data[pos + 1:pos + 5])[0]
        if pos + 5 + length > len(data):
            raise CatalogueError(f"block {tag:#x} runs past the end")
        blocks.append((tag, data[pos + 5:pos + 5 + length]))
        pos += 5 + length
    return blocks


def message_at(messages, offset):
    """(end offset, context or None) of the message that starts at offset."""
    pos, context = offset, None
    while True:
        if pos >= len(messages):
            raise CatalogueError(f"message at {offset} runs past the end")
        tag = messages[pos]
        pos += 1
        if tag == END:
            return pos, context
        if tag == OBSOLETE1:
            pos += 4
            continue
        if tag not in (TRANSLATION, SOURCE_TEXT, CONTEXT, COMMENT):
            raise CatalogueError(f"unknown item {tag:#x} in the message at {offset}")
        length = struct.unpack(">I", messages[pos:pos + 4])[0]
        pos += 4
        if length == NULL_LENGTH:
            continue
        if tag == CONTEXT:
            context = messages[pos:pos + length].decode("utf-8")
        pos += length


def cut(data, wanted):
    """The catalogue data cut down to the contexts in wanted."""
    blocks = read_blocks(data)
    tags = [tag for tag, _ in blocks]
    if DEPENDENCIES in tags:
        raise CatalogueError("the catalogue names further catalogues; give one of those")
    if HASHES not in tags or MESSAGES not in tags:
        raise CatalogueError("the catalogue holds no messages")
    hashes = dict(blocks)[HASHES]
    messages = dict(blocks)[MESSAGES]

    kept, new_offsets, found = bytearray(), {}, set()
    offset = 0
    while offset < len(messages):
        end, context = message_at(messages, offset)
        if context is None:
            raise CatalogueError(f"the message at {offset} names no context")
        if context in wanted:
            found.add(context)
            new_offsets[offset] = len(kept)
            kept += messages[offset:end]
        offset = end
    missing = sorted(set(wanted) - found)
    if missing:
        raise CatalogueError("no messages for " + ", ".join(missing))

    table = bytearray()
    for pos in range(0, len(hashes), 8):
        text_hash, offset = struct.unpack(">II", hashes[pos:pos + 8])
        if offset in new_offsets:
            table += struct.pack(">II", text_hash, new_offsets[offset])

    out = bytearray(MAGIC)
    for tag, block in blocks:
        if tag == CONTEXTS:
            continue  # an index of every context, which lookups do without
        block = {HASHES: table, MESSAGES: kept}.get(tag, block)
        out += struct.pack(">BI", tag, len(block)) + block
    return bytes(out)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    source, target, wanted = argv[1], argv[2], argv[3:]
    with open(source, "rb") as f:
        data = f.read()
    try:
        result = cut(data, wanted)
    except CatalogueError as error:
        sys.exit(f"{source}: {error}")
    except struct.error:
        sys.exit(f"{source}: a message runs past the end")
    with open(target, "wb") as f:
        f.write(result)


if __name__ == "__main__":
    main(sys.argv)
