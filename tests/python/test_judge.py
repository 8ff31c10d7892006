"""nextterm.judge: many puzzles on several threads, one flat row each, the same answers and
marks as `nextterm judge --json`; and nextterm.read_task, the task file reader it is fed from."""

from fractions import Fraction
import json
import subprocess

import pytest

import nextterm


def judged_by_program(program, folder):
    out = subprocess.run(
        [program, "judge", "--json", "--no-progress", "--jobs", "2", str(folder)],
        capture_output=True,
        text=True,
        check=True,
    ).stdout
    return [json.loads(line) for line in out.splitlines()]


@pytest.mark.parametrize("jobs", [1, 3])
def test_judging_the_examples_gives_what_the_program_gives(program, examples, jobs):
    lines = judged_by_program(program, examples)
    assert lines
    tasks = [nextterm.read_task(open(line["file"], "rb").read()) for line in lines]
    rows = nextterm.judge(tasks, jobs=jobs)
    assert len(rows) == len(lines)
    names = nextterm.engine_names()
    for line, row in zip(lines, rows):
        want = nextterm.Solution.from_json(line)  # the same reading of terms into numbers
        assert row["terms"] == want.terms, line["file"]
        assert row["count"] == want.count
        assert row["expected"] == want.expected
        assert row["verdict"] == want.verdict
        best = want.best
        assert (row["best_engine"], row["best_answer"], row["best_words"]) == (
            (best.engine, best.answer, best.words) if best else (None, None, None)
        ), line["file"]
        right = {}
        for e in want.engines:
            got = {f: row[e.name + "_" + f] for f in
                   ("status", "answer", "rule", "explanation", "cost", "spare")}
            assert got == {f: e[f] for f in got}, (line["file"], e.name)
            # Right as the judge counts it: a rule with the expected answer, text for text.
            raw = line["engines"][names.index(e.name)]
            right[e.name] = bool(line["expected"]) and raw["status"] == "rule" and (
                raw["answer"] == line["expected"])
            assert row[e.name + "_ok"] == right[e.name], (line["file"], e.name)
        assert row["any_ok"] == any(right.values())
        assert row["best_ok"] == (best is not None and right[best.engine])
    # The examples are puzzles the engines are made for: they are not all missed.
    assert any(row["best_ok"] for row in rows)


def test_rows_are_flat_and_alike_so_a_table_takes_them():
    rows = nextterm.judge(
        [([1, 2, 3], [4]), ("A C E", "G I"), ([Fraction(1, 2), Fraction(1, 3)], None),
         (["x", "q", "zz", "k"], ["m"])],
        jobs=2,
    )
    keys = list(rows[0])
    assert keys[:9] == ["terms", "count", "expected", "verdict", "best_engine", "best_answer",
                        "best_words", "best_ok", "any_ok"]
    for name in nextterm.engine_names():
        assert name + "_status" in keys and name + "_ok" in keys
    for row in rows:
        assert list(row) == keys
        assert all(isinstance(v, (str, int, float, bool, list, type(None))) for v in row.values())
    assert [(r["best_answer"], r["best_ok"], r["count"]) for r in rows] == [
        ([4], True, 1),
        (["G", "I"], True, 2),
        (rows[2]["best_answer"], False, 1),  # nothing expected: never right
        (None, False, 1),
    ]
    assert rows[2]["expected"] == [] and rows[3]["verdict"] == "none"
    pandas = pytest.importorskip("pandas")
    table = pandas.DataFrame(rows)
    assert list(table.columns) == keys and len(table) == 4


def test_a_wrong_expected_answer_is_marked_wrong_and_a_count_may_be_given():
    [wrong, longer] = nextterm.judge([([1, 2, 3], [5]), ([1, 2, 3], [4], 3)])
    assert wrong["best_answer"] == [4] and not wrong["best_ok"] and not wrong["any_ok"]
    # Asked for three terms, only the first expected: the answers differ from the expected.
    assert longer["best_answer"] == [4, 5, 6] and not longer["best_ok"]


@pytest.mark.parametrize(
    "call,error,message",
    [
        (lambda: nextterm.judge([([1, 2], [3]), ([], [1])]), ValueError, "task 1: no terms given"),
        (lambda: nextterm.judge([([1, 2], [3], 0)]), ValueError,
         "task 0: wanted count 0 is outside 1 to 100000"),
        (lambda: nextterm.judge([([1, 2],)]), TypeError,
         "task 0: a task is (terms, expected) or (terms, expected, count)"),
        (lambda: nextterm.judge([5]), TypeError,
         "task 0: a task is (terms, expected) or (terms, expected, count)"),
        (lambda: nextterm.judge([([1], [2])], jobs=0), ValueError, "jobs must be at least 1"),
        (lambda: nextterm.judge([([1], [2])], engines="x"), ValueError,
         'unknown engine "x" (known: %s)' % ", ".join(nextterm.engine_names())),
        (lambda: nextterm.read_task("3\n1\n2\n3\n"), ValueError,
         "malformed header: the first line must hold two counts, N and M"),
        (lambda: nextterm.read_task("3 1\n1\n2\n"), ValueError,
         "the header promises 3 terms but the file holds 2"),
    ],
)
def test_bad_tasks_raise_before_any_is_solved(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert str(raised.value) == message


def test_nothing_to_judge_gives_no_rows():
    assert nextterm.judge([]) == []
    assert nextterm.judge(iter([])) == []


def test_read_task_reads_terms_expected_and_count_from_text_or_bytes():
    assert nextterm.read_task("3 2\n1\n2\n3\n4 5\n") == (["1", "2", "3"], ["4", "5"], 2)
    assert nextterm.read_task(b"2 3\r\nab\r\nac\r\n") == (["ab", "ac"], [], 3)
