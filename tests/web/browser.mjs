// Test helpers for the page: a static file server on 127.0.0.1 and headless Chromium driven
// over its DevTools pipe (no npm packages, no downloaded browser).
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
};

// Serves `root` on 127.0.0.1 at a free port. `overrides` maps a URL path to a file served in
// its place (a test fixture standing in for one of the page's files); a path under one of the
// `mirrors` ("/slow/") serves the same files as the root does. Every request path is kept in
// `requests`.
export async function serve(root, overrides = {}, mirrors = []) {
  const requests = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    requests.push(url.pathname);
    let file = overrides[url.pathname];
    if (!file) {
      let wanted = decodeURIComponent(url.pathname);
      const mirror = mirrors.find((m) => wanted.startsWith(m));
      if (mirror) wanted = "/" + wanted.slice(mirror.length);
      const rel = path.normalize(wanted).replace(/^(\.\.[/\\])+/, "");
      file = path.join(root, rel.endsWith("/") ? rel + "index.html" : rel);
      if (!file.startsWith(root)) file = null;
    }
    fs.readFile(file || "", (err, data) => {
      if (err) {
        res.writeHead(404, { "content-type": "text/plain" });
        res.end("not found");
        return;
      }
      res.writeHead(200, {
        "content-type": TYPES[path.extname(file)] || "application/octet-stream",
        "cache-control": "no-store",
      });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, requests, close: () => new Promise((resolve) => server.close(resolve)) };
}

// Headless Chromium with a fresh profile, spoken to through --remote-debugging-pipe.
export class Browser {
  static async launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "nextterm-web-profile-"));
    const exe = process.env.CHROMIUM || "/usr/bin/chromium";
    const child = spawn(exe, [
      "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--disable-extensions", "--mute-audio", "--remote-debugging-pipe",
      `--user-data-dir=${profile}`, "about:blank",
    ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    let log = "";
    child.stderr.on("data", (d) => { log = (log + d).slice(-4000); });
    const browser = new Browser(child, profile, () => log);
    await browser.send("Target.setDiscoverTargets", { discover: false });
    return browser;
  }

  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = "";
    this.exited = new Promise((resolve) => child.on("exit", resolve));
    child.stdio[4].on("data", (chunk) => this.onData(chunk));
    child.on("exit", () => {
      for (const { reject } of this.pending.values()) {
        reject(new Error("chromium exited: " + this.log()));
      }
      this.pending.clear();
    });
  }

  onData(chunk) {
    this.buffer += chunk.toString("utf8");
    let end;
    while ((end = this.buffer.indexOf("\0")) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id !== undefined && this.pending.has(message.id)) {
        const { resolve, reject, method } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(method + ": " + message.error.message));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  on(listener) { this.listeners.push(listener); }

  // A new tab. Every URL that the tab or any of its workers asks for lands in `page.urls`.
  async newPage() {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId);
    this.on((m) => {
      if (m.method === "Network.requestWillBeSent") page.urls.push(m.params.request.url);
      if (m.method === "Runtime.exceptionThrown" && m.sessionId === sessionId) {
        page.errors.push(m.params.exceptionDetails.exception?.description ||
                         m.params.exceptionDetails.text);
      }
      if (m.method === "Target.attachedToTarget" && m.sessionId === sessionId) {
        const worker = m.params.sessionId;
        this.send("Network.enable", {}, worker)
          .then(() => this.send("Runtime.runIfWaitingForDebugger", {}, worker))
          .catch(() => {});
      }
    });
    await this.send("Network.enable", {}, sessionId);
    await this.send("Runtime.enable", {}, sessionId);
    await this.send("Page.enable", {}, sessionId);
    await this.send("Target.setAutoAttach",
                    { autoAttach: true, waitForDebuggerOnStart: true, flatten: true }, sessionId);
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]);
    } catch (e) { /* already gone */ }
    await Promise.race([this.exited, new Promise((r) => setTimeout(r, 3000))]);
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.urls = [];
    this.errors = [];
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async goto(url) {
    const loaded = new Promise((resolve) => {
      this.browser.on((m) => {
        if (m.sessionId === this.sessionId && m.method === "Page.loadEventFired") resolve();
      });
    });
    await this.send("Page.navigate", { url });
    await loaded;
  }

  // The value of a page expression (awaited when it is a promise).
  async eval(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate", {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) {
      throw new Error("page: " + (exceptionDetails.exception?.description || exceptionDetails.text));
    }
    return result.value;
  }

  // Polls `expression` until it is truthy; bounded by `ms`.
  async waitFor(expression, ms = 20000) {
    const until = Date.now() + ms;
    for (;;) {
      const value = await this.eval(expression);
      if (value) return value;
      if (Date.now() > until) throw new Error("timed out waiting for " + expression);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async key(key, modifiers = 0) {
    const codes = { Tab: 9, Enter: 13, Escape: 27 };
    const base = { key, code: key, windowsVirtualKeyCode: codes[key] || 0, modifiers };
    await this.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...base });
    if (key === "Enter") await this.send("Input.dispatchKeyEvent", { type: "char", text: "\r", ...base });
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", ...base });
  }

  async type(text) { await this.send("Input.insertText", { text }); }

  // A real mouse click in the middle of the element that selector finds, as a user's gesture.
  async click(selector) {
    const box = await this.eval(`(() => {
      const node = document.querySelector(${JSON.stringify(selector)});
      if (!node) return null;
      node.scrollIntoView({ block: "center" });
      const r = node.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    })()`);
    if (!box) throw new Error("nothing to click at " + selector);
    const base = { x: box.x, y: box.y, button: "left", clickCount: 1 };
    await this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: box.x, y: box.y });
    await this.send("Input.dispatchMouseEvent", { type: "mousePressed", ...base });
    await this.send("Input.dispatchMouseEvent", { type: "mouseReleased", ...base });
  }

  async viewport(width, height) {
    await this.send("Emulation.setDeviceMetricsOverride",
                    { width, height, deviceScaleFactor: 1, mobile: width < 600 });
  }

  async screenshot(file) {
    const { data } = await this.send("Page.captureScreenshot", { format: "png", captureBeyondViewport: true });
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, Buffer.from(data, "base64"));
  }
}
