#!/usr/bin/env python3
"""Writes the seed corpus of rules_fuzzer into fuzz/corpus/.

Each seed is a first byte (the clock reading; with FAR_ENDS, the start at
the far ends of a round) followed by steps in the framing that
rules_fuzzer.cpp reads.
"""
import pathlib

(SUBMIT, TICK, TICKS, REVEAL, START, CLEAR, SET_ENTRY, SET_ENTRIES,
 REPLACE_TRANSCRIPT, TYPE_IN_TRANSCRIPT, TYPE_CODE) = range(11)
FAR_ENDS = 0x80


def text(s):
    """One framed UTF-16 text: narrow when every unit fits a byte."""
    units = s.encode("utf-16-le")
    count = len(units) // 2
    assert count < 128
    if all(ord(c) < 256 for c in s):
        return bytes([count]) + s.encode("latin-1")
    return bytes([0x80 | count]) + units


def entries(*texts):
    return bytes([SET_ENTRIES]) + b"".join(text(t) for t in texts)


def guess(*texts):
    return entries(*texts) + bytes([SUBMIT])


SEEDS = {
    "winning_round": bytes([7]) + guess("1", "2", "3", "4") + bytes([TICKS, 31])
    + guess("5", "6", "7", "8") + bytes([TYPE_CODE, 1, SUBMIT, TICKS, 40, TYPE_CODE, 0, SUBMIT])
    + guess("0", "1", "2", "3") + bytes([CLEAR, START]),
    "refusals": bytes([1, CLEAR, SUBMIT]) + guess("1", "1", "2", "3")
    + guess("12", "a", "-1", "3") + guess("", "", "", "") + guess(" ", " ", " ", "4")
    + bytes([REVEAL, SUBMIT, TYPE_CODE, 0, SUBMIT, REVEAL]),
    "full_width": bytes([2]) + guess("１", "２", "３", "４")
    + guess("\u3000５\u3000", "６．０", "＋７", "８") + bytes([TYPE_CODE, 12, SUBMIT]),
    "numbers": bytes([3]) + guess("9.5", "-0.5", "0.5", "1.5") + guess("40000", "1e400", "-1e400", "1e-400")
    + guess("4.4999999999999999", "nan", "inf", "0x5")
    + guess("0." + "0" * 100 + "1", "3e0", "+2", "\t1\r\n"),
    "limits": bytes([FAR_ENDS | 4]) + guess("0", "1", "2", "3")
    + bytes([TYPE_CODE, 2, SUBMIT, SUBMIT, SUBMIT, TICKS, 63, TICKS, 63, TYPE_CODE, 0, SUBMIT, SUBMIT])
    + bytes([TICKS, 59, TICK, TICK, REVEAL, TICKS, 30, START, TICKS, 31]),
    "player_notes": bytes([5, TYPE_IN_TRANSCRIPT]) + text("我的笔记") + guess("9", "8", "7", "6")
    + bytes([REPLACE_TRANSCRIPT]) + text("abc\r") + bytes([SUBMIT, TICK, TYPE_IN_TRANSCRIPT])
    + text("\r\n\n") + bytes([REVEAL, SET_ENTRY, 2]) + text("5") + bytes([SUBMIT, START]),
}


def main():
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (corpus / name).write_bytes(data)


if __name__ == "__main__":
    main()
