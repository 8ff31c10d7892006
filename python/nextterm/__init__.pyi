# Typed interface of nextterm: continue sequence puzzles with every engine.
from collections.abc import Iterable, KeysView, Sequence
from decimal import Decimal
from fractions import Fraction
from typing import Any, ClassVar, Literal, TypeAlias

Term: TypeAlias = int | Fraction | Decimal | str | None  # None: a missing term
# A term as it comes back: a number when it reads as one and is written as Python writes it.
AnswerTerm: TypeAlias = int | Fraction | Decimal | str
Terms: TypeAlias = str | Iterable[Term]
Verdict: TypeAlias = Literal["sure", "likely", "guess", "none"]
Status: TypeAlias = Literal["rule", "no-rule", "refused", "gave-up", "error"]

__version__: str
VERDICTS: tuple[str, ...]

class _Record:
    _answers: ClassVar[tuple[str, ...]]
    def __init__(self, fields: dict[str, Any]) -> None: ...
    def __getattr__(self, name: str) -> Any: ...
    def __getitem__(self, key: str) -> Any: ...
    def __contains__(self, key: object) -> bool: ...
    def keys(self) -> KeysView[str]: ...
    def as_dict(self) -> dict[str, Any]: ...

class Best(_Record):
    engine: str
    answer: list[AnswerTerm]
    words: str

class EngineAnswer(_Record):
    name: str
    status: Status
    answer: list[AnswerTerm]
    rule: str | None
    explanation: str
    via: str | None
    cost: float | None
    spare: int
    rank: int
    seconds: float
    flags: list[str]
    tree: dict[str, Any]

class Agreement(_Record):
    answer: list[AnswerTerm]
    engines: list[str]

class Solution(_Record):
    terms: list[AnswerTerm]
    count: int
    best: Best | None
    verdict: Verdict
    engines: list[EngineAnswer]
    agreement: list[Agreement]
    @classmethod
    def from_json(cls, value: str | bytes | dict[str, Any]) -> Solution: ...
    def engine(self, name: str) -> EngineAnswer: ...

class Filling(_Record):
    terms: list[AnswerTerm]
    gaps: list[int]
    values: list[AnswerTerm]
    verdict: Verdict
    engine: str | None
    words: str | None
    next: list[AnswerTerm]
    filled: Solution | None

class OddOneOut(_Record):
    terms: list[AnswerTerm]
    position: int | None
    was: str | None
    wanted: str | None
    verdict: Verdict
    message: str
    words: str | None

def engine_names() -> list[str]: ...
def solve(
    terms: Terms,
    count: int | None = None,
    engines: str | Sequence[str] | None = None,
    time_limit: float | None = None,
    before: bool = False,
) -> Solution | Filling: ...
def odd_one_out(terms: Terms, engines: str | Sequence[str] | None = None) -> OddOneOut: ...
def judge(
    tasks: Iterable[tuple[Terms, Terms | None] | tuple[Terms, Terms | None, int]],
    jobs: int | None = None,
    engines: str | Sequence[str] | None = None,
) -> list[dict[str, Any]]: ...
def read_task(text: str | bytes) -> tuple[list[str], list[str], int]: ...
