"""nextterm.solve: terms of every kind in, the --json fields out with answers as numbers where
they are numbers, errors as the console words them, and threads solving side by side."""

from decimal import Decimal
from fractions import Fraction
import json
import pickle
import subprocess
import threading

import pytest

import nextterm

# (terms as given, count, the terms as the program reads them, the best answer)
PUZZLES = [
    ([2, 4, 6, 8], 2, ["2", "4", "6", "8"], [10, 12]),
    ([3, -1, -5], 2, ["3", "-1", "-5"], [-9, -13]),
    ([1, 1, 2, 3, 5, 8], 2, ["1", "1", "2", "3", "5", "8"], [13, 21]),
    ("1, 4, 9, 16", 2, ["1", "4", "9", "16"], [25, 36]),
    (["A", "C", "E"], 2, ["A", "C", "E"], ["G", "I"]),
    ("ab ac ad", 1, ["ab", "ac", "ad"], ["ae"]),
    (["x1", "x2", "x3"], 1, ["x1", "x2", "x3"], ["x4"]),
    ([Fraction(1, 2), Fraction(1, 4), "1/8"], 2, ["1/2", "1/4", "1/8"],
     [Fraction(1, 16), Fraction(1, 32)]),
    ([Fraction(1, 2), Fraction(2, 3), Fraction(3, 4)], 1, ["1/2", "2/3", "3/4"],
     [Fraction(4, 5)]),
    # A whole value in a series of decimals is written as an integer.
    ([Decimal("0.5"), Decimal("1.0"), Decimal("1.5")], 1, ["0.5", "1.0", "1.5"], [2]),
    # Mixed kinds, and strings split as on the command line.
    ([1, "2, 3", Fraction(4), Decimal("5")], 1, ["1", "2", "3", "4", "5"], [6]),
]


def without_seconds(value):
    """A --json value without the timings, which differ from run to run."""
    if isinstance(value, dict):
        return {k: without_seconds(v) for k, v in value.items() if k != "seconds"}
    if isinstance(value, list):
        return [without_seconds(v) for v in value]
    return value


@pytest.mark.parametrize("terms,count,read,best", PUZZLES)
def test_solves_numbers_letters_and_fractions(terms, count, read, best):
    s = nextterm.solve(terms, count=count)
    assert [str(t) for t in s.terms] == read
    assert s.count == count
    assert s.best is not None
    assert s.best.answer == best
    assert [type(t) for t in s.best.answer] == [type(t) for t in best]
    assert s.verdict in ("sure", "likely", "guess")
    assert s.engine(s.best.engine).answer == best
    assert [e.name for e in s.engines] == nextterm.engine_names()


@pytest.mark.parametrize("terms,count,read,best", PUZZLES)
def test_fields_are_those_of_the_json_output(program, terms, count, read, best):
    out = subprocess.run(
        [program, "--json", "-n", str(count), *read], capture_output=True, text=True, check=True
    ).stdout
    ours = nextterm.solve(terms, count=count)
    assert without_seconds(ours.as_dict()) == without_seconds(
        nextterm.Solution.from_json(out).as_dict()
    )
    # Every engine's field reaches Python, timings too.
    assert list(ours.engines[0].keys()) == list(json.loads(out)["engines"][0].keys())
    assert all(e.seconds >= 0 for e in ours.engines)


def test_verdict_is_one_of_the_four_words_and_none_has_no_best():
    assert nextterm.VERDICTS == ("sure", "likely", "guess", "none")
    nothing = nextterm.solve(["x", "q", "zz", "k"])
    assert nothing.verdict == "none"
    assert nothing.best is None
    assert all(e.status != "rule" for e in nothing.engines)
    found = nextterm.solve([2, 4, 6])
    assert found.verdict in ("sure", "likely", "guess")
    assert found.best.engine == found.engines[[e.rank for e in found.engines].index(1)].name


@pytest.mark.parametrize(
    "written,read",
    [
        (["12", "-3", "0"], [12, -3, 0]),
        (["3/4", "-1/2"], [Fraction(3, 4), Fraction(-1, 2)]),
        (["12.5", "-0.25", "1.50"], [Decimal("12.5"), Decimal("-0.25"), Decimal("1.50")]),
        (["1", "3/2", "2.5"], [1, Fraction(3, 2), Decimal("2.5")]),
        # Numbers Python would write otherwise stay text, as do mixed answers.
        (["007", "8"], ["007", "8"]),
        (["6/8"], ["6/8"]),
        ([".5"], [".5"]),
        (["-0"], ["-0"]),
        (["+5"], ["+5"]),
        (["1e3"], ["1e3"]),
        (["1_000"], ["1_000"]),
        (["A", "1"], ["A", "1"]),
        (["", "2"], ["", "2"]),
        ([], []),
    ],
)
def test_answers_are_numbers_only_when_written_as_python_writes_them(written, read):
    s = nextterm.Solution.from_json(
        {
            "terms": written,
            "best": {"engine": "e", "answer": written, "words": ""},
            "engines": [{"name": "e", "answer": written}],
            "agreement": [{"answer": written, "engines": ["e"]}],
        }
    )
    for answer in (s.terms, s.best.answer, s.engines[0].answer, s.agreement[0].answer):
        assert answer == read
        assert [type(t) for t in answer] == [type(t) for t in read]
        assert [str(t) for t in answer] == written


# (arguments to solve, the same puzzle on the command line or None, exception, message)
ERRORS = [
    (([],), [","], ValueError, "no terms given"),
    (("  ,, ",), [","], ValueError, "no terms given"),
    # The console words a count out of range as an option of its own (-n).
    (([1, 2], 0), None, ValueError, "wanted count 0 is outside 1 to 100000"),
    (([1, 2], 100001), None, ValueError, "wanted count 100001 is outside 1 to 100000"),
    ((list(range(10001)),), [str(i) for i in range(10001)], ValueError,
     "too many terms: 10001, at most 10000"),
    (([1, 2], 1, "ravlo,nosuch"), ["--engine", "ravlo,nosuch", "1", "2"], ValueError,
     'unknown engine "nosuch" (known: %s)' % ", ".join(nextterm.engine_names())),
    (([1, 2], 1, []), None, ValueError, "no engine named"),
    (([1, 2], 1, None, -1), None, ValueError, "time_limit must be a positive number of seconds"),
    (([1, 2.5],), None, TypeError, "a term must be an int, Fraction, Decimal or str, not float"),
    (([True, 2],), None, TypeError, "a term must be an int, Fraction, Decimal or str, not bool"),
    (([1, None],), None, ValueError, "at least three known terms are needed"),  # None: missing
    (([Decimal("NaN")],), None, ValueError, "a term must be a finite number, not NaN"),
    (([1, 2], "2"), None, TypeError, "count must be an int, not str"),
]


@pytest.mark.parametrize("args,console,error,message", ERRORS)
def test_bad_input_raises_with_the_consoles_words(program, args, console, error, message):
    with pytest.raises(error) as raised:
        nextterm.solve(*args)
    assert str(raised.value) == message
    if console is not None:
        run = subprocess.run([program, *console], capture_output=True, text=True)
        assert run.returncode == 2
        assert run.stderr == "nextterm: %s\n" % message


def test_engines_are_chosen_by_name_in_any_case_and_kept_in_order():
    s = nextterm.solve([1, 2, 3], engines=["STEPS", "ravlo"])
    assert [e.name for e in s.engines] == ["ravlo", "steps"]
    assert [e.name for e in nextterm.solve([1, 2, 3], engines="formula").engines] == ["formula"]
    with pytest.raises(KeyError):
        s.engine("sepra")


def test_time_limit_is_accepted():
    assert nextterm.solve([1, 2, 3], time_limit=0.5).best.answer == [4]


def test_a_solution_is_read_only_and_survives_pickling():
    s = nextterm.solve(["a", "c", "e"], count=2)
    with pytest.raises(AttributeError):
        s.verdict = "sure"
    with pytest.raises(AttributeError):
        s.no_such_field
    again = pickle.loads(pickle.dumps(s))
    assert again == s
    assert again.best.answer == ["g", "i"]


def test_threads_solve_side_by_side_as_one_thread_does():
    puzzles = [(p[0], p[1]) for p in PUZZLES] * 3
    alone = [without_seconds(nextterm.solve(t, count=c).as_dict()) for t, c in puzzles]
    results = [[None] * len(puzzles) for _ in range(6)]
    errors = []

    def work(k):
        try:
            # Each thread walks the puzzles from its own starting point.
            for i in range(len(puzzles)):
                j = (i + 5 * k) % len(puzzles)
                results[k][j] = without_seconds(nextterm.solve(*puzzles[j]).as_dict())
        except Exception as error:  # reported below, with the thread's number
            errors.append((k, error))

    threads = [threading.Thread(target=work, args=(k,)) for k in range(6)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert errors == []
    for k in range(6):
        assert results[k] == alone


def test_the_version_is_the_programs(program):
    out = subprocess.run([program, "--version"], capture_output=True, text=True).stdout
    assert out == "nextterm %s\n" % nextterm.__version__
