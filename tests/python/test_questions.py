"""The questions beyond the next term from Python: the terms before, the missing ones (None or
"?"), and the wrong one, with the console's answers and verdicts."""

import json
import subprocess

import pytest

import nextterm

CLAIMED = ("sure", "likely")


@pytest.mark.parametrize(
    "terms, count, before",
    [
        ([12, 17, 22, 27], 1, [7]),
        ([6, 12, 24, 48, 96], 1, ["3"]),
        (["D", "F", "H", "J", "L"], 1, ["B"]),
    ],
)
def test_terms_before_the_first(terms, count, before):
    got = nextterm.solve(terms, count=count, before=True)
    assert got.mode == "before"
    answer = [str(t) for t in got.best.answer]
    assert answer == [str(t) for t in before]


def test_a_fraction_before_integers_is_not_claimed():
    assert nextterm.solve([6, 12, 24, 48, 96], count=2, before=True).verdict not in CLAIMED


@pytest.mark.parametrize(
    "terms, values",
    [
        ([2, 6, None, 54, 162], [18]),
        ("2 6 ? 54 162", [18]),
        ([1, 4, None, 16, 25, None], [9, 36]),
        (["A", "C", None, "G", "I"], ["E"]),
    ],
)
def test_missing_terms(terms, values):
    got = nextterm.solve(terms)
    assert isinstance(got, nextterm.Filling)
    assert got.values == values
    assert got.verdict in CLAIMED
    assert got.next == []


def test_missing_terms_still_continue_past_the_end():
    got = nextterm.solve([2, 6, None, 54, 162], count=2)
    assert got.values == [18]
    assert got.next == [486, 1458]


def test_the_wrong_term_and_when_none_is():
    got = nextterm.odd_one_out([3, 7, 15, 31, 64, 127])
    assert (got.position, got.was, got.wanted) == (5, "64", "63")
    assert got.verdict in CLAIMED
    none = nextterm.odd_one_out([7, 3, 9, 1, 4, 8])
    assert none.position is None
    assert none.verdict not in CLAIMED


def test_answers_equal_the_consoles(program):
    for args, call in [
        (["--before", "-n", "2", "12", "17", "22"], lambda: nextterm.solve("12 17 22", 2, before=True)),
        (["2", "6", "?", "54", "162"], lambda: nextterm.solve("2 6 ? 54 162")),
        (["--odd-one-out", "3", "7", "15", "31", "64", "127"],
         lambda: nextterm.odd_one_out("3 7 15 31 64 127")),
    ]:
        run = subprocess.run([program, "--json", "--time-limit", "0"] + args, capture_output=True,
                             text=True)
        console = json.loads(run.stdout)
        mine = call().as_dict()
        for key in ("mode", "verdict", "values", "position", "wanted"):
            if key in console:
                got = mine.get(key)
                got = [str(v) for v in got] if isinstance(got, list) else got
                assert got == console[key], key


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: nextterm.solve([1, None, 3], before=True), "goes with neither"),
        (lambda: nextterm.solve([1, None, None, 4]), "three known terms"),
        (lambda: nextterm.odd_one_out([1, None, 3, 4, 5]), "goes with neither"),
    ],
)
def test_errors(call, message):
    with pytest.raises(ValueError, match=message):
        call()
