"""Continue sequence puzzles with every engine of nextterm, from Python.

    >>> import nextterm
    >>> s = nextterm.solve([2, 4, 6, 8], count=2)
    >>> s.best.answer, s.verdict
    ([10, 12], 'guess')

solve() gives the same fields as ``nextterm --json``, as attributes; judge() solves many
puzzles on all cores and gives one flat row per puzzle, ready for ``pandas.DataFrame(rows)``.

Terms go in as ints, fractions.Fraction, decimal.Decimal or str. A str is split at blanks and
commas as on the command line ("2, 4, 6" is three terms). Answers come back as numbers when
every term of the answer reads as one and Python writes that number back as the same text:
int for "12" and "-3", Fraction for "3/4", Decimal for "12.5"; otherwise (letters, "007",
"6/8", ".5") the answer's terms stay str, exactly as the engine wrote them.
"""

from decimal import Decimal
from fractions import Fraction
import json as _json
import math as _math

from . import _nextterm

__version__ = _nextterm.__version__

__all__ = [
    "Agreement",
    "Best",
    "EngineAnswer",
    "Filling",
    "OddOneOut",
    "Solution",
    "VERDICTS",
    "engine_names",
    "judge",
    "odd_one_out",
    "read_task",
    "solve",
]

#: The verdict words, surest first: "sure" and "likely" are claims, "guess" is shown but not
#: claimed, "none" means no engine found a rule.
VERDICTS = ("sure", "likely", "guess", "none")

_MOST = 1 << 62  # counts beyond this are out of range anyway; kept so they reach the check


def engine_names():
    """The built-in engines' names, in the order they are asked and break ties."""
    return _nextterm.engine_names()


# ---------------------------------------------------------------------------------------------
# Terms in, answers out.


def _term_text(term):
    if term is None:  # a missing term
        return "?"
    if isinstance(term, bool):  # an int to Python, never a term
        raise TypeError("a term must be an int, Fraction, Decimal or str, not bool")
    if isinstance(term, int):
        return str(term)
    if isinstance(term, Fraction):
        return str(term.numerator) if term.denominator == 1 else str(term)
    if isinstance(term, Decimal):
        if not term.is_finite():
            raise ValueError("a term must be a finite number, not %s" % term)
        return format(term, "f")
    if isinstance(term, str):
        return term
    raise TypeError(
        "a term must be an int, Fraction, Decimal or str, not %s" % type(term).__name__
    )


def _terms_text(terms):
    """The terms as the program reads them: split at blanks and commas, as on the command line."""
    if isinstance(terms, (str, bytes)):
        pieces = [terms.decode() if isinstance(terms, bytes) else terms]
    else:
        pieces = [_term_text(t) for t in terms]
    return _nextterm.split_terms(" ".join(pieces))


def _count(count, name="count"):
    if isinstance(count, bool) or not isinstance(count, int):
        raise TypeError("%s must be an int, not %s" % (name, type(count).__name__))
    return max(-_MOST, min(_MOST, count))


def _number(text):
    """The term as int, Fraction or Decimal when that number is written as this same text."""
    try:
        if "/" in text:
            value = Fraction(text)
        elif "." in text:
            value = Decimal(text)
        else:
            value = int(text)
    except (ValueError, ArithmeticError):
        return None
    return value if str(value) == text else None


def _answer(terms):
    """A list of terms as numbers when every one reads as a number, else as it is."""
    if not isinstance(terms, list):
        return terms
    numbers = [_number(t) if isinstance(t, str) else None for t in terms]
    if terms and all(n is not None for n in numbers):
        return numbers
    return list(terms)


def _plain(value):
    if isinstance(value, _Record):
        return value.as_dict()
    if isinstance(value, list):
        return [_plain(v) for v in value]
    return value


# ---------------------------------------------------------------------------------------------
# The result objects: a --json object's fields as attributes.


class _Record:
    """The fields of one --json object as read-only attributes (and items). Fields that a later
    nextterm writes appear here too; as_dict() gives them all as plain data."""

    __slots__ = ("_fields",)
    _answers = ("answer",)  # fields that hold terms, turned into numbers where they are

    def __init__(self, fields):
        fields = dict(fields)
        for key in self._answers:
            if key in fields:
                fields[key] = _answer(fields[key])
        object.__setattr__(self, "_fields", fields)

    def __getattr__(self, name):
        if name.startswith("__") or name == "_fields":
            raise AttributeError(name)
        try:
            return self._fields[name]
        except KeyError:
            raise AttributeError(
                "%s has no field %r" % (type(self).__name__, name)
            ) from None

    def __setattr__(self, name, value):
        raise AttributeError("%s is read-only" % type(self).__name__)

    def __getitem__(self, key):
        return self._fields[key]

    def __contains__(self, key):
        return key in self._fields

    def __dir__(self):
        return sorted(set(object.__dir__(self)) | set(self._fields))

    def __eq__(self, other):
        return type(self) is type(other) and self._fields == other._fields

    __hash__ = None

    def __reduce__(self):
        return (_rebuild, (type(self), self.as_dict()))

    def __repr__(self):
        shown = ", ".join(
            "%s=%r" % (k, v) for k, v in self._fields.items() if k not in ("tree", "flags")
        )
        return "%s(%s)" % (type(self).__name__, shown)

    def keys(self):
        return self._fields.keys()

    def as_dict(self):
        """Every field as plain data (dicts, lists, numbers, str), answers as numbers."""
        return {k: _plain(v) for k, v in self._fields.items()}


def _rebuild(cls, fields):
    return cls.from_json(fields) if cls is Solution else cls(fields)


class Best(_Record):
    """The best answer: engine, answer and words (the rule in words)."""

    __slots__ = ()


class EngineAnswer(_Record):
    """One engine's answer: name, status ("rule", "no-rule", "refused", "gave-up", "error"),
    answer, rule (the engine's own text, or None), explanation, via, cost (bits, or None),
    spare, rank, seconds, flags and, for rules that parse, tree (a dict)."""

    __slots__ = ()


class Agreement(_Record):
    """An answer and the engines that gave it."""

    __slots__ = ()


class Solution(_Record):
    """What nextterm makes of one puzzle: terms, count, best (a Best, or None when no engine
    found a rule), verdict (one of VERDICTS), engines (an EngineAnswer each, in the engines'
    order) and agreement (every distinct answer, the most shared first)."""

    __slots__ = ()
    _answers = ("terms", "expected")

    def __init__(self, fields):
        fields = dict(fields)
        if isinstance(fields.get("best"), dict):
            fields["best"] = Best(fields["best"])
        if isinstance(fields.get("engines"), list):
            fields["engines"] = [EngineAnswer(e) for e in fields["engines"]]
        if isinstance(fields.get("agreement"), list):
            fields["agreement"] = [Agreement(a) for a in fields["agreement"]]
        _Record.__init__(self, fields)

    @classmethod
    def from_json(cls, value):
        """A Solution from a ``nextterm --json`` object or one ``judge --json`` line, given as
        text or as the dict json.loads makes of it."""
        if isinstance(value, (str, bytes)):
            value = _json.loads(value)
        if not isinstance(value, dict):
            raise TypeError("a --json object must be a dict or its text")
        return cls(value)

    def engine(self, name):
        """The answer of the engine of that name (any letter case); KeyError if it was not asked."""
        for e in self._fields.get("engines", ()):
            if e.name.lower() == name.lower():
                return e
        raise KeyError(name)


class Filling(_Record):
    """The missing terms of a sequence: terms (as given, "?" at the gaps), gaps (positions
    counted from 1), values (what fills them, numbers where they read as numbers; empty when
    nothing fits), verdict, engine and words (the rule of the filled sequence), next (the terms
    after the end, as many as asked) and filled (the filled sequence's Solution, or None)."""

    __slots__ = ()
    _answers = ("terms", "values", "next")

    def __init__(self, fields):
        fields = dict(fields)
        if isinstance(fields.get("filled"), dict):
            fields["filled"] = Solution(fields["filled"])
        _Record.__init__(self, fields)


class OddOneOut(_Record):
    """The term that breaks the rule: position (from 1, or None), was, wanted, verdict, message
    and words."""

    __slots__ = ()
    _answers = ("terms",)


# ---------------------------------------------------------------------------------------------
# Solving and judging.


def _engine_list(engines):
    if engines is None:
        return None
    if isinstance(engines, str):
        return engines
    names = list(engines)
    if not all(isinstance(n, str) for n in names):
        raise TypeError("engines must be names (str)")
    if not names:
        raise ValueError("no engine named")
    return ",".join(names)


def _time_limit(time_limit):
    if time_limit is None:
        return
    if isinstance(time_limit, bool) or not isinstance(time_limit, (int, float)):
        raise TypeError("time_limit must be a number of seconds or None")
    if _math.isnan(time_limit) or time_limit <= 0:
        raise ValueError("time_limit must be a positive number of seconds")


def solve(terms, count=None, engines=None, time_limit=None, before=False):
    """Asks every engine (or those named) to continue the terms by count terms.

    terms: ints, Fractions, Decimals or str, or one str of terms ("2, 4, 6"). None or "?" marks
    a missing term: then the result is a Filling of the gaps (count further terms are still
    continued past the end: none unless count is given).
    count: how many terms to continue (1 unless given).
    before: the count terms before the first instead, in the sequence's order; a Solution as
    for the terms after.
    engines: None for all, else names as a list or a comma-separated str (any letter case).
    time_limit: seconds, accepted but not applied yet: every engine stops at its own bounds
    on work today.
    The GIL is released while the engines work, so threads can solve side by side.
    Raises ValueError with nextterm's console message for bad terms, count or engine names.
    """
    _time_limit(time_limit)
    text = _terms_text(terms)
    if any(t in ("?", "_") for t in text):
        if before:
            raise ValueError("a term marked missing (? or None) goes with neither before nor "
                             "odd_one_out")
        return Filling(_nextterm.ask("missing", text, 0 if count is None else _count(count),
                                     _engine_list(engines)))
    count = 1 if count is None else count
    if before:
        return Solution(_nextterm.ask("before", text, _count(count), _engine_list(engines)))
    fields = _nextterm.solve(text, _count(count), _engine_list(engines))
    return Solution(fields)


def odd_one_out(terms, engines=None):
    """The term that breaks the simplest confident rule: an OddOneOut with position (counted
    from 1, None when no single change gives a confident rule), was, wanted, verdict, message
    and words (the rule of the corrected sequence)."""
    return OddOneOut(_nextterm.ask("odd", _terms_text(terms), 1, _engine_list(engines)))


def _task(task, index):
    try:
        parts = tuple(task)
    except TypeError:
        raise TypeError("task %d: a task is (terms, expected) or (terms, expected, count)" % index)
    if len(parts) not in (2, 3):
        raise TypeError("task %d: a task is (terms, expected) or (terms, expected, count)" % index)
    terms = _terms_text(parts[0])
    expected = [] if parts[1] is None else _terms_text(parts[1])
    if len(parts) == 3:
        count = _count(parts[2], "task %d: count" % index)
    else:
        count = max(1, len(expected))
    return terms, count, expected


# Top-level --json fields that a row shows its own way; every other one it shows as it is.
_SHOWN_APART = ("terms", "count", "expected", "verdict", "best", "engines", "agreement", "file",
                "evidence")
# The best answer's evidence, one column each, None where there is no best answer.
_EVIDENCE = ("spare", "kinds", "agreeing", "bitsPerTerm", "plainBitsPerTerm", "flags")


def _row(line):
    """One flat row of a judge --json line: only str, numbers, bools, None and lists."""
    expected = line.get("expected") or []
    best = line.get("best")
    row = {
        "terms": _answer(line["terms"]),
        "count": line["count"],
        "expected": _answer(expected),
        "verdict": line.get("verdict"),
        "best_engine": best["engine"] if best else None,
        "best_answer": _answer(best["answer"]) if best else None,
        "best_words": best.get("words") if best else None,
        "best_ok": False,
        "any_ok": False,
    }
    evidence = line.get("evidence") or {}
    for key in _EVIDENCE:
        row["evidence_" + key] = evidence.get(key)
    for key, value in line.items():
        if key not in _SHOWN_APART:
            row[key] = value
    for e in line["engines"]:
        # Right: a rule whose answer is the expected one, term for term, as nextterm judge says.
        ok = bool(expected) and e["status"] == "rule" and e["answer"] == expected
        name = e["name"]
        for key, value in e.items():
            if key not in ("name", "tree"):  # the tree is a nested dict: solve() gives it
                row[name + "_" + key] = _answer(value) if key == "answer" else value
        row[name + "_ok"] = ok
        row["any_ok"] = row["any_ok"] or ok
        if best and name == best["engine"]:
            row["best_ok"] = ok
    row["seconds"] = sum(e["seconds"] for e in line["engines"])
    return row


def judge(tasks, jobs=None, engines=None):
    """Solves many puzzles on several threads and says which engines got them right.

    tasks: an iterable of (terms, expected) pairs, or (terms, expected, count) as read_task()
    gives them; terms and expected as for solve(). count defaults to len(expected) (1 when
    expected is empty or None, and then nothing is right or wrong).
    jobs: threads (None for one per core). The GIL is released while solving; Ctrl+C
    (KeyboardInterrupt) stops the judge once the tasks in hand are solved.
    Returns one dict per task, in order, with the same keys every time: terms, count,
    expected, verdict, best_engine, best_answer, best_words, best_ok, any_ok, then for each
    engine every --json field but its name and tree (<name>_status, _answer, _rule,
    _explanation, _via, _cost, _spare, _rank, _seconds, _flags) and <name>_ok, and seconds
    (all engines' time). pandas.DataFrame(rows) takes them as they are.
    Raises ValueError naming the task ("task 3: no terms given") before solving any.
    """
    if jobs is None:
        jobs = 0
    elif isinstance(jobs, bool) or not isinstance(jobs, int):
        raise TypeError("jobs must be an int or None")
    elif jobs < 1:
        raise ValueError("jobs must be at least 1")
    prepared = [_task(t, i) for i, t in enumerate(tasks)]
    names = _engine_list(engines)
    lines = _nextterm.judge(prepared, names, min(jobs, 1024))
    return [_row(line) for line in lines]


def read_task(text):
    """Reads the text (str or bytes) of a task file ("N M", N terms, then the expected terms) as
    (terms, expected, count), the form judge() takes; terms and expected are str as written.
    Raises ValueError with nextterm's message for a malformed file."""
    terms, count, expected = _nextterm.read_task(text)
    return terms, expected, count
