// What the web tests share: where the built page and the native front end are, and the native
// answer that the page must match.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const WEB_DIR = path.resolve(process.env.WEB_DIR || path.join(ROOT, "build/web"));
export const NEXTTERM = path.resolve(process.env.NEXTTERM_EXE || path.join(ROOT, "build/bin/nextterm"));
export const ARTEFACTS = path.resolve(process.env.WEB_ARTEFACTS || path.join(ROOT, "build/web-test"));

for (const file of [path.join(WEB_DIR, "nextterm.wasm"), NEXTTERM]) {
  if (!fs.existsSync(file)) {
    throw new Error(`${file} is missing: run scripts/build-web and build nextterm first`);
  }
}

// `nextterm --json -n COUNT TEXT` parsed, or null when it prints no object (usage errors).
// Without a time limit: the answers compared must not depend on the machine's load.
export function nativeJson(termsText, count) {
  const run = spawnSync(NEXTTERM, ["--json", "--time-limit", "0", "-n", String(count), "--", termsText],
                        { encoding: "utf8", timeout: 60000 });
  if (run.error) throw run.error;
  if (run.status !== 0 && run.status !== 1) return null;
  return JSON.parse(run.stdout);
}

// The object without what differs from run to run: wall times.
export function withoutTimes(value) {
  if (Array.isArray(value)) return value.map(withoutTimes);
  if (value === null || typeof value !== "object") return value;
  const out = {};
  for (const [key, v] of Object.entries(value)) {
    if (key !== "seconds") out[key] = withoutTimes(v);
  }
  return out;
}

export { execFileSync };
