// The served page in headless Chromium: answers read from the DOM match the native
// `nextterm --json`, typing and the keyboard drive it, Stop ends a search, errors are in
// words, it fits a phone's width, and it asks for nothing outside its own folder.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { Browser, serve } from "./browser.mjs";
import { ARTEFACTS, WEB_DIR, nativeJson } from "./common.mjs";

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

// What a reader sees: the status line, the best answer and every engine's card.
const READ_PAGE = `(() => {
  const $ = (s) => document.querySelector(s);
  const best = $("#best");
  return {
    state: $("#status").dataset.state,
    status: $("#status").textContent.trim(),
    best: best.hidden ? null : ($("#best-answer .wanted")?.textContent ?? null),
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

// What the page must show for what the native front end answers.
function expectedView(native) {
  return {
    best: native.best ? native.best.answer.join(", ") : null,
    engines: native.engines.map((e) => ({
      name: e.name,
      status: e.status,
      answer: e.answer.length ? e.answer.join(", ") : "(no answer)",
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
    await page.goto(`${server.origin}/?terms=${p.terms}&n=${p.n}`);
    await page.waitFor(SETTLED);
    const view = await page.eval(READ_PAGE);
    const want = expectedView(native);
    assert.equal(view.best, want.best, p.terms);
    assert.deepEqual(view.engines, want.engines, p.terms);
    assert.equal(view.state, native.best ? "done" : "norule", p.terms);
    assert.equal(view.search, `?terms=${p.terms}&n=${p.n}`, "the address keeps the puzzle");
    if (p.shot) await page.screenshot(path.join(ARTEFACTS, p.shot));
  }
  assertOnlyOwnRequests(page);
});

test("an engine over its limits is shown refused, with its reason", async (t) => {
  // Nine given and two wanted terms: past Orvine's ten in all.
  const terms = "1,2,3,4,5,6,7,8,9";
  const native = nativeJson(terms, 2);
  if (!native.engines.some((e) => e.name === "Orvine")) {
    t.skip("this build's front end has no Orvine engine");
    return;
  }
  const page = await browser.newPage();
  const refused = native.engines.filter((e) => e.status === "refused");
  assert.deepEqual(refused.map((e) => e.name), ["Orvine"], "the fixture puzzle is over Orvine's limits");
  await page.goto(`${server.origin}/?terms=${terms}&n=2`);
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
  await page.goto(`${server.origin}/?terms=${terms}&n=2`);
  await page.waitFor(SETTLED);
  const view = await page.eval(READ_PAGE);
  assert.equal(view.best, expectedView(nativeJson(terms, 2)).best);
  assert.ok(view.overflow <= 0, `the page is ${view.overflow}px wider than the screen`);
  await page.screenshot(path.join(ARTEFACTS, "page-phone.png"));
  assertOnlyOwnRequests(page);
});
