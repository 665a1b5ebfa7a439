#!/usr/bin/env python3
"""Refuses a pipe into a reader that may exit before its writer ends, in every
shell script that runs under `set -o pipefail`.

A reader such as `grep -q`, `grep -m 1` or `head` exits as soon as it has what
it wants; a writer still writing then dies of SIGPIPE, and pipefail makes the
whole pipeline fail although the reader found its line. Whether the writer is
still writing is a matter of timing, so such a check fails by chance. The way
out: read the output once (`out=$(writer)`), then match it (`grep -q x <<<"$out"`,
`[[ $out == *x* ]]`).

A script is under pipefail when it sets it, when it sources a script of the
tree that sets it, or when it is a library (a .sh file with no #! line, run
in the shell of whoever sources it). The readers refused: grep with -q, -m,
-l or -L (and their long forms), head (but with a negative count, which reads
to the end), sed with a q or Q command, awk with an exit outside END or with
BEGIN rules alone, read, cmp, and commands that read nothing (true, echo, ...).
Only a simple command after the pipe is judged, not a compound one.

usage: early_exit_readers.py FOLDER_OR_FILE...   exits 1 and names each place.
"""
import os
import re
import sys

GREP = {"grep", "egrep", "fgrep", "zgrep"}
# Short options of grep that take an argument, and long ones that may take it
# as the next word.
GREP_ARG_SHORT = set("efmABCdD")
GREP_ARG_LONG = {"--regexp", "--file", "--max-count", "--after-context", "--before-context",
                 "--context", "--label", "--include", "--exclude", "--exclude-dir",
                 "--exclude-from", "--binary-files", "--devices", "--directories"}
GREP_EARLY_LONG = {"--quiet", "--silent", "--max-count", "--files-with-matches",
                   "--files-without-match"}
READS_NOTHING = {"true", "false", ":", "echo", "printf", "sleep", "exit", "return"}
# Commands that run the rest of their words as the command.
WRAPPERS = {"env", "command", "builtin", "exec", "nice", "stdbuf", "timeout"}
REDIRECTIONS = {"<", ">", ">>", "<<<", "<<", "<<-", "<>", "<&", ">&", ">|", "&>", "&>>"}
ASSIGNMENT = re.compile(r"[A-Za-z_][A-Za-z_0-9]*(\[[^]]*\])?\+?=.*", re.S)
RESERVED_STARTS = {"if", "then", "else", "elif", "do", "while", "until", "for", "select",
                   "!", "{", "time"}


class Token:
    """A word (kind "w"; text with its quoting kept) or an operator (kind "op")."""

    def __init__(self, kind, text, line, start, end):
        self.kind, self.text, self.line, self.start, self.end = kind, text, line, start, end

    def __repr__(self):
        return f"{self.kind}:{self.text!r}@{self.line}"


class Lexer:
    """Splits shell code into words and operators, enough to find pipelines:
    quotes, $(...), `...`, ${...}, $((...)), ((...)), [[ ... ]], case
    patterns, comments and here-documents are taken as bash takes them. The
    code inside $(...), `...`, <(...) and >(...) is handed to `nested` with
    the tokens it holds."""

    OPERATORS = ["|&", "||", "|", "&&", ";;&", ";;", ";&", ";", "&>>", "&>", "&", "<<<", "<<-",
                 "<<", "<>", "<&", "<(", ">>", ">&", ">|", ">(", "<", ">", "((", "(", ")"]

    def __init__(self, text, first_line, nested):
        self.s, self.i, self.line, self.nested = text, 0, first_line, nested
        self.heredocs = []  # delimiters waiting for the next newline
        self.tokens = []

    # -- characters --
    def peek(self, n=0):
        j = self.i + n
        return self.s[j] if j < len(self.s) else ""

    def advance(self, n=1):
        for _ in range(n):
            if self.i < len(self.s):
                if self.s[self.i] == "\n":
                    self.line += 1
                self.i += 1

    # -- skipping balanced constructs; each returns with self.i past its end --
    def skip_single(self):  # after the opening '
        while self.i < len(self.s) and self.peek() != "'":
            self.advance()
        self.advance()

    def skip_ansi(self):  # after $'
        while self.i < len(self.s) and self.peek() != "'":
            self.advance(2 if self.peek() == "\\" else 1)
        self.advance()

    def skip_double(self):  # after the opening "
        while self.i < len(self.s) and self.peek() != '"':
            if self.peek() == "\\":
                self.advance(2)
            elif self.peek() == "`":
                self.advance()
                self.take_backticks()
            elif self.peek() == "$":
                self.skip_dollar()
            else:
                self.advance()
        self.advance()

    def skip_dollar(self):  # at a $
        nxt = self.peek(1)
        if self.s.startswith("$((", self.i):
            self.advance(3)
            self.skip_parens(2)
        elif nxt == "(":
            self.advance(2)
            self.take_code(")")
        elif nxt == "{":
            self.advance(2)
            self.skip_braces()
        elif nxt == "'":
            self.advance(2)
            self.skip_ansi()
        else:
            self.advance()

    def skip_braces(self):  # after ${
        depth = 1
        while self.i < len(self.s) and depth:
            c = self.peek()
            if c == "\\":
                self.advance(2)
                continue
            if c == "'":
                self.advance()
                self.skip_single()
                continue
            if c == '"':
                self.advance()
                self.skip_double()
                continue
            if c == "$":
                self.skip_dollar()
                continue
            depth += {"{": 1, "}": -1}.get(c, 0)
            self.advance()

    def skip_parens(self, depth):  # arithmetic, after (( or $((
        while self.i < len(self.s) and depth:
            c = self.peek()
            if c == "$":
                self.skip_dollar()
                continue
            depth += {"(": 1, ")": -1}.get(c, 0)
            self.advance()

    def take_code(self, closer):
        """Code up to the `)` that closes it, lexed on its own."""
        inner = Lexer(self.s, self.line, self.nested)
        inner.i = self.i
        inner.run(closer=closer)
        self.nested(inner.tokens)
        self.line, self.i = inner.line, inner.i
        self.advance()  # the closer

    def take_backticks(self):  # after the opening `
        start, line = self.i, self.line
        while self.i < len(self.s) and self.peek() != "`":
            self.advance(2 if self.peek() == "\\" else 1)
        inner = Lexer(self.s[start:self.i].replace("\\`", "`"), line, self.nested)
        inner.run()
        self.nested(inner.tokens)
        self.advance()

    # -- tokens --
    def word(self, in_test):
        """A word from here; in [[ ]], | ( ) < > & are characters of words."""
        start, line = self.i, self.line
        while self.i < len(self.s):
            c = self.peek()
            if c in " \t\n":
                break
            if c in "<>" and self.peek(1) == "(" and not in_test:
                self.advance(2)
                self.take_code(")")
                continue
            if c in "|&;()<>" and not in_test:
                # an extended glob: @(a|b) and the like
                if c == "(" and self.i > start and self.s[self.i - 1] in "@!+*?":
                    self.advance()
                    self.skip_glob()
                    continue
                break
            if c == ";" and in_test:
                break
            self.skip_piece()
        return Token("w", self.s[start:self.i], line, start, self.i)

    def skip_piece(self):
        """Past one character, or past the quoted or expanded piece it starts."""
        c = self.peek()
        if c == "\\":
            self.advance(2)
        elif c == "'":
            self.advance()
            self.skip_single()
        elif c == '"':
            self.advance()
            self.skip_double()
        elif c == "`":
            self.advance()
            self.take_backticks()
        elif c == "$":
            self.skip_dollar()
        else:
            self.advance()

    def skip_glob(self):
        depth = 1
        while self.i < len(self.s) and depth:
            depth += {"(": 1, ")": -1}.get(self.peek(), 0)
            self.advance()

    def heredoc_bodies(self):
        """After a newline: the bodies of the here-documents opened on its line."""
        for strip_tabs, delimiter in self.heredocs:
            while self.i < len(self.s):
                end = self.s.find("\n", self.i)
                end = len(self.s) if end < 0 else end
                text = self.s[self.i:end]
                self.advance(end - self.i + 1)
                if (text.lstrip("\t") if strip_tabs else text) == delimiter:
                    break
        self.heredocs = []

    def run(self, closer=None):
        """Lexes until the end, or until an unmatched `closer`."""
        self.depth = 0  # of ( )
        self.test = False  # inside [[ ]]
        self.case = []  # a stack: "head", "pattern", "body"
        self.expect_command = True
        while self.i < len(self.s):
            if self.skip_blank():
                continue
            in_pattern = bool(self.case) and self.case[-1] == "pattern"
            if closer and self.peek() == closer and not (self.depth or self.test or in_pattern):
                return
            if in_pattern:
                self.case_pattern(self.case)
                self.expect_command = True
            elif not self.operator():
                self.after_word(self.word(self.test))

    def skip_blank(self):
        """Past a blank, a continued line or a comment; a newline is emitted."""
        c = self.peek()
        if c in " \t" or (c == "\\" and self.peek(1) == "\n"):
            self.advance(1 if c != "\\" else 2)
        elif c == "#" and (self.i == 0 or self.s[self.i - 1] in " \t\n;&|()"):
            while self.i < len(self.s) and self.peek() != "\n":
                self.advance()
        elif c == "\n":
            self.emit("op", "\n", self.i, self.i + 1)
            self.advance()
            self.heredoc_bodies()
            self.expect_command = True
        else:
            return False
        return True

    def operator(self):
        """Emits the operator that starts here, if one does (not in [[ ]])."""
        op = None if self.test else next(
            (o for o in self.OPERATORS if self.s.startswith(o, self.i)), None)
        if op in (None, "<(", ">("):
            return False  # a process substitution starts a word
        if op == "((" and self.expect_command:
            self.advance(2)
            self.skip_parens(2)
            self.emit("w", "((arithmetic))", self.i, self.i)
            self.expect_command = False
            return True
        op = "(" if op == "((" else op
        start = self.i
        self.advance(len(op))
        self.depth += {"(": 1, ")": -1}.get(op, 0)
        if op in (";;", ";&", ";;&") and self.case:
            self.case[-1] = "pattern"
        self.emit("op", op, start, self.i)
        if op in ("<<", "<<-"):
            self.heredoc_delimiter(op == "<<-")
        self.expect_command = op not in REDIRECTIONS
        return True

    def after_word(self, tok):
        """Keeps track of [[ ]] and case, and of whether a command starts next."""
        self.tokens.append(tok)
        first = self.expect_command
        if self.test:
            self.test = tok.text != "]]"
        elif first and tok.text == "[[":
            self.test = True
        elif first and tok.text == "case":
            self.case.append("head")
        elif self.case and self.case[-1] == "head" and tok.text == "in":
            self.case[-1] = "pattern"
        elif first and tok.text == "esac" and self.case:
            self.case.pop()
        self.expect_command = first and (tok.text in RESERVED_STARTS or ASSIGNMENT.fullmatch(tok.text)
                                         is not None)

    def case_pattern(self, case):
        """One pattern list of a case, `a | b)`, or the esac that ends it."""
        while self.i < len(self.s) and (self.peek() in " \t\n" or self.peek() == "#"):
            if self.peek() == "#":
                while self.i < len(self.s) and self.peek() != "\n":
                    self.advance()
            self.advance()
        if re.match(r"esac\b", self.s[self.i:]):
            self.advance(4)
            case.pop()
            return
        if self.peek() == "(":
            self.advance()
        while self.i < len(self.s) and self.peek() != ")":
            self.skip_piece()
        self.advance()
        case[-1] = "body"
        self.emit("op", ";", self.i, self.i)

    def heredoc_delimiter(self, strip_tabs):
        while self.peek() in " \t":
            self.advance()
        tok = self.word(False)
        self.tokens.append(tok)
        self.heredocs.append((strip_tabs, re.sub(r"[\"'\\]", "", tok.text)))

    def emit(self, kind, text, start, end):
        self.tokens.append(Token(kind, text, self.line, start, end))



def unquote(word):
    """The word as the command sees it, for the literal parts that matter here."""
    out, i = [], 0
    while i < len(word):
        c = word[i]
        if c == "\\" and i + 1 < len(word):
            out.append(word[i + 1])
            i += 2
        elif c in "'\"":
            end = word.find(c, i + 1)
            end = len(word) if end < 0 else end
            out.append(word[i + 1:end])
            i = end + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def reader_words(tokens, k):
    """The words of the simple command that starts at tokens[k], without its
    redirections and assignments; None for a compound command."""
    words = []
    while k < len(tokens) and tokens[k].kind == "op" and tokens[k].text == "\n":
        k += 1
    while k < len(tokens):
        t = tokens[k]
        if t.kind == "op":
            if t.text in REDIRECTIONS:
                if words and re.fullmatch(r"[0-9]+", words[-1].text) and words[-1].end == t.start:
                    words.pop()
                k += 2
                continue
            break
        words.append(t)
        k += 1
    texts = [w.text for w in words]
    while texts and re.match(r"[A-Za-z_][A-Za-z_0-9]*=", texts[0]):
        texts.pop(0)
    if not texts or texts[0] in RESERVED_STARTS or texts[0] == "((arithmetic))":
        return None
    return [unquote(t) for t in texts], words[0].line


def unwrap(words):
    """The command that env, timeout and the like run."""
    while words and words[0] in WRAPPERS:
        name, words = words[0], words[1:]
        while words and (words[0].startswith("-") or re.match(r"[A-Za-z_]\w*=", words[0])):
            takes_value = name == "timeout" and words[0] in ("-s", "--signal", "-k", "--kill-after")
            takes_value = takes_value or (name == "env" and words[0] in ("-u", "--unset", "-C"))
            words = words[2:] if takes_value else words[1:]
        if name == "timeout" and words:
            words = words[1:]  # the duration
    return words


def grep_stops(args):
    i = 0
    while i < len(args):
        a = args[i]
        if a == "--":
            return None
        if a.startswith("--"):
            name = a.split("=", 1)[0]
            if name in GREP_EARLY_LONG:
                return f"grep {name}"
            i += 2 if name in GREP_ARG_LONG and "=" not in a else 1
            continue
        if a.startswith("-") and len(a) > 1:
            for j, letter in enumerate(a[1:]):
                if letter in "qlLm":
                    return f"grep -{letter}"
                if letter in GREP_ARG_SHORT:
                    i += 1 if j + 2 < len(a) else 2
                    break
            else:
                i += 1
            continue
        i += 1
    return None


def head_stops(args):
    for i, a in enumerate(args):
        count = None
        if a in ("-n", "-c", "--lines", "--bytes") and i + 1 < len(args):
            count = args[i + 1]
        elif re.match(r"-[nc].", a):
            count = a[2:]
        elif re.match(r"--(lines|bytes)=", a):
            count = a.split("=", 1)[1]
        if count is not None and count.startswith("-"):
            return None  # all but the last N: reads to the end
    return "head"


def sed_scripts(args):
    scripts, i, expressions = [], 0, False
    plain = []
    while i < len(args):
        a = args[i]
        if a in ("-e", "--expression") and i + 1 < len(args):
            scripts.append(args[i + 1])
            expressions = True
            i += 2
        elif a.startswith("--expression="):
            scripts.append(a.split("=", 1)[1])
            expressions = True
            i += 1
        elif re.match(r"-[a-zA-Z]*e", a) and not a.startswith("--"):
            rest = a[a.index("e") + 1:]
            if rest:
                scripts.append(rest)
                i += 1
            elif i + 1 < len(args):
                scripts.append(args[i + 1])
                i += 2
            else:
                i += 1
            expressions = True
        elif a in ("-f", "--file", "-l", "--line-length"):
            i += 2
        elif a.startswith("-") and len(a) > 1:
            i += 1
        else:
            plain.append(a)
            i += 1
    if not expressions and plain:
        scripts.append(plain[0])
    return scripts


def sed_stops(args):
    for script in sed_scripts(args):
        bare = re.sub(r"([sy])([^\\\n])((?:\\.|(?!\2).)*)\2((?:\\.|(?!\2).)*)\2[a-zA-Z0-9]*",
                      "\\1", script)
        bare = re.sub(r"/(?:\\.|[^/\\])*/|\\(.)(?:\\.|(?!\1).)*\1", "", bare)
        if re.search(r"(?:^|[;{}\s0-9$,!])[qQ][0-9]*\s*(?:$|[;}\n])", bare):
            return "sed with a q command"
    return None


def awk_program(args):
    i = 0
    while i < len(args):
        a = args[i]
        if a in ("-F", "-v", "-f") or (a.startswith("-") and len(a) == 2 and a[1] in "Fvf"):
            if a == "-f":
                return None  # the program is in a file
            i += 2
        elif a.startswith("-") and len(a) > 1:
            i += 1
        else:
            return a
    return None


def awk_stops(args):
    program = awk_program(args)
    if program is None:
        return None
    bare = re.sub(r'"(?:\\.|[^"\\])*"|#[^\n]*', '""', program)
    rules = strip_blocks(bare, "END")
    if re.search(r"\bexit\b", rules):
        return "awk with an exit before the end of its input"
    if not strip_blocks(rules, "BEGIN").strip():
        return "awk with BEGIN rules alone, which reads no input"
    return None


def strip_blocks(program, pattern):
    """The program less each `PATTERN { ... }` rule."""
    out, i = [], 0
    for m in re.finditer(rf"\b{pattern}\s*{{", program):
        if m.start() < i:
            continue
        out.append(program[i:m.start()])
        depth, j = 1, m.end()
        while j < len(program) and depth:
            depth += {"{": 1, "}": -1}.get(program[j], 0)
            j += 1
        i = j
    out.append(program[i:])
    return "".join(out)


def why_it_stops(words):
    """Why the reader may exit before its writer ends; None when it reads all."""
    words = unwrap(words)
    if not words:
        return None
    name, args = os.path.basename(words[0]), words[1:]
    if name in GREP:
        return grep_stops(args)
    if name == "head":
        return head_stops(args)
    if name == "sed":
        return sed_stops(args)
    if name in ("awk", "mawk", "gawk"):
        return awk_stops(args)
    if name in ("read", "cmp"):
        return name
    if name in READS_NOTHING:
        return f"{name}, which reads nothing"
    return None


def offences(text):
    """(line, reason) for each pipe into an early reader in the code."""
    found = []

    def check(tokens):
        for k, t in enumerate(tokens):
            if t.kind == "op" and t.text in ("|", "|&"):
                reader = reader_words(tokens, k + 1)
                if reader:
                    reason = why_it_stops(reader[0])
                    if reason:
                        found.append((reader[1], reason))

    lexer = Lexer(text, 1, check)
    lexer.run()
    check(lexer.tokens)
    return sorted(set(found))


def is_shell(path, text):
    first = text.split("\n", 1)[0]
    return path.endswith(".sh") or re.match(r"#!.*\b(ba)?sh\b", first) is not None


def sets_pipefail(text):
    return re.search(r"^[^#\n]*\bset\s+[^#\n;]*-[a-zA-Z]*o\s+pipefail\b", text, re.M) is not None


def sourced_names(text):
    """The file names (without folders) that the text sources."""
    return {m.group(1) for m in re.finditer(r"^\s*(?:source|\.)\s+.*?([^/\s\"']+)[\"']?\s*$",
                                            text, re.M)}


def shell_files(places):
    for place in places:
        if os.path.isfile(place):
            yield place
            continue
        for root, dirs, files in os.walk(place):
            dirs[:] = sorted(d for d in dirs if d not in ("__pycache__", ".git"))
            for name in sorted(files):
                yield os.path.join(root, name)


def under_pipefail(places):
    """The shell files of PLACES that run under pipefail, with their text."""
    scripts = {}
    for path in shell_files(places):
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except (UnicodeDecodeError, OSError):
            continue
        if is_shell(path, text):
            scripts[path] = text
    setting = {os.path.basename(p) for p, t in scripts.items() if sets_pipefail(t)}
    return {p: t for p, t in scripts.items()
            if sets_pipefail(t) or sourced_names(t) & setting or not t.startswith("#!")}


def main(places):
    scripts = under_pipefail(places)
    found = 0
    for path, text in sorted(scripts.items()):
        lines = text.split("\n")
        for line, reason in offences(text):
            found += 1
            print(f"{path}:{line}: a pipe into {reason} under pipefail: the writer may die of "
                  f"SIGPIPE and fail the pipeline by chance; read the output once, then match it:\n"
                  f"    {lines[line - 1].strip()}")
    if found:
        print(f"FAIL: {found} pipes into a reader that may exit before its writer")
        return 1
    print(f"OK: {len(scripts)} scripts under pipefail, none pipes into a reader that may exit early")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
