// The compiled module gives the same object as the native `nextterm --json` for the same
// input: a table of puzzles of every kind, the bundled example tasks, and generated ones.
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { before, test } from "node:test";

import { ROOT, WEB_DIR, nativeJson, withoutTimes } from "./common.mjs";

let solve;

before(async () => {
  const create = createRequire(import.meta.url)(path.join(WEB_DIR, "nextterm.js"));
  // The wasm is handed over directly: this module's loader fetches by URL, which Node's fetch
  // does not take for a file path.
  const module = await create({ wasmBinary: fs.readFileSync(path.join(WEB_DIR, "nextterm.wasm")) });
  solve = module.cwrap("nextterm_solve_json", "string", ["string", "number"]);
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
