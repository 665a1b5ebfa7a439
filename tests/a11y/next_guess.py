#!/usr/bin/env python3
"""Prints the first code, in increasing order, that agrees with every answer
heard so far. usage: next_guess.py [GUESS:RIGHT_PLACE:SHARED ...]"""
import itertools
import sys


def counts(guess, code):
    right_place = sum(g == c for g, c in zip(guess, code))
    return right_place, len(set(guess) & set(code))


heard = [(g, int(p), int(q)) for g, p, q in (a.split(":") for a in sys.argv[1:])]
for digits in itertools.permutations("0123456789", 4):
    code = "".join(digits)
    if all(counts(g, code) == (p, q) for g, p, q in heard):
        print(code)
        sys.exit(0)
sys.exit("no code agrees with what was heard")
