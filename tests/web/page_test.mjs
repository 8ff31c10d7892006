// The served page in headless Chromium: answers read from the DOM match the native
// `nextterm --json`, the verdict and the rule in words stand under the best answer, number
// sequences are plotted, examples and copying work, each solver is one line until opened,
// typing and the keyboard drive it, each engine's answer shows as it comes with the time so
// far, Stop ends a search and keeps what came, the time limit holds, errors are in words, it
// fits a phone's width, and it asks for nothing outside its own folder.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { Browser, serve } from "./browser.mjs";
import { ARTEFACTS, NEXTTERM, WEB_DIR, nativeJson } from "./common.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
let server;
let browser;

before(async () => {
  server = await serve(WEB_DIR, {
    "/slow/worker.js": path.join(HERE, "fixtures/hanging-worker.js"),
    "/broken/worker.js": path.join(HERE, "fixtures/crashing-worker.js"),
  }, ["/slow/", "/broken/"]);
  browser = await Browser.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// The pages below that are compared with the native front end ask for no time limit (&t=0),
// as nativeJson does: on a loaded machine a limit could stop an engine on one side only.

// What a reader sees: the status line, the best answer and every engine's card.
const READ_PAGE = `(() => {
  const $ = (s) => document.querySelector(s);
  const best = $("#best");
  return {
    state: $("#status").dataset.state,
    status: $("#status").textContent.trim(),
    best: best.hidden ? null : ($("#best-answer .wanted")?.textContent ?? null),
    verdict: best.hidden ? null : ($("#verdict .verdict-badge")?.dataset.verdict ?? null),
    words: best.hidden ? null : $("#best-words").textContent,
    agreement: best.hidden ? null : $("#agreement").textContent,
    engines: $("#engines-section").hidden ? [] : [...document.querySelectorAll(".engine")].map((c) => ({
      name: c.dataset.engine,
      status: c.dataset.status,
      answer: c.querySelector(".answer").textContent,
      explanation: c.querySelector(".explanation")?.textContent ?? "",
    })),
    search: location.search,
    focused: document.activeElement?.id ?? "",
    overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
  };
})()`;

const SETTLED = `["done", "norule", "error", "empty", "stopped"].includes(
  document.querySelector("#status").dataset.state)`;

// How the page writes an answer: its terms joined, an empty term named, and one wording for
// an answer without any term.
function answerText(answer) {
  return answer.some((t) => t !== "") ? answer.map((t) => (t === "" ? "(empty)" : t)).join(", ")
    : "no answer";
}

// What the page must show for what the native front end answers.
function expectedView(native) {
  return {
    best: native.best ? answerText(native.best.answer) : null,
    engines: native.engines.map((e) => ({
      name: e.name,
      status: e.status,
      answer: answerText(e.answer),
      explanation: e.explanation || "",
    })),
  };
}

function assertOnlyOwnRequests(page) {
  const foreign = page.urls.filter((u) => !u.startsWith(server.origin + "/") && !u.startsWith("data:"));
  assert.deepEqual(foreign, [], "the page asked for something outside its own folder");
  assert.deepEqual(page.errors, [], "script errors on the page");
}

test("answers from the address match the native front end", async () => {
  const page = await browser.newPage();
  await page.viewport(1000, 900);
  const puzzles = [
    { terms: "2,4,6,8", n: 2, shot: null },          // numbers
    { terms: "a,ab,abc", n: 2, shot: null },         // letters
    { terms: "A1,B2,C3", n: 2, shot: "page-desktop.png" },  // mixed
    { terms: "q,7,zz,k1", n: 1, shot: null, noRule: true },
    { terms: "1,2,3,4,5,6,7,8,9", n: 2, shot: null },  // over Orvine's limits
  ];
  for (const p of puzzles) {
    const native = nativeJson(p.terms, p.n);
    if (p.noRule) assert.equal(native.best, null, `${p.terms} no longer lacks a rule: pick another`);
    await page.goto(`${server.origin}/?terms=${p.terms}&n=${p.n}&t=0`);
    await page.waitFor(SETTLED);
    const view = await page.eval(READ_PAGE);
    const want = expectedView(native);
    assert.equal(view.best, want.best, p.terms);
    assert.deepEqual(view.engines, want.engines, p.terms);
    assert.equal(view.state, native.best ? "done" : "norule", p.terms);
    assert.equal(view.search, `?terms=${p.terms}&n=${p.n}&t=0`, "the address keeps the puzzle");
    if (p.shot) await page.screenshot(path.join(ARTEFACTS, p.shot));
  }
  assertOnlyOwnRequests(page);
});

test("an engine over its limits is shown refused, with its reason", async (t) => {
  // Ten given terms: past Orvine's ten in all whatever is wanted, even the one more term it is
  // asked for when it cannot give all that were.
  const terms = "1,2,3,4,5,6,7,8,9,10";
  const native = nativeJson(terms, 2);
  if (!native.engines.some((e) => e.name === "Orvine")) {
    t.skip("this build's front end has no Orvine engine");
    return;
  }
  const page = await browser.newPage();
  const refused = native.engines.filter((e) => e.status === "refused");
  assert.deepEqual(refused.map((e) => e.name), ["Orvine"], "the fixture puzzle is over Orvine's limits");
  await page.goto(`${server.origin}/?terms=${terms}&n=2&t=0`);
  await page.waitFor(SETTLED);
  const view = await page.eval(READ_PAGE);
  for (const e of refused) {
    const card = view.engines.find((c) => c.name === e.name);
    assert.equal(card.status, "refused");
    assert.ok(card.explanation.length > 0, `${e.name} refuses without saying why`);
  }
  assertOnlyOwnRequests(page);
});

test("typing and the keyboard alone solve and share the puzzle", async () => {
  const page = await browser.newPage();
  await page.goto(`${server.origin}/`);
  await page.waitFor(`document.querySelector("#status").dataset.state === "empty"`);
  let view = await page.eval(READ_PAGE);
  assert.equal(view.focused, "terms", "the terms box has the focus at start");
  assert.match(view.status, /Type at least one term/);

  await page.type("1 2 3");
  await page.waitFor(`location.search === "?terms=1%202%203&n=1" && ${SETTLED}`);
  view = await page.eval(READ_PAGE);
  assert.equal(view.best, expectedView(nativeJson("1 2 3", 1)).best);
  assert.equal(view.search, "?terms=1%202%203&n=1");

  await page.key("Tab");
  assert.equal(await page.eval("document.activeElement.id"), "count");
  await page.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "ArrowUp", code: "ArrowUp", windowsVirtualKeyCode: 38 });
  await page.send("Input.dispatchKeyEvent", { type: "keyUp", key: "ArrowUp", code: "ArrowUp", windowsVirtualKeyCode: 38 });
  await page.waitFor(`location.search.endsWith("&n=2") && ${SETTLED}`);
  view = await page.eval(READ_PAGE);
  assert.equal(view.best, expectedView(nativeJson("1 2 3", 2)).best);

  await page.key("Tab");
  assert.equal(await page.eval("document.activeElement.id"), "solve");
  await page.eval(`document.querySelector("#status").dataset.state = "idle"`);  // to see it settle again
  await page.key("Enter");
  await page.waitFor(SETTLED);
  assert.equal((await page.eval(READ_PAGE)).best, expectedView(nativeJson("1 2 3", 2)).best);

  const link = await page.eval(`document.querySelector("#share").getAttribute("href")`);
  assert.equal(link, "?terms=1%202%203&n=2");
  assertOnlyOwnRequests(page);
});

test("input errors are shown in words", async () => {
  const page = await browser.newPage();
  const cases = [
    ["?terms=&n=1", /Type at least one term/],
    ["?terms=1,2,3&n=0", /whole number from 1 to 100/],
    ["?terms=1,2,3&n=many", /whole number from 1 to 100/],
    ["?terms=1,2,3&n=1&t=soon", /time limit must be a number of seconds from 0 \(no limit\) to 3600/],
    ["?terms=1,2,3&n=1&t=-1", /time limit must be/],
    ["?terms=1,2,3&n=1&t=3601", /time limit must be/],
    ["?terms=1,2,3&n=101", /whole number from 1 to 100/],
  ];
  for (const [query, words] of cases) {
    await page.goto(`${server.origin}/${query}`);
    await page.waitFor(SETTLED);
    const view = await page.eval(READ_PAGE);
    assert.match(view.status, words, query);
    assert.deepEqual(view.engines, [], query);
  }
  // Solve pressed with a count out of range still answers in words.
  await page.eval(`document.querySelector("#status").dataset.state = "idle";
    document.querySelector("#solve").click()`);
  await page.waitFor(SETTLED);
  assert.match((await page.eval(READ_PAGE)).status, /whole number from 1 to 100/);

  // A paste of more terms than the solvers take: the front end's own reason, not a crash.
  const paste = "1 ".repeat(20000);
  await page.eval(`document.querySelector("#status").dataset.state = "idle";
    document.querySelector("#count").value = "1";
    document.querySelector("#terms").value = ${JSON.stringify(paste)};
    document.querySelector("#solve").click()`);
  await page.waitFor(SETTLED);
  const view = await page.eval(READ_PAGE);
  assert.equal(view.state, "error");
  assert.match(view.status, /too long|too many/, "the solvers' own reason");
  assertOnlyOwnRequests(page);
});

test("Stop ends a search that does not finish and starts a fresh solver", async () => {
  const page = await browser.newPage();
  const before = server.requests.filter((p) => p === "/slow/worker.js").length;
  await page.goto(`${server.origin}/slow/?terms=1,2,3&n=1`);
  await page.waitFor(`document.querySelector("#status").textContent.includes("Working")`);
  let view = await page.eval(READ_PAGE);
  assert.match(view.status, /Working/);
  assert.equal(await page.eval(`document.querySelector("#stop").disabled`), false);

  // Keyboard only: from the terms box to Stop.
  assert.equal(view.focused, "terms");
  await page.key("Tab");
  await page.key("Tab");
  await page.key("Tab");
  assert.equal(await page.eval("document.activeElement.id"), "stop");
  await page.key("Enter");
  await page.waitFor(`document.querySelector("#status").dataset.state === "stopped"`);
  view = await page.eval(READ_PAGE);
  assert.match(view.status, /Stopped/);
  assert.equal(await page.eval(`document.querySelector("#stop").disabled`), true);
  const started = () => server.requests.filter((p) => p === "/slow/worker.js").length - before;
  for (let i = 0; i < 100 && started() < 2; i++) await new Promise((r) => setTimeout(r, 50));
  assert.equal(started(), 2, "the stuck worker is replaced by a fresh one");
  assertOnlyOwnRequests(page);
});

test("a solver that fails is reported in words and replaced", async () => {
  const page = await browser.newPage();
  const before = server.requests.filter((p) => p === "/broken/worker.js").length;
  await page.goto(`${server.origin}/broken/?terms=1,2,3&n=1`);
  await page.waitFor(SETTLED);
  const view = await page.eval(READ_PAGE);
  assert.equal(view.state, "error");
  assert.match(view.status, /stopped with an error.*module aborted/);
  assert.deepEqual(view.engines, []);
  const started = () => server.requests.filter((p) => p === "/broken/worker.js").length - before;
  for (let i = 0; i < 100 && started() < 2; i++) await new Promise((r) => setTimeout(r, 50));
  assert.equal(started(), 2, "a fresh solver replaces the failed one");
  // The failure is the page's to report, not an unhandled error of its own.
  assert.deepEqual(page.errors, []);
});

test("a phone-sized screen shows the answers without sideways scrolling", async () => {
  const page = await browser.newPage();
  await page.viewport(375, 740);
  const terms = "A1,B2,C3";
  await page.goto(`${server.origin}/?terms=${terms}&n=2&t=0`);
  await page.waitFor(SETTLED);
  const view = await page.eval(READ_PAGE);
  assert.equal(view.best, expectedView(nativeJson(terms, 2)).best);
  assert.ok(view.overflow <= 0, `the page is ${view.overflow}px wider than the screen`);
  await page.screenshot(path.join(ARTEFACTS, "page-phone.png"));
  assertOnlyOwnRequests(page);
});

// Where the parts of the best answer stand on the screen, and what a reader sees without
// opening anything.
const LAYOUT = `(() => {
  const rect = (s) => {
    const node = document.querySelector(s);
    if (!node || node.closest("[hidden]")) return null;
    const r = node.getBoundingClientRect();
    return { top: r.top + scrollY, bottom: r.bottom + scrollY, height: r.height };
  };
  return {
    answer: rect("#best-answer"),
    verdict: rect("#verdict"),
    words: rect("#best-words"),
    firstCard: rect(".engine"),
    screen: innerHeight,
    lines: [...document.querySelectorAll(".engine")].map((c) => ({
      open: c.open,
      height: c.querySelector("summary").getBoundingClientRect().height,
      details: c.querySelector(".engine-details").checkVisibility(),
    })),
    seen: document.body.innerText,
  };
})()`;

test("the verdict and the rule in words stand right under the best answer", async () => {
  const page = await browser.newPage();
  for (const [width, height, name] of [[1000, 900, "desktop"], [375, 740, "phone"]]) {
    await page.viewport(width, height);
    for (const [terms, n] of [["A1,B4,C9,D16", 2], ["2,4,6,8", 2]]) {
      const native = nativeJson(terms, n);
      assert.ok(native.best && native.best.words, `${terms} has no best answer in words: pick another`);
      await page.goto(`${server.origin}/?terms=${terms}&n=${n}&t=0`);
      await page.waitFor(SETTLED);
      const view = await page.eval(READ_PAGE);
      assert.equal(view.best, answerText(native.best.answer), terms);
      assert.equal(view.verdict, native.verdict, terms);
      assert.equal(view.words, native.best.words, terms);
      const at = await page.eval(LAYOUT);
      assert.ok(at.answer.bottom <= at.verdict.top + 1 && at.verdict.bottom <= at.words.top + 1,
                `${name} ${terms}: answer, verdict, words are not in that order`);
      assert.ok(at.words.bottom < at.firstCard.top, `${name} ${terms}: the words are below a card`);
      assert.ok(at.words.bottom <= at.screen, `${name} ${terms}: the rule is off the first screen`);
      assert.ok(view.overflow <= 0, `${name} ${terms}: ${view.overflow}px wider than the screen`);
      if (terms.startsWith("2")) await page.screenshot(path.join(ARTEFACTS, `numbers-${name}.png`));
      else await page.screenshot(path.join(ARTEFACTS, `mixed-${name}.png`));
    }
  }
  assertOnlyOwnRequests(page);
});

// Counts the plot's pixels near each series' colour.
const PLOT_PIXELS = `(() => {
  const near = (d, i, [r, g, b]) => Math.abs(d[i] - r) < 40 && Math.abs(d[i + 1] - g) < 40 &&
    Math.abs(d[i + 2] - b) < 40 && d[i + 3] > 200;
  let given = 0, continued = 0;
  for (const canvas of document.querySelectorAll("#plot canvas")) {
    const d = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < d.length; i += 4) {
      if (near(d, i, [11, 92, 173])) given++;
      if (near(d, i, [217, 72, 15])) continued++;
    }
  }
  const box = document.querySelector("#plot-box");
  return { hidden: box.hidden, kind: box.dataset.kind, given: box.dataset.given,
           continued: box.dataset.continued, title: document.querySelector("#plot-title").textContent,
           canvases: document.querySelectorAll("#plot canvas").length, givenPixels: given,
           continuedPixels: continued };
})()`;

test("a number sequence is plotted, the continuation in its own colour", async () => {
  const page = await browser.newPage();
  await page.viewport(1000, 900);
  const cases = [
    { terms: "1,4,9,16,25", n: 3, kind: "numbers" },
    { terms: "3,9,27,81", n: 2, kind: "numbers" },   // wide range: drawn all the same
    { terms: "A1,B2,C3", n: 2, kind: null },          // mixed terms: no plot
  ];
  for (const c of cases) {
    const native = nativeJson(c.terms, c.n);
    await page.goto(`${server.origin}/?terms=${c.terms}&n=${c.n}&t=0`);
    await page.waitFor(SETTLED);
    const plot = await page.eval(PLOT_PIXELS);
    if (!c.kind) {
      assert.equal(plot.hidden, true, `${c.terms} is plotted`);
      continue;
    }
    assert.equal(plot.hidden, false, `${c.terms} is not plotted`);
    assert.equal(plot.kind, c.kind);
    assert.equal(plot.given, String(c.terms.split(",").length));
    assert.equal(plot.continued, String(c.n));
    assert.equal(plot.title, native.best.words, "the plot is titled with the rule's words");
    assert.ok(plot.canvases >= 1);
    assert.ok(plot.givenPixels > 30, `${c.terms}: ${plot.givenPixels} pixels of the given terms`);
    assert.ok(plot.continuedPixels > 30, `${c.terms}: ${plot.continuedPixels} pixels of the continuation`);
  }
  assertOnlyOwnRequests(page);
});

test("letters that the rule reads by alphabet position are plotted by position", async () => {
  const terms = "A,C,E,G";
  assert.ok(nativeJson(terms, 2).best, `${terms} has no best answer: pick another`);
  const page = await browser.newPage();
  await page.viewport(1000, 900);
  await page.goto(`${server.origin}/?terms=${terms}&n=2&t=0`);
  await page.waitFor(SETTLED);
  const plot = await page.eval(PLOT_PIXELS);
  assert.equal(plot.hidden, false);
  assert.equal(plot.kind, "letters");
  assert.ok(plot.continuedPixels > 30);
  await page.screenshot(path.join(ARTEFACTS, "letters-desktop.png"));
});

test("an example on the empty page solves its puzzle and keeps it in the address", async () => {
  const page = await browser.newPage();
  await page.viewport(1000, 900);
  await page.goto(`${server.origin}/`);
  await page.waitFor(`document.querySelector("#status").dataset.state === "empty"`);
  await page.screenshot(path.join(ARTEFACTS, "empty-desktop.png"));
  const links = await page.eval(`[...document.querySelectorAll("#examples a")].map((a) =>
    ({ href: a.getAttribute("href"), text: a.textContent, kind: a.closest("div").querySelector("h3").textContent }))`);
  assert.deepEqual([...new Set(links.map((l) => l.kind))], ["Numbers", "Letters", "Letters and digits"]);
  for (const link of links) {
    const params = new URLSearchParams(link.href.slice(1));
    assert.match(link.href, /^\?terms=[^&]+&n=\d+$/, "a link to the page's own address");
    assert.equal(params.get("terms").split(",").join(", "), link.text);
    const native = nativeJson(params.get("terms"), Number(params.get("n")));
    assert.ok(native.best, `the example ${link.text} has no answer`);
  }
  await page.click(`#examples a[href="?terms=3,9,27,81&n=2"]`);
  await page.waitFor(`location.search === "?terms=3,9,27,81&n=2" && ${SETTLED}`);
  const view = await page.eval(READ_PAGE);
  assert.equal(view.best, expectedView(nativeJson("3,9,27,81", 2)).best);
  assert.equal(await page.eval(`document.querySelector("#terms").value`), "3,9,27,81");
  assert.equal(await page.eval(`document.querySelector("#examples").hidden`), true);
  assertOnlyOwnRequests(page);
});

test("the copy button puts the answer on the clipboard", async () => {
  const page = await browser.newPage();
  await browser.send("Browser.grantPermissions", {
    origin: server.origin, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"],
  });
  await page.send("Emulation.setFocusEmulationEnabled", { enabled: true });
  await page.goto(`${server.origin}/?terms=2,4,6,8&n=2&t=0`);
  await page.waitFor(SETTLED);
  const want = nativeJson("2,4,6,8", 2).best.answer.join(", ");
  await page.click("#copy");
  await page.waitFor(`document.querySelector("#copy-status").textContent.startsWith("Copied")`);
  assert.equal(await page.eval("navigator.clipboard.readText()"), want);
  // With no answer there is nothing to copy.
  await page.goto(`${server.origin}/?terms=q,7,zz,k1&n=1&t=0`);
  await page.waitFor(SETTLED);
  assert.equal(await page.eval(`document.querySelector("#copy").hidden`), true);
  assertOnlyOwnRequests(page);
});

test("each solver is one line until opened; bits and error numbers stay inside", async () => {
  const page = await browser.newPage();
  for (const width of [1000, 375]) {
    await page.viewport(width, 800);
    // Nine terms and two wanted: Orvine refuses with its run-time error; the others have rules.
    await page.goto(`${server.origin}/?terms=1,2,3,4,5,6,7,8,9&n=2&t=0`);
    await page.waitFor(SETTLED);
    let at = await page.eval(LAYOUT);
    assert.ok(at.lines.length >= 2);
    for (const line of at.lines) {
      assert.equal(line.open, false, "a card is open at first");
      assert.equal(line.details, false, "a card's details show while closed");
      if (width > 600) assert.ok(line.height < 48, `a card's line is ${line.height}px high`);
    }
    assert.doesNotMatch(at.seen, /bits|run-time error|\d\.\d{4,}/, "details outside the details");
    assert.match(at.seen, /pattern search/, "the kind of engine is on its line");
  }
  const explanation = await page.eval(`document.querySelector(".engine .explanation").textContent`);
  await page.click(".engine summary");
  const at = await page.eval(LAYOUT);
  assert.equal(at.lines[0].open, true);
  assert.equal(at.lines[0].details, true);
  assert.ok(at.seen.includes(explanation), "the opened card shows its rule in words");
  await page.screenshot(path.join(ARTEFACTS, "card-open-phone.png"));
  assertOnlyOwnRequests(page);
});

test("no answer reads one way, and an answer '-' reads as a term", async () => {
  const page = await browser.newPage();
  // x - x - x: several engines answer the term "-", formula and steps have no answer; in
  // 1 1 2 3 5 8 13 the column engines answer one empty term, which is no answer either.
  for (const terms of ["x,-,x,-,x", "1,1,2,3,5,8,13"]) {
    const native = nativeJson(terms, 1);
    await page.goto(`${server.origin}/?terms=${terms}&n=1&t=0`);
    await page.waitFor(SETTLED);
    const cards = await page.eval(`[...document.querySelectorAll(".engine")].map((c) => ({
      terms: [...c.querySelectorAll(".answer .term")].map((t) => t.textContent),
      none: c.querySelector(".answer .no-answer")?.textContent ?? null }))`);
    native.engines.forEach((e, i) => {
      if (e.answer.some((t) => t !== "")) {
        assert.deepEqual(cards[i], { terms: e.answer, none: null }, `${terms}: ${e.name}`);
      } else {
        assert.deepEqual(cards[i], { terms: [], none: "no answer" }, `${terms}: ${e.name}`);
      }
    });
    if (terms.startsWith("x")) {
      assert.ok(native.engines.some((e) => e.answer.join() === "-"), "no engine answers '-' here");
    }
  }
  assertOnlyOwnRequests(page);
});

test("the questions beyond the next term: before, missing and the wrong term", async () => {
  const page = await browser.newPage();
  await page.viewport(1000, 900);
  const cases = [
    ["12,17,22,27", "before", "7", "--before"],
    ["2,6,?,54,162", "next", "18", null],
    ["3,7,15,31,64,127", "odd", "63", "--odd-one-out"],
  ];
  for (const [terms, question, wanted, flag] of cases) {
    const args = ["--json", "--time-limit", "0"].concat(flag ? [flag] : [], ["--", ...terms.split(",")]);
    const native = JSON.parse(spawnSync(NEXTTERM, args, { encoding: "utf8" }).stdout);
    await page.goto(`${server.origin}/?terms=${terms}&n=1&q=${question}&t=0`);
    await page.waitFor(SETTLED);
    const view = await page.eval(READ_PAGE);
    assert.equal(view.best, wanted, terms);
    assert.equal(view.verdict, native.verdict, terms);
    assert.equal(await page.eval(`document.querySelector("#question").value`), question, terms);
    if (question === "odd") await page.screenshot(path.join(ARTEFACTS, "odd-desktop.png"));
  }
  assertOnlyOwnRequests(page);
});

// Counts, on every change of the engines' rows, how many hold an answer (the others wait).
const WATCH_ROWS = `window.answeredRows = [];
  new MutationObserver(() => {
    const n = document.querySelectorAll(".engine:not(.pending)").length;
    if (n > 0 && window.answeredRows[window.answeredRows.length - 1] !== n) window.answeredRows.push(n);
  }).observe(document.querySelector("#engines"), { childList: true, subtree: true });`;

test("each engine's answer shows as it comes, the first within 100 ms of the click", async (t) => {
  // A browser of its own, as a reader's would be: not one holding the other tests' tabs.
  const own = await Browser.launch();
  t.after(() => own.close());
  const page = await own.newPage();
  await page.viewport(1000, 900);
  await page.goto(`${server.origin}/`);
  await page.waitFor(`document.querySelector("#status").dataset.state === "empty"`);  // loaded
  await page.eval(`document.querySelector("#terms").value = "2 4 6 8"; ${WATCH_ROWS}`);
  const native = nativeJson("2 4 6 8", 1);
  // The time from the click to the frame that draws the first engine's row, as measured in the
  // page. This machine is shared: the best of three clicks is the page's own figure.
  const figures = [];
  const rows = [];
  for (let attempt = 0; attempt < 3; attempt++) {
    await page.eval(`window.answeredRows = [];
      delete document.querySelector("#engines-section").dataset.firstFrameMs;
      document.querySelector("#status").dataset.state = "idle"`);
    await page.click("#solve");
    await page.waitFor(`${SETTLED} && document.querySelector("#engines-section").dataset.firstFrameMs`);
    const timing = await page.eval(`({ ...document.querySelector("#engines-section").dataset })`);
    assert.ok(Number(timing.firstRowMs) <= Number(timing.firstFrameMs));
    figures.push(Number(timing.firstFrameMs));
    rows.push(Number(timing.firstRowMs));
    const view = await page.eval(READ_PAGE);
    assert.deepEqual(view.engines, expectedView(native).engines);
    assert.equal(view.best, expectedView(native).best);
    // One more answered row at a time, never all at once.
    assert.deepEqual(await page.eval("window.answeredRows"), native.engines.map((e, i) => i + 1));
    if (Math.min(...figures) <= 100) break;
  }
  assert.ok(Math.min(...figures) <= 100,
            `the first answer took ${figures.join(", ")} ms to show (${rows.join(", ")} ms in the page)`);
  t.diagnostic(`first answer on the screen ${figures.join(", ")} ms after the click ` +
               `(in the page ${rows.join(", ")} ms)`);
  await page.screenshot(path.join(ARTEFACTS, "steps-done-desktop.png"));
  assertOnlyOwnRequests(page);
});

// Ten terms of 200 letters in no order: the searching engine works on them for many seconds,
// the others answer at once.
function slowTerms() {
  let seed = 2026;
  const letter = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return String.fromCharCode(65 + (seed >> 16) % 26);
  };
  return Array.from({ length: 10 }, () => Array.from({ length: 200 }, letter).join("")).join(",");
}

// The engines' rows as a reader sees them, and the elapsed time in the status line.
const READ_ROWS = `({
  state: document.querySelector("#status").dataset.state,
  status: document.querySelector("#status").textContent,
  elapsed: document.querySelector("#elapsed")?.textContent ?? null,
  elapsedMs: Number(document.querySelector("#elapsed")?.dataset.ms ?? -1),
  answered: [...document.querySelectorAll(".engine:not(.pending)")].map((c) =>
    ({ name: c.dataset.engine, status: c.dataset.status, answer: c.querySelector(".answer").textContent })),
  pending: [...document.querySelectorAll(".engine.pending")].map((c) =>
    ({ name: c.dataset.engine, status: c.dataset.status })),
  best: document.querySelector("#best").hidden ? null : document.querySelector("#best-answer").textContent,
  stopDisabled: document.querySelector("#stop").disabled,
})`;

test("a slow puzzle shows the answers in and the time so far; Stop keeps them", async () => {
  const page = await browser.newPage();
  await page.viewport(1000, 900);
  const workers = () => server.requests.filter((p) => p === "/worker.js").length;
  await page.goto(`${server.origin}/?terms=${slowTerms()}&n=1&t=0`);
  await page.waitFor(`document.querySelector("#status").dataset.state === "working" &&
    document.querySelector(".engine:not(.pending)") && document.querySelector("#elapsed")`);
  const early = await page.eval(READ_ROWS);
  await new Promise((r) => setTimeout(r, 400));
  const working = await page.eval(READ_ROWS);
  assert.equal(working.state, "working", "the slow puzzle is no longer slow: pick another");
  assert.ok(working.answered.length >= 1);
  assert.deepEqual(working.pending.map((e) => e.name), ["ravlo"], "only the search is still at work");
  assert.equal(working.pending[0].status, "working");
  assert.match(working.elapsed, /^\d+\.\d s · waiting for ravlo$/);
  assert.ok(working.elapsedMs >= early.elapsedMs + 200, `the time stands at ${working.elapsed}`);
  assert.ok(working.best, "no best answer, nor a word that none has come yet");
  assert.equal(working.stopDisabled, false);
  await page.screenshot(path.join(ARTEFACTS, "slow-working-desktop.png"));

  const started = workers();
  await page.click("#stop");
  await page.waitFor(`document.querySelector("#status").dataset.state === "stopped"`);
  const stopped = await page.eval(READ_ROWS);
  assert.deepEqual(stopped.answered, working.answered, "the answers in are kept");
  assert.deepEqual(stopped.pending, [{ name: "ravlo", status: "stopped" }]);
  assert.match(stopped.status, /^Stopped after \d.* with the answers of 5 of 6 solvers/);
  assert.equal(stopped.elapsed, null);
  assert.equal(stopped.stopDisabled, true);
  await page.screenshot(path.join(ARTEFACTS, "slow-stopped-desktop.png"));
  for (let i = 0; i < 100 && workers() === started; i++) await new Promise((r) => setTimeout(r, 50));
  assert.equal(workers(), started + 1, "the busy worker is replaced by a fresh one");
  assertOnlyOwnRequests(page);
});

test("the time limit from the page stops the engines, which say so and are never best", async () => {
  const page = await browser.newPage();
  // A limit too short for all of them: the engines past it give up, and say why.
  await page.goto(`${server.origin}/?terms=2,4,6,8&n=1&t=0.0001`);
  await page.waitFor(SETTLED);
  const view = await page.eval(READ_PAGE);
  assert.equal(await page.eval(`document.querySelector("#limit").value`), "0.0001");
  assert.equal(view.search, "?terms=2,4,6,8&n=1&t=0.0001", "the address keeps the limit");
  const gaveUp = view.engines.filter((e) => e.status === "gave-up");
  assert.ok(gaveUp.length >= 1, "no engine ran out of time");
  for (const e of gaveUp) assert.match(e.explanation, /time limit/);
  const badges = await page.eval(`[...document.querySelectorAll('.engine[data-status="gave-up"] .badge')]
    .map((b) => b.textContent)`);
  assert.deepEqual(badges, gaveUp.map(() => "gave up"));
  const best = await page.eval(`document.querySelector(".engine.best")?.dataset.status ?? null`);
  assert.notEqual(best, "gave-up");
  assert.match(view.status, /time limit stopped/);

  // The questions keep to it too: out of time, no wrong term is found.
  await page.goto(`${server.origin}/?terms=3,7,15,31,64,127&n=1&q=odd&t=0.0001`);
  await page.waitFor(SETTLED);
  assert.equal((await page.eval(READ_PAGE)).best, null);
  assertOnlyOwnRequests(page);
});
