// Runs the compiled solvers off the page's thread. Messages in: {id, terms, count, question}
// (question 0 what comes next, 1 what came before, 2 which term is wrong). Messages
// out: {type: "ready"} once the module is loaded, {type: "failed", message} when it cannot be,
// and {type: "result", id, json, ms} for each request, json being the text of the
// `nextterm --json` object. A request that arrives before the module is ready waits for it.
/* global createNexttermModule */
"use strict";

importScripts("nextterm.js");

let solve = null;
let waiting = null;

function run(request) {
  const started = performance.now();
  let json;
  try {
        json = solve(request.terms, request.count, request.question || 0);
  } catch (error) {
    // The module aborted; it cannot be used again. The page starts a fresh worker.
    postMessage({ type: "crashed", id: request.id, message: String(error && error.message || error) });
    return;
  }
  postMessage({ type: "result", id: request.id, json, ms: performance.now() - started });
}

createNexttermModule().then(
  (module) => {
    // The terms go through the heap, not the stack, so that a long paste reaches the solve
    // call (which says in words what is too long) instead of overflowing the stack.
        solve = (text, count, question) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      try {
        module.stringToUTF8(text, at, size);
        return module.UTF8ToString(module._nextterm_ask_json(at, count, question));
      } finally {
        module._free(at);
      }
    };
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
  if (solve) run(event.data);
  else waiting = event.data;
};
