// The page: reads the terms, the wanted count and the time limit, asks the solver worker as
// the user types, and presents the `nextterm --json` object it gets back, each engine's answer
// as soon as that engine has finished. Nothing here solves anything.
"use strict";

(function () {
  const MAX_COUNT = 100;       // wanted terms the page asks for at most
  const TYPING_PAUSE_MS = 250; // solve once typing has paused this long
  const MAX_SHARED_TEXT = 4000; // longest terms text put into the address
  const DEFAULT_LIMIT = 2;     // seconds for the engines in all, as the console's --time-limit
  const MAX_LIMIT = 3600;
  const TICK_MS = 100;         // how often the elapsed time is shown afresh
  const SKELETON_MS = 150;     // how long earlier answers stay while the first engine works

  const $ = (id) => document.getElementById(id);
  const form = $("puzzle");
  const termsBox = $("terms");
  const countBox = $("count");
  const limitBox = $("limit");
  const questionBox = $("question");
  const QUESTIONS = { next: 0, before: 1, odd: 2 };
  const stopButton = $("stop");
  const statusLine = $("status");
  const bestSection = $("best");
  const enginesSection = $("engines-section");
  const examplesSection = $("examples");

  const STATUS_WORDS = {
    "rule": "rule found",
    "no-rule": "no rule fits",
    "refused": "refused",
    "gave-up": "gave up",
    "error": "error",
    "working": "working",
    "waiting": "waiting",
    "stopped": "stopped",
  };

  // ---- The worker ---------------------------------------------------------------------------
  // One request at a time. A newer request while one is running makes the running one stale:
  // the worker is ended and started afresh, which is also what Stop does.
  let worker = null;
  let workerReady = false;
  // The request the worker is on: {id, terms, count, question, limit}, with what the page
  // keeps about it: startedAt (performance.now() of the click or keystroke), engines (their
  // names, once the worker gives them), order (the order in which the worker asks them), done
  // (the indices of those that answered) and last (the answer ranked so far).
  let running = null;
  let nextId = 1;

  function startWorker() {
    workerReady = false;
    worker = new Worker("worker.js");
    worker.onmessage = (event) => onWorkerMessage(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      const request = running;
      running = null;
      setBusy(false);
      showError("The solvers stopped with an error" +
                (event.message ? ": " + event.message : "") +
                (request ? ". Change the terms to try again." : "."));
      restartWorker();
    };
  }

  function restartWorker() {
    if (worker) worker.terminate();
    startWorker();
  }

  function onWorkerMessage(message) {
    if (message.type === "ready") {
      workerReady = true;
      if (running) setStatus("working", "Working\u2026");
      else if (statusLine.dataset.state === "loading") showIdle();
      return;
    }
    if (message.type === "failed") {
      running = null;
      setBusy(false);
      showError("The solvers could not be loaded: " + message.message);
      return;
    }
    if (message.type === "crashed") {
      if (!running || message.id !== running.id) return;
      running = null;
      setBusy(false);
      showError("The solvers stopped with an error: " + message.message);
      restartWorker();
      return;
    }
    if (!running || message.id !== running.id) return;
    if (message.type === "begun") {
      running.engines = message.engines;
      running.order = message.order;
      running.done = new Set();
      // Earlier answers stay a moment, so that a quick answer replaces them without a flash of
      // empty rows; then the rows of the engines at work stand in their places.
      const request = running;
      setTimeout(() => {
        if (running === request && !request.last) renderProgress(null, request);
      }, SKELETON_MS);
      return;
    }
    if (message.type !== "step" && message.type !== "result") return;
    let data;
    try {
      data = JSON.parse(message.json);
    } catch (e) {
      running = null;
      setBusy(false);
      showError("The solvers gave an answer this page cannot read.");
      return;
    }
    if (message.type === "step") {
      const request = running;
      request.done.add(message.engine);
      request.last = data;
      renderProgress(data, request);
      if (request.firstRowMs === undefined) noteFirstRow(request);
      return;
    }
    const request = running;
    running = null;
    setBusy(false);
    render(data, request, message.ms);
  }

  // How long the first engine's answer took to reach the screen, from the click or keystroke:
  // on the engines' section as data-first-row-ms (in the page) and data-first-frame-ms (the
  // frame that draws it).
  function noteFirstRow(request) {
    request.firstRowMs = performance.now() - request.startedAt;
    enginesSection.dataset.firstRowMs = request.firstRowMs.toFixed(1);
    requestAnimationFrame(() => {
      enginesSection.dataset.firstFrameMs = (performance.now() - request.startedAt).toFixed(1);
    });
  }

  // ---- Reading the form ---------------------------------------------------------------------
  function readCount() {
    const text = countBox.value.trim();
    if (!/^\d+$/.test(text)) return null;
    const n = Number(text);
    return n >= 1 && n <= MAX_COUNT ? n : null;
  }

  // Seconds for the engines in all, 0 for no limit; null when not such a number. Written as
  // the console takes it: digits and a point, from 0 to 3600.
  function readLimit() {
    const text = limitBox.value.trim();
    if (!/^(\d+\.?\d*|\.\d+)$/.test(text)) return null;
    const seconds = Number(text);
    return seconds >= 0 && seconds <= MAX_LIMIT ? seconds : null;
  }

  // The address that reproduces the puzzle: ?terms=2,4,6,8&n=2 (commas stay readable); the
  // question and the time limit only when they are not the usual ones.
  function addressFor(terms, count, limit) {
    const encoded = encodeURIComponent(terms).replace(/%2C/gi, ",").replace(/%3F/gi, "?");
    const question = questionBox.value === "next" ? "" : "&q=" + questionBox.value;
    const seconds = limit === DEFAULT_LIMIT ? "" : "&t=" + limit;
    return "?terms=" + encoded + "&n=" + count + question + seconds;
  }

  let typingTimer = null;

  function scheduleSolve() {
    clearTimeout(typingTimer);
    typingTimer = setTimeout(solveNow, TYPING_PAUSE_MS);
  }

  // startedAt: the time stamp of the user's action that asked (a click or a key), for the
  // elapsed time shown while the engines work.
  function solveNow(startedAt) {
    clearTimeout(typingTimer);
    if (typeof startedAt !== "number") startedAt = performance.now();
    const terms = termsBox.value;
    const count = readCount();
    const limit = readLimit();
    // A long paste stays out of the address: browsers cut or refuse very long addresses.
    if (count !== null && limit !== null && terms.length <= MAX_SHARED_TEXT) {
      const address = addressFor(terms, count, limit);
      history.replaceState(null, "", address);
      $("share").href = address;
    }
    if (terms.trim() === "") {
      cancelRunning();
      clearResults();
      examplesSection.hidden = false;
      setStatus("empty", "Type at least one term, for example 2, 4, 6, 8.");
      return;
    }
    if (count === null) {
      cancelRunning();
      clearResults();
      setStatus("error", "The wanted terms must be a whole number from 1 to " + MAX_COUNT + ".");
      return;
    }
    if (limit === null) {
      cancelRunning();
      clearResults();
      setStatus("error", "The time limit must be a number of seconds from 0 (no limit) to " +
                MAX_LIMIT + ".");
      return;
    }
    if (running) restartWorker();
    examplesSection.hidden = true;
    running = { id: nextId++, terms, count, question: QUESTIONS[questionBox.value] || 0, limit };
    setBusy(true);
    worker.postMessage(running);
    running.startedAt = startedAt;
  }

  function cancelRunning() {
    if (!running) return;
    running = null;
    setBusy(false);
    restartWorker();
  }

  // Ends the work at once. The answers already in stay, ranked among themselves; the engines
  // that had not answered are marked stopped.
  function stop() {
    if (!running) return;
    const request = running;
    cancelRunning();
    const seconds = formatSeconds((performance.now() - request.startedAt) / 1000);
    if (request.last) {
      renderProgress(request.last, request, true);
      setStatus("stopped", "Stopped after " + seconds + ", with the answers of " + request.done.size + " of " +
                request.engines.length + " solvers. Press Solve to try again.");
    } else {
      clearResults();
      setStatus("stopped", "Stopped. Change the terms or press Solve to try again.");
    }
    termsBox.focus();
  }

  // ---- Showing ------------------------------------------------------------------------------
  function setStatus(state, text) {
    statusLine.dataset.state = state;
    statusLine.textContent = text;
  }

  // While the engines work: the time since the user asked, and the engines not yet done, in
  // a part of the status line that screen readers skip (it changes ten times a second).
  let ticker = null;

  function setBusy(busy) {
    stopButton.disabled = !busy;
    document.body.setAttribute("aria-busy", busy ? "true" : "false");
    clearInterval(ticker);
    ticker = null;
    if (busy) {
      setStatus("working", workerReady ? "Working\u2026" : "Loading the solvers\u2026");
      ticker = setInterval(showElapsed, TICK_MS);
    }
  }

  // The engines not yet done, in the order the worker asks them.
  function waitingFor(request) {
    return request.order ? request.order.filter((i) => !request.done.has(i)) : [];
  }

  function showElapsed() {
    if (!running || statusLine.dataset.state !== "working") return;
    let line = $("elapsed");
    if (!line) {
      line = el("span", "elapsed");
      line.id = "elapsed";
      line.setAttribute("aria-hidden", "true");
      statusLine.append(line);
    }
    const ms = performance.now() - running.startedAt;
    line.dataset.ms = ms.toFixed(0);
    const names = waitingFor(running).map((i) => running.engines[i]);
    line.textContent = (ms / 1000).toFixed(1) + " s" +
      (names.length ? " \u00b7 waiting for " + joinNames(names) : "");
  }

  function showIdle() {
    if (termsBox.value.trim() === "") {
      setStatus("empty", "Type at least one term, for example 2, 4, 6, 8.");
    } else {
      setStatus("idle", "Ready.");
    }
  }

  function showError(text) {
    clearResults();
    setStatus("error", text);
  }

  function clearResults() {
    bestSection.hidden = true;
    enginesSection.hidden = true;
    $("engines").replaceChildren();
    $("plot-box").hidden = true;
    if (plot) {
      plot.destroy();
      plot = null;
    }
    $("plot").replaceChildren();
    examplesSection.hidden = termsBox.value.trim() !== "";
  }

  function el(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function list(terms) {
    return terms.join(", ");
  }

  // An answer that holds no term, or only empty ones, is no answer: one way to say so.
  function hasAnswer(answer) {
    return Array.isArray(answer) && answer.some((t) => t !== "");
  }

  // The terms of an answer, each set apart, so that a term such as "-" reads as a term. An
  // empty term among others is named, not left blank.
  function answerNode(answer, className) {
    const p = el("span", className);
    if (!hasAnswer(answer)) {
      p.append(el("span", "no-answer", "no answer"));
      return p;
    }
    answer.forEach((t, i) => {
      if (i) p.append(el("span", "sep", ", "));
      p.append(t === "" ? el("span", "term empty", "(empty)") : el("span", "term", t));
    });
    return p;
  }

  // The given terms, then the wanted ones set apart.
  function sequence(given, wanted) {
    const p = $("best-answer");
    p.replaceChildren();
    if (given.length) p.append(el("span", "given", list(given) + ", "));
    p.append(answerNode(wanted, "wanted"));
  }

  // Where the engines agree: the front end's groups of equal answers, most engines first.
  function agreementText(groups, engines) {
    if (!Array.isArray(groups) || groups.length === 0) return "";
    if (groups.length === 1 && groups[0].engines.length === engines.length && engines.length > 1) {
      return "All solvers agree.";
    }
    const shared = groups.filter((g) => g.engines.length > 1);
    if (shared.length) {
      return shared.map((g) => joinNames(g.engines) + " agree on " + list(g.answer) + ".")
        .join(" ");
    }
    return groups.length > 1 ? "The solvers differ." : "";
  }

  function joinNames(names) {
    return names.length < 2 ? names.join("") :
      names.slice(0, -1).join(", ") + " and " + names[names.length - 1];
  }

  // What kind of engine each is, in a few words.
  const ENGINE_KINDS = {
    ravlo: "pattern search",
    sepra: "letter and digit runs",
    Orvine: "column cascades",
    formula: "exact formulas",
    steps: "operation series",
    blocks: "groups and runs",
  };

  const VERDICT_WORDS = {
    sure: "sure",
    likely: "likely",
    guess: "a guess",
    none: "no rule",
  };
  const VERDICT_HINTS = {
    sure: "The rule predicts given terms it was not fitted to, and solvers that reason " +
      "differently agree.",
    likely: "The rule predicts given terms it was not fitted to.",
    guess: "Shown, but not claimed: the rule fits the terms without predicting enough of them.",
    none: "No solver found a rule for these terms.",
  };

  function verdictBadge(verdict) {
    const known = Object.prototype.hasOwnProperty.call(VERDICT_WORDS, verdict);
    const v = known ? verdict : "guess";
    const badge = el("span", "verdict-badge " + v, VERDICT_WORDS[v]);
    badge.dataset.verdict = v;
    badge.title = VERDICT_HINTS[v];
    return badge;
  }

  // A rule tree as nested lists: each node shows the part of the terms it continues, its
  // family and parameters, its rule in words and the sequence it was found on.
  function treeNode(node) {
    const li = el("li");
    const part = node.part && typeof node.part === "object" ? node.part : {};
    if (part.name) li.append(el("span", "role", part.name + ": "));
    const params = node.params && typeof node.params === "object" ? node.params : {};
    const shown = Object.keys(params).map((k) => k + " " + params[k]).join(", ");
    li.append(el("code", "", "(" + node.family + (shown ? ": " + shown : "") + ")"));
    if (node.words) li.append(el("span", "words", node.words));
    if (Array.isArray(part.terms) && part.terms.length) {
      li.append(el("span", "terms", "on " + list(part.terms)));
    }
    if (Array.isArray(node.children) && node.children.length) {
      const ul = el("ul");
      for (const child of node.children) ul.append(treeNode(child));
      li.append(ul);
    }
    return li;
  }

  function formatBits(bits) {
    return (Math.round(bits * 10) / 10).toString() + " bits";
  }

  // One engine: a single line (name, kind, answer, verdict) that opens on its details.
  function engineCard(e, data) {
    const card = el("details", "engine");
    card.dataset.engine = e.name;
    card.dataset.status = e.status;
    const isBest = data.best && data.best.engine === e.name;
    const line = el("summary", "engine-line");
    line.append(el("span", "name", e.name));
    line.append(el("span", "kind", ENGINE_KINDS[e.name] || "solver"));
    line.append(answerNode(e.answer, "answer"));
    let verdict = e.verdict;
    if (!verdict && isBest) verdict = data.verdict;
    // An engine stopped by the time limit says so rather than "no rule": it did not decide.
    if (verdict && e.status !== "gave-up") {
      line.append(verdictBadge(verdict));
    } else {
      line.append(el("span", "badge " + e.status, STATUS_WORDS[e.status] || e.status));
    }
    card.append(line);

    const body = el("div", "engine-details");
    if (e.explanation) body.append(el("p", "explanation", e.explanation));
    if (e.via === "capitals") {
      body.append(el("p", "via", "Solved with the letters as capitals, answered in lower case."));
    } else if (e.via) {
      body.append(el("p", "via", "Reached via " + e.via + "."));
    }
    if (e.rule) {
      const rule = el("p", "rule", "Rule: ");
      rule.append(el("code", "", e.rule));
      body.append(rule);
    }
    const meta = [];
    if (e.status) meta.push(STATUS_WORDS[e.status] || e.status);
    if (typeof e.cost === "number") meta.push("stated in " + formatBits(e.cost));
    if (typeof e.spare === "number" && e.status === "rule") {
      meta.push(e.spare + (e.spare === 1 ? " given term" : " given terms") + " predicted");
    }
    if (typeof e.rank === "number" && e.status === "rule") meta.push("ranked " + e.rank);
    if (Array.isArray(e.flags) && e.flags.length) meta.push("flags: " + e.flags.join(", "));
    if (typeof e.seconds === "number") meta.push(formatSeconds(e.seconds));
    if (meta.length) body.append(el("p", "meta", meta.join(" \u00b7 ")));
    if (e.tree && typeof e.tree === "object" && e.tree.family) {
      const ul = el("ul", "tree");
      ul.append(treeNode(e.tree));
      body.append(el("p", "tree-title", "Rule as a tree:"), ul);
    }
    card.append(body);
    return card;
  }

  // The row of an engine that has not answered: working on it, waiting for its turn, or
  // stopped; one line like the others, so that nothing moves when its answer comes.
  function pendingCard(name, state) {
    const card = el("details", "engine pending");
    card.dataset.engine = name;
    card.dataset.status = state;
    const line = el("summary", "engine-line");
    line.append(el("span", "name", name));
    line.append(el("span", "kind", ENGINE_KINDS[name] || "solver"));
    const answer = el("span", "answer");
    answer.append(el("span", "no-answer", state === "stopped" ? "no answer" : "\u2026"));
    line.append(answer);
    line.append(el("span", "badge " + state, STATUS_WORDS[state]));
    card.append(line);
    const body = el("div", "engine-details");
    body.append(el("p", "explanation", state === "stopped" ? "Stopped before it answered." :
      state === "working" ? "Looking for a rule." : "Waits for the solvers before it."));
    card.append(body);
    return card;
  }

  function formatSeconds(s) {
    return s < 0.001 ? (s * 1e6).toFixed(0) + " \u00b5s" :
      s < 1 ? (s * 1e3).toFixed(1) + " ms" : s.toFixed(2) + " s";
  }

  // ---- The plot -----------------------------------------------------------------------------
  // Numbers as they are written (integers, decimals with a point or a comma, fractions); null
  // for anything else.
  function numberOf(term) {
    const t = String(term).trim();
    if (/^-?\d+(?:[.,]\d+)?$/.test(t)) return Number(t.replace(",", "."));
    const fraction = /^(-?\d+)\/(\d+)$/.exec(t);
    if (fraction && Number(fraction[2]) !== 0) return Number(fraction[1]) / Number(fraction[2]);
    return null;
  }

  function letterPosition(term) {
    return /^[A-Za-z]$/.test(term) ? term.toUpperCase().charCodeAt(0) - 64 : null;
  }

  // Whether the winning rule reads single letters by their place in the alphabet.
  function readsAlphabetPositions(data) {
    const best = (data.engines || []).find((e) => data.best && e.name === data.best.engine);
    const words = ((data.best && data.best.words) || "") + " " + ((best && best.rule) || "");
    if (/alphabet|letter|character code|\(alph/i.test(words)) return true;
    const hasTag = (node) => node && (node.tag === "alph" ||
      (Array.isArray(node.children) && node.children.some(hasTag)));
    return Boolean(best && hasTag(best.tree)) || Boolean(best && best.name === "steps");
  }

  // The points to plot: {values, kind} or null when the terms are not numbers (nor letters
  // read by position).
  function plotPoints(data) {
    const terms = (data.terms || []).concat(data.best.answer);
    const numbers = terms.map(numberOf);
    if (numbers.every((v) => v !== null && Number.isFinite(v))) return { values: numbers, kind: "numbers" };
    const letters = terms.map(letterPosition);
    if (letters.every((v) => v !== null) && readsAlphabetPositions(data)) {
      return { values: letters, kind: "letters" };
    }
    return null;
  }

  const GIVEN_COLOUR = "#0b5cad";
  const CONTINUED_COLOUR = "#d9480f";
  let plot = null;

  function drawPlot(data) {
    const box = $("plot-box");
    if (typeof uPlot !== "function" || !data.best || !hasAnswer(data.best.answer)) return;
    const points = plotPoints(data);
    if (!points) return;
    const given = (data.terms || []).length;
    const n = points.values.length;
    const xs = [], givenYs = [], continuedYs = [];
    for (let i = 0; i < n; i++) {
      xs.push(i + 1);
      givenYs.push(i < given ? points.values[i] : null);
      // The continuation starts at the last given term, so that its line joins on.
      continuedYs.push(i >= given - 1 ? points.values[i] : null);
    }
    const positive = points.values.every((v) => v > 0);
    const spread = positive ? Math.max(...points.values) / Math.min(...points.values) : 0;
    const logScale = points.kind === "numbers" && spread > 1e4;
    const title = data.best.words || "";
    $("plot-title").textContent = title;
    $("plot-note").textContent = (points.kind === "letters" ? "letters by alphabet position (A = 1)" : "") +
      (logScale ? "logarithmic scale" : "");
    box.dataset.kind = points.kind;
    box.dataset.given = String(given);
    box.dataset.continued = String(n - given);
    box.hidden = false;
    const target = $("plot");
    const width = Math.max(200, Math.floor(target.clientWidth || box.clientWidth || 320));
    const yAxis = { size: 56 };
    // Whole numbers get whole ticks; letters are named at their positions.
    if (points.values.every(Number.isInteger) && !logScale) {
      yAxis.incrs = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1e3, 2e3, 5e3, 1e4, 2e4, 5e4, 1e5, 2e5,
        5e5, 1e6, 2e6, 5e6, 1e7, 1e8, 1e9, 1e10, 1e12, 1e15];
    }
    if (points.kind === "letters") {
      yAxis.values = (u, ticks) => ticks.map((t) => Number.isInteger(t) && t >= 1 && t <= 26 ?
        String.fromCharCode(64 + t) : "");
    }
    plot = new uPlot({
      width,
      height: Math.round(Math.min(260, Math.max(170, width * 0.45))),
      legend: { show: false },
      cursor: { show: false },
      scales: {
        x: { time: false },
        y: logScale ? { distr: 3 } : { auto: true },
      },
      axes: [
        { label: "term", labelSize: 20, incrs: [1, 2, 5, 10, 20, 50, 100] },
        yAxis,
      ],
      // The continuation first, so that the given terms are drawn over the point they share.
      series: [
        {},
        { label: "continued", stroke: CONTINUED_COLOUR, width: 2, dash: [6, 4],
          points: { show: true, size: 8, fill: CONTINUED_COLOUR } },
        { label: "given", stroke: GIVEN_COLOUR, width: 2, points: { show: true, size: 8, fill: GIVEN_COLOUR } },
      ],
    }, [xs, continuedYs, givenYs], target);
  }

  function fitPlot() {
    if (!plot) return;
    const width = Math.max(200, Math.floor($("plot").clientWidth));
    if (width !== plot.width) {
      plot.setSize({ width, height: Math.round(Math.min(260, Math.max(170, width * 0.45))) });
    }
  }

  // ---- The answer as a whole ----------------------------------------------------------------
  let shownAnswer = null;

  // The missing terms and the wrong term: the answer, its verdict and the rule that decides
  // it; for missing terms, every solver's card on the filled sequence.
  function renderQuestion(data, ms) {
    const missing = data.mode === "missing";
    const found = missing ? Array.isArray(data.values) && data.values.length > 0
                          : data.position !== null && data.position !== undefined;
    $("verdict").replaceChildren(verdictBadge(found ? data.verdict : "none"));
    const answer = $("best-answer");
    answer.replaceChildren();
    if (found && missing) {
      answer.append(el("span", "question-label", "Missing: "));
      data.values.forEach((v, i) => {
        answer.append(el("span", "wanted", v),
                      el("span", "where", " (term " + data.gaps[i] + ")" + (i + 1 < data.values.length ? ", " : "")));
      });
      if (Array.isArray(data.next) && data.next.length) {
        answer.append(el("span", "question-label", "; next: "), el("span", "wanted next", list(data.next)));
      }
      shownAnswer = list(data.values);
    } else if (found) {
      answer.append(el("span", "question-label", "Wrong: term " + data.position + ", " + data.was +
                       "; the rule wants "), el("span", "wanted", data.wanted));
      shownAnswer = data.wanted;
    } else {
      answer.append(el("span", "no-answer", missing ? "Nothing fills the gaps." : "No wrong term found."));
    }
    $("best-words").textContent = found ? (data.words || "") : (data.message || "");
    $("best-by").textContent = found && data.engine ? "found by " + data.engine : "";
    $("agreement").textContent = "";
    $("copy").hidden = shownAnswer === null;
    $("copy").textContent = "Copy answer";
    $("copy-status").textContent = "";
    bestSection.hidden = false;
    const filled = missing && data.filled && Array.isArray(data.filled.engines) ? data.filled : null;
    if (filled) {
      const box = $("engines");
      for (const e of filled.engines) box.append(engineCard(e, filled));
      enginesSection.hidden = filled.engines.length === 0;
    }
    setStatus(found ? "done" : "norule", (found ? "Answered in " : "No answer, after ") +
              formatSeconds(ms / 1000) + ".");
  }

  // The answer while the engines work (data is the answer ranked over the engines asked so far,
  // or null before the first has answered), or as it stands when stopped.
  function renderProgress(data, request, stopped = false) {
    const opened = openCards(request);
    clearResults();
    examplesSection.hidden = true;
    shownAnswer = null;
    const names = request.engines || [];
    const next = waitingFor(request)[0];
    const pending = (i) => (stopped ? "stopped" : i === next ? "working" : "waiting");
    if (data && data.best) {
      showBest(data);
      drawPlot(data);
    } else {
      $("verdict").replaceChildren(el("span", "verdict-badge pending", stopped ? "no rule" : "\u2026"));
      $("best-answer").replaceChildren(el("span", "no-answer",
        stopped ? "No rule found before the stop." : "No rule yet."));
      $("best-words").textContent = "";
      $("best-by").textContent = "";
      $("copy").hidden = true;
    }
    bestSection.hidden = false;
    const answered = data && Array.isArray(data.engines) ? data.engines : [];
    $("agreement").textContent = data ? agreementText(data.agreement, names) : "";
    const box = $("engines");
    names.forEach((name, i) => {
      const e = answered.find((a) => a.name === name);
      const card = e ? engineCard(e, data) : pendingCard(name, pending(i));
      if (e && data.best && data.best.engine === name) card.classList.add("best");
      box.append(card);
    });
    enginesSection.hidden = names.length === 0;
    reopen(opened);
  }

  // The engines whose rows the reader opened, to keep them open as the rows of the same request
  // are drawn again.
  let drawnFor = null;

  function openCards(request) {
    const same = drawnFor === request.id;
    drawnFor = request.id;
    return same ? [...document.querySelectorAll(".engine[open]")].map((c) => c.dataset.engine) : [];
  }

  function reopen(names) {
    for (const card of document.querySelectorAll(".engine")) {
      if (names.includes(card.dataset.engine)) card.open = true;
    }
  }

  // The best answer, its verdict, its words and who found it.
  function showBest(data) {
    const given = Array.isArray(data.terms) ? data.terms : [];
    const verdict = data.verdict || "guess";
    $("verdict").replaceChildren(verdictBadge(verdict));
    sequence(given, data.best.answer);
    shownAnswer = hasAnswer(data.best.answer) ? list(data.best.answer) : null;
    $("best-words").textContent = data.best.words || "";
    const kind = ENGINE_KINDS[data.best.engine];
    $("best-by").textContent = "found by " + data.best.engine + (kind ? " (" + kind + ")" : "");
    $("copy").hidden = shownAnswer === null;
    $("copy").textContent = "Copy answer";
    $("copy-status").textContent = "";
  }

  function render(data, request, ms) {
    const opened = openCards(request);
    clearResults();
    shownAnswer = null;
    if (data.error) {
      setStatus("error", String(data.error));
      return;
    }
    if (data.mode === "missing" || data.mode === "odd-one-out") {
      renderQuestion(data, ms);
      return;
    }
    const engines = Array.isArray(data.engines) ? data.engines : [];
    const outOfTime = engines.filter((e) => e.status === "gave-up").map((e) => e.name);
    const note = outOfTime.length ? " The time limit stopped " + joinNames(outOfTime) + "." : "";
    if (data.best && Array.isArray(data.best.answer)) {
      showBest(data);
      setStatus("done", "Solved in " + formatSeconds(ms / 1000) + "." + note);
    } else {
      $("verdict").replaceChildren(verdictBadge("none"));
      $("best-answer").replaceChildren(el("span", "no-answer", "No rule found."));
      $("best-words").textContent = "";
      $("best-by").textContent = "";
      $("copy").hidden = true;
      setStatus("norule", "No solver found a rule for these terms. Each solver's reason is below." +
                note);
    }
    $("agreement").textContent = agreementText(data.agreement, engines);
    bestSection.hidden = false;
    const box = $("engines");
    for (const e of engines) {
      const card = engineCard(e, data);
      if (data.best && data.best.engine === e.name) card.classList.add("best");
      box.append(card);
    }
    enginesSection.hidden = engines.length === 0;
    reopen(opened);
    if (data.mode === "before") {
      $("best-by").textContent = "the terms before the first; " + $("best-by").textContent;
    } else if (data.best) {
      drawPlot(data);
    }
  }

  // Copies the answer; the page's own fallback where the clipboard interface is missing.
  async function copyAnswer() {
    if (shownAnswer === null) return;
    let ok = false;
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        await navigator.clipboard.writeText(shownAnswer);
        ok = true;
      }
    } catch (e) { /* fall back below */ }
    if (!ok) {
      const scratch = el("textarea");
      scratch.value = shownAnswer;
      scratch.setAttribute("readonly", "");
      scratch.className = "offscreen";
      document.body.append(scratch);
      scratch.select();
      try { ok = document.execCommand("copy"); } catch (e) { ok = false; }
      scratch.remove();
    }
    $("copy-status").textContent = ok ? "Copied " + shownAnswer + "." : "Copying failed: select the answer and copy it.";
    $("copy").textContent = ok ? "Copied" : "Copy answer";
  }

  // ---- Wiring -------------------------------------------------------------------------------
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    solveNow(event.timeStamp);
  });
  termsBox.addEventListener("input", scheduleSolve);
  countBox.addEventListener("input", scheduleSolve);
  limitBox.addEventListener("input", scheduleSolve);
  questionBox.addEventListener("change", (event) => solveNow(event.timeStamp));
  termsBox.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      solveNow(event.timeStamp);
    }
  });
  stopButton.addEventListener("click", stop);
  $("copy").addEventListener("click", copyAnswer);
  window.addEventListener("resize", fitPlot);
  // An example fills the form and solves it here, keeping its address as a plain link would.
  examplesSection.addEventListener("click", (event) => {
    const link = event.target.closest("a[href^='?']");
    if (!link || event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    const params = new URLSearchParams(link.getAttribute("href").slice(1));
    termsBox.value = params.get("terms") || "";
    countBox.value = params.get("n") || "1";
    solveNow(event.timeStamp);
  });
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && running) stop();
  });

  startWorker();
  const params = new URLSearchParams(location.search);
  if (params.has("n")) countBox.value = params.get("n");
  if (params.has("t")) limitBox.value = params.get("t");
  if (QUESTIONS[params.get("q")] !== undefined) questionBox.value = params.get("q");
  if (params.has("terms")) {
    termsBox.value = params.get("terms");
    solveNow();
  } else {
    setStatus("loading", "Loading the solvers\u2026");
  }
  termsBox.focus();
})();
