// The compiled module gives the same object as the native `nextterm --json` for the same
// input: a table of puzzles of every kind, the bundled example tasks, and generated ones; and
// asked one engine at a time, the page's way, each step is that answer over the engines so far.
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { before, test } from "node:test";

import { ROOT, WEB_DIR, nativeJson, withoutTimes } from "./common.mjs";

let solve;
let ask;
let begin;
let step;

before(async () => {
  const create = createRequire(import.meta.url)(path.join(WEB_DIR, "nextterm.js"));
  // The wasm is handed over directly: this module's loader fetches by URL, which Node's fetch
  // does not take for a file path.
  const module = await create({ wasmBinary: fs.readFileSync(path.join(WEB_DIR, "nextterm.wasm")) });
  solve = module.cwrap("nextterm_solve_json", "string", ["string", "number"]);
  ask = module.cwrap("nextterm_ask_json", "string", ["string", "number", "number"]);
  const beginText = module.cwrap("nextterm_begin_json", "string", ["string", "number", "number", "number"]);
  const stepText = module.cwrap("nextterm_step_json", "string", ["number", "number"]);
  begin = (terms, count, question = 0, seconds = 0) => JSON.parse(beginText(terms, count, question, seconds));
  step = (index, secondsLeft = 0) => JSON.parse(stepText(index, secondsLeft));
});

function assertSameAsNative(termsText, count) {
  const native = nativeJson(termsText, count);
  const text = solve(termsText, count);
  const web = JSON.parse(text);
  if (native === null) {
    assert.ok(web.error, `native refuses ${JSON.stringify(termsText)}; the module must say why`);
    return;
  }
  assert.deepEqual(withoutTimes(web), withoutTimes(native), `terms ${JSON.stringify(termsText)} n=${count}`);
}

test("puzzles of every kind answer as the native front end does", () => {
  const cases = [
    ["2, 4, 6, 8", 2],              // numbers, commas
    ["2 4 6 8", 3],                 // numbers, blanks
    ["1\n1\n2\n3\n5", 2],           // one per line; engines disagree
    ["1 4 9 16", 2],                // squares
    ["-3 -1 1 3", 2],               // negative numbers
    ["1,5 2 2,5 3", 2],             // decimal commas read by Orvine's number rules
    ["0,25 0,5 1 2", 2],
    ["A B C D", 2],                 // capitals
    ["a ab abc", 2],                // lower case, answered through capitals
    ["A1 B2 C3", 2],                // mixed letters and digits
    ["a1 b2 c3", 2],
    ["1 a 2 b", 2],
    ["ABCDEFGHIJKLMNOPQRSTUVWXYZ ZYX", 1],    // a term over sepra's length limit
    ["1 2 3 4 5 6 7 8 9", 2],       // over Orvine's ten given and wanted terms
    ["7 1 9 3 3 8", 1],             // unlikely to follow any rule
    ["5", 3],                       // a single term
    ["2 4 6", 60],                  // many wanted terms
    ["x\u00e9y x\u00e9yy", 1],      // bytes beyond ASCII
  ];
  for (const [terms, count] of cases) assertSameAsNative(terms, count);
});

test("bundled example tasks answer as the native front end does", () => {
  const folder = path.join(ROOT, "examples/patterns");
  const files = fs.readdirSync(folder).filter((f) => f.endsWith(".luk")).sort();
  assert.ok(files.length > 0, "no example tasks found");
  for (const file of files) {
    const lines = fs.readFileSync(path.join(folder, file), "latin1").split(/\r?\n/);
    const [given, wanted] = lines[0].trim().split(/ +/).map(Number);
    assertSameAsNative(lines.slice(1, 1 + given).join("\n"), wanted);
  }
});

// Generated puzzles: progressions, letter runs and mixed terms from a fixed seed.
function* generated(count) {
  let seed = 12345;
  const next = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (let i = 0; i < count; i++) {
    const length = 3 + next(5);
    const start = next(40) - 10;
    const step = next(9) - 3;
    const ratio = 2 + next(2);
    const terms = [];
    for (let k = 0; k < length; k++) {
      switch (i % 5) {
        case 0: terms.push(String(start + k * step)); break;
        case 1: terms.push(String((start % 5 + 6) * ratio ** k)); break;
        case 2: terms.push(letters[(next(3) + k * 2) % 26]); break;
        case 3: terms.push(letters[(k + start + 26) % 26] + String(start + 10 + k * step)); break;
        default: terms.push(letters.slice(0, 1 + (k % 4)).toLowerCase() + String(k)); break;
      }
    }
    yield [terms.join(", "), 1 + next(3)];
  }
}

test("generated puzzles answer as the native front end does", () => {
  for (const [terms, count] of generated(150)) assertSameAsNative(terms, count);
});

// Asks every engine in the order begin gives; returns each step's object.
function allSteps(terms, count, secondsLeft = () => 0) {
  const first = begin(terms, count);
  assert.ok(Array.isArray(first.steps), `${terms}: ${JSON.stringify(first)}`);
  return { first, steps: first.order.map((i) => ({ index: i, json: step(i, secondsLeft(i)) })) };
}

test("engine by engine: each step ranks the engines asked so far, the last is the whole answer", () => {
  const cases = [["2 4 6 8", 2], ["1 1 2 3 5", 2], ["a ab abc", 2], ["A1 B2 C3", 1], ["7 1 9 3 3 8", 1],
                 ["1 2 3 4 5 6 7 8 9", 2]];
  for (const [terms, count] of cases) {
    const whole = JSON.parse(solve(terms, count));
    const { first, steps } = allSteps(terms, count);
    assert.deepEqual(first.steps, whole.engines.map((e) => e.name), terms);
    assert.deepEqual([...first.order].sort(), whole.engines.map((e, i) => i), `${terms}: every engine once`);
    const asked = [];
    for (const { index, json } of steps) {
      asked.push(index);
      const inOrder = [...asked].sort((a, b) => a - b).map((i) => first.steps[i]);
      assert.deepEqual(json.engines.map((e) => e.name), inOrder, `${terms}: the engines asked so far`);
      assert.deepEqual(json.engines.map((e) => e.rank).sort((a, b) => a - b),
                       inOrder.map((e, i) => i + 1), `${terms}: ranked among themselves`);
      // Each engine's own answer is already what the whole solve gives.
      const mine = json.engines.find((e) => e.name === first.steps[index]);
      const final = whole.engines.find((e) => e.name === first.steps[index]);
      assert.deepEqual([mine.status, mine.answer], [final.status, final.answer], `${terms}: ${mine.name}`);
      if (json.best) assert.ok(inOrder.includes(json.best.engine), `${terms}: best from an engine not asked`);
    }
    assert.deepEqual(withoutTimes(steps[steps.length - 1].json), withoutTimes(whole), terms);
  }
});

test("the searching engine is asked last, so that the quick answers come first", () => {
  const first = begin("2 4 6 8", 1);
  assert.equal(first.steps[first.order[first.order.length - 1]], "ravlo");
});

test("begin answers bad input and the other questions whole, as the questions do", () => {
  for (const [terms, count, question] of [["", 1, 0], ["1 2 3", 0, 0], ["1 2 3", 100001, 0],
    ["2, 6, ?, 54, 162", 1, 0], ["12 17 22 27", 1, 1], ["3 7 15 31 64 127", 1, 2], ["1 ? 3", 1, 0],
    ["1 2 ? 4 5", 1, 2]]) {
    const first = begin(terms, count, question, 0);
    assert.equal(first.steps, undefined, `${terms}: answered in steps`);
    assert.deepEqual(withoutTimes(first), withoutTimes(JSON.parse(ask(terms, count, question))),
                     `${JSON.stringify(terms)} n=${count} q=${question}`);
  }
  // A step needs a puzzle begun in steps, and an engine that is there.
  assert.match(step(0).error, /begin/);
  assert.ok(Array.isArray(begin("1 2 3", 1).steps));
  assert.match(step(99).error, /no engine 99/);
  assert.match(step(-1).error, /no engine -1/);
});

test("an engine whose time has passed gives up, and is never the best", () => {
  // Only the engine that wins the whole solve has time; every other is out of it.
  const terms = "2 4 6 8";
  const whole = JSON.parse(solve(terms, 1));
  const winner = whole.best.engine;
  const names = begin(terms, 1).steps;
  const { steps } = allSteps(terms, 1, (i) => (names[i] === winner ? 0 : -1));
  const last = steps[steps.length - 1].json;
  for (const e of last.engines) {
    if (e.name === winner) continue;
    assert.equal(e.status, "gave-up", e.name);
    assert.match(e.explanation, /time limit/);
    assert.deepEqual(e.answer, []);
  }
  assert.deepEqual(last.best, whole.best);

  // Out of time from the start: no engine answers, and no best.
  const none = allSteps(terms, 1, () => -1).steps.pop().json;
  assert.ok(none.engines.every((e) => e.status === "gave-up"));
  assert.equal(none.best, null);
  assert.equal(none.verdict, "none");
});

test("the questions keep to their time limit", () => {
  // With the time already passed no engine is asked, so nothing is filled or found wrong.
  const gaps = begin("2, 6, ?, 54, 162", 1, 0, -1);
  assert.equal(gaps.mode, "missing");
  assert.ok(gaps.filled.engines.every((e) => e.status === "gave-up"), "an engine had time");
  const odd = begin("3 7 15 31 64 127", 1, 2, -1);
  assert.equal(odd.position, null);
  // With time enough they are answered as without a limit.
  assert.deepEqual(withoutTimes(begin("3 7 15 31 64 127", 1, 2, 60)),
                   withoutTimes(JSON.parse(ask("3 7 15 31 64 127", 1, 2))));
});
