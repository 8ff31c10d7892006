// The page: reads the terms and the wanted count, asks the solver worker as the user types,
// and presents the `nextterm --json` object it gets back. Nothing here solves anything.
"use strict";

(function () {
  const MAX_COUNT = 100;       // wanted terms the page asks for at most
  const TYPING_PAUSE_MS = 250; // solve once typing has paused this long
  const MAX_SHARED_TEXT = 4000; // longest terms text put into the address

  const $ = (id) => document.getElementById(id);
  const form = $("puzzle");
  const termsBox = $("terms");
  const countBox = $("count");
  const stopButton = $("stop");
  const statusLine = $("status");
  const bestSection = $("best");
  const enginesSection = $("engines-section");

  const STATUS_WORDS = {
    "rule": "rule found",
    "no-rule": "no rule fits",
    "refused": "refused",
    "gave-up": "gave up",
    "error": "error",
  };

  // ---- The worker ---------------------------------------------------------------------------
  // One request at a time. A newer request while one is running makes the running one stale:
  // the worker is ended and started afresh, which is also what Stop does.
  let worker = null;
  let workerReady = false;
  let running = null;   // the request the worker is on: {id, terms, count}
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
    if (message.type !== "result" || !running || message.id !== running.id) return;
    const request = running;
    running = null;
    setBusy(false);
    let data;
    try {
      data = JSON.parse(message.json);
    } catch (e) {
      showError("The solvers gave an answer this page cannot read.");
      return;
    }
    render(data, request, message.ms);
  }

  // ---- Reading the form ---------------------------------------------------------------------
  function readCount() {
    const text = countBox.value.trim();
    if (!/^\d+$/.test(text)) return null;
    const n = Number(text);
    return n >= 1 && n <= MAX_COUNT ? n : null;
  }

  // The address that reproduces the puzzle: ?terms=2,4,6,8&n=2 (commas stay readable).
  function addressFor(terms, count) {
    const encoded = encodeURIComponent(terms).replace(/%2C/gi, ",");
    return "?terms=" + encoded + "&n=" + count;
  }

  let typingTimer = null;

  function scheduleSolve() {
    clearTimeout(typingTimer);
    typingTimer = setTimeout(solveNow, TYPING_PAUSE_MS);
  }

  function solveNow() {
    clearTimeout(typingTimer);
    const terms = termsBox.value;
    const count = readCount();
    // A long paste stays out of the address: browsers cut or refuse very long addresses.
    if (count !== null && terms.length <= MAX_SHARED_TEXT) {
      const address = addressFor(terms, count);
      history.replaceState(null, "", address);
      $("share").href = address;
    }
    if (terms.trim() === "") {
      cancelRunning();
      clearResults();
      setStatus("empty", "Type at least one term, for example 2, 4, 6, 8.");
      return;
    }
    if (count === null) {
      cancelRunning();
      clearResults();
      setStatus("error", "The wanted terms must be a whole number from 1 to " + MAX_COUNT + ".");
      return;
    }
    if (running) restartWorker();
    running = { id: nextId++, terms, count };
    setBusy(true);
    worker.postMessage(running);
  }

  function cancelRunning() {
    if (!running) return;
    running = null;
    setBusy(false);
    restartWorker();
  }

  function stop() {
    if (!running) return;
    cancelRunning();
    setStatus("stopped", "Stopped. Change the terms or press Solve to try again.");
    termsBox.focus();
  }

  // ---- Showing ------------------------------------------------------------------------------
  function setStatus(state, text) {
    statusLine.dataset.state = state;
    statusLine.textContent = text;
  }

  function setBusy(busy) {
    stopButton.disabled = !busy;
    document.body.setAttribute("aria-busy", busy ? "true" : "false");
    if (busy) {
      setStatus("working", workerReady ? "Working\u2026" : "Loading the solvers\u2026");
    }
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

  // The given terms, then the wanted ones set apart.
  function sequence(given, wanted) {
    const p = $("best-answer");
    p.replaceChildren();
    if (given.length) p.append(el("span", "given", list(given) + ", "));
    p.append(el("span", "wanted", list(wanted)));
  }

  // Where the engines agree: the front end's groups of equal answers, most engines first.
  function agreementText(groups, engines) {
    if (!Array.isArray(groups) || groups.length === 0) return "";
    if (groups.length === 1 && groups[0].engines.length === engines.length && engines.length > 1) {
      return "All engines agree.";
    }
    const shared = groups.filter((g) => g.engines.length > 1);
    if (shared.length) {
      return shared.map((g) => "Agree: " + joinNames(g.engines) + " give " + list(g.answer) + ".")
        .join(" ");
    }
    return groups.length > 1 ? "The engines differ." : "";
  }

  function joinNames(names) {
    return names.length < 2 ? names.join("") :
      names.slice(0, -1).join(", ") + " and " + names[names.length - 1];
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

  function engineCard(e) {
    const card = el("article", "engine");
    card.dataset.engine = e.name;
    card.dataset.status = e.status;
    const title = el("h3");
    title.append(el("span", "name", e.name));
    title.append(el("span", "badge " + e.status, STATUS_WORDS[e.status] || e.status));
    if (typeof e.seconds === "number") {
      title.append(el("span", "seconds", formatSeconds(e.seconds)));
    }
    card.append(title);
    const answer = e.answer || [];
    card.append(el("p", "answer", answer.length ? list(answer) : "(no answer)"));
    if (e.explanation) card.append(el("p", "explanation", e.explanation));
    if (e.via === "capitals") {
      card.append(el("p", "via", "Solved with the letters as capitals, answered in lower case."));
    } else if (e.via) {
      card.append(el("p", "via", "Reached via " + e.via + "."));
    }
    const meta = [];
    if (typeof e.rank === "number") meta.push("ranked " + e.rank);
    if (typeof e.cost === "number") meta.push("rule of " + e.cost + " bits");
    if (typeof e.spare === "number" && e.status === "rule") {
      meta.push(e.spare + (e.spare === 1 ? " term" : " terms") + " to spare");
    }
    if (meta.length) card.append(el("p", "meta", meta.join(" \u00b7 ")));
    if (e.rule) {
      const rule = el("p", "rule", "Rule: ");
      rule.append(el("code", "", e.rule));
      card.append(rule);
    }
    if (e.tree && typeof e.tree === "object" && e.tree.family) {
      const details = el("details", "tree-box");
      details.open = true;
      details.append(el("summary", "", "Rule as a tree"));
      const ul = el("ul", "tree");
      ul.append(treeNode(e.tree));
      details.append(ul);
      card.append(details);
    }
    return card;
  }

  function formatSeconds(s) {
    return s < 0.001 ? (s * 1e6).toFixed(0) + " \u00b5s" :
      s < 1 ? (s * 1e3).toFixed(1) + " ms" : s.toFixed(2) + " s";
  }

  function render(data, request, ms) {
    clearResults();
    if (data.error) {
      setStatus("error", String(data.error));
      return;
    }
    const engines = Array.isArray(data.engines) ? data.engines : [];
    const given = Array.isArray(data.terms) ? data.terms : [];
    if (data.best && Array.isArray(data.best.answer)) {
      sequence(given, data.best.answer);
      $("best-by").textContent = "by " + data.best.engine;
      setStatus("done", "Solved in " + formatSeconds(ms / 1000) + ".");
    } else {
      $("best-answer").replaceChildren(el("span", "none", "No rule found."));
      $("best-by").textContent = "";
      setStatus("norule", "No solver found a rule for these terms. Each solver's reason is below.");
    }
    $("agreement").textContent = agreementText(data.agreement, engines);
    bestSection.hidden = false;
    const box = $("engines");
    for (const e of engines) {
      const card = engineCard(e);
      if (data.best && data.best.engine === e.name) card.classList.add("best");
      box.append(card);
    }
    enginesSection.hidden = engines.length === 0;
  }

  // ---- Wiring -------------------------------------------------------------------------------
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    solveNow();
  });
  termsBox.addEventListener("input", scheduleSolve);
  countBox.addEventListener("input", scheduleSolve);
  termsBox.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      solveNow();
    }
  });
  stopButton.addEventListener("click", stop);
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && running) stop();
  });

  startWorker();
  const params = new URLSearchParams(location.search);
  if (params.has("n")) countBox.value = params.get("n");
  if (params.has("terms")) {
    termsBox.value = params.get("terms");
    solveNow();
  } else {
    setStatus("loading", "Loading the solvers\u2026");
  }
  termsBox.focus();
})();
