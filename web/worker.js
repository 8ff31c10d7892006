// Runs the compiled solvers off the page's thread. Messages in: {id, terms, count, question,
// limit} (question 0 what comes next, 1 what came before, 2 which term is wrong; limit the
// seconds the engines may take in all, 0 for none). Messages out: {type: "ready"} once the
// module is loaded, {type: "failed", message} when it cannot be, {type: "crashed", id, message}
// when it aborts, and for each request:
//   {type: "begun", id, engines, order}   the engines' names, when the answer comes engine by
//                                    engine, and the order in which they are asked (indices)
//   {type: "step", id, engine, json, ms}   after each engine: the answer ranked over the
//                                    engines asked so far (engine is the index just asked)
//   {type: "result", id, json, ms}   the whole answer, the text of the `nextterm --json` object
// A request that arrives before the module is ready waits for it; the time limit counts from
// when the request is taken up.
/* global createNexttermModule */
"use strict";

importScripts("nextterm.js");

let begin = null;
let step = null;
let waiting = null;

function run(request) {
  const started = performance.now();
  const limit = request.limit > 0 ? request.limit : 0;
  // The time the next engine may take: 0 when there is no limit, below 0 once it has passed.
  const left = () => {
    if (!limit) return 0;
    const seconds = limit - (performance.now() - started) / 1000;
    return seconds > 0 ? seconds : -1;
  };
  const ms = () => performance.now() - started;
  try {
    let json = begin(request.terms, request.count, request.question || 0, limit);
    let first = null;
    try {
      first = JSON.parse(json);
    } catch (e) { /* the page says that it cannot read the answer */ }
    if (first && Array.isArray(first.steps) && Array.isArray(first.order)) {
      postMessage({ type: "begun", id: request.id, engines: first.steps, order: first.order });
      for (const i of first.order) {
        json = step(i, left());
        postMessage({ type: "step", id: request.id, engine: i, json, ms: ms() });
      }
    }
    postMessage({ type: "result", id: request.id, json, ms: ms() });
  } catch (error) {
    // The module aborted; it cannot be used again. The page starts a fresh worker.
    postMessage({ type: "crashed", id: request.id, message: String(error && error.message || error) });
  }
}

// Solves two small puzzles once before saying ready: the engines' first run in a fresh module
// is several times slower than the next ones (the browser is still making their code fast),
// and the user's first puzzle should not pay for it.
function warmUp() {
  for (const terms of ["1 2 4 8", "A C E"]) {
    try {
      const first = JSON.parse(begin(terms, 1, 0, 1));
      for (const i of first.order || []) step(i, 1);
    } catch (e) { /* the first real request reports what is wrong */ }
  }
}

createNexttermModule().then(
  (module) => {
    // The terms go through the heap, not the stack, so that a long paste reaches the solve
    // call (which says in words what is too long) instead of overflowing the stack.
    begin = (text, count, question, limit) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      try {
        module.stringToUTF8(text, at, size);
        return module.UTF8ToString(module._nextterm_begin_json(at, count, question, limit));
      } finally {
        module._free(at);
      }
    };
    step = (index, secondsLeft) => module.UTF8ToString(module._nextterm_step_json(index, secondsLeft));
    warmUp();
    postMessage({ type: "ready" });
    if (waiting) {
      const request = waiting;
      waiting = null;
      run(request);
    }
  },
  (error) => postMessage({ type: "failed", message: String(error && error.message || error) })
);

onmessage = (event) => {
  if (begin) run(event.data);
  else waiting = event.data;
};
