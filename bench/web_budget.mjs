// Measures the browser build's budgets in one run, beside the desktop build on this machine:
//   - the download: soma-app.wasm + soma-app.data (+ the page's scripts), gzip-compressed;
//   - navigation to the first drawn frame of home, and a tap on a system to that system's
//     scene, in headless Chromium (software WebGL 2), against the desktop window under Xvfb:
//     process start to its first frame, and a click to the system's scene.
// Usage (after scripts/web --build-only and a default build): node bench/web_budget.mjs [RUNS]
import { createRequire } from "node:module";
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { readFileSync, mkdtempSync, rmSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const puppeteer = createRequire(path.join(root, "tests/web/package.json"))("puppeteer-core");
const site = path.join(root, "build/web");
const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// --- Download size.
let total = 0;
for (const name of ["soma-app.wasm", "soma-app.data", "soma-app.js", "soma-page.js", "index.html"]) {
  const bytes = readFileSync(path.join(site, name));
  const gz = gzipSync(bytes, {level: 9}).length;
  total += gz;
  console.log(`download ${name.padEnd(14)} ${(bytes.length / 1e6).toFixed(2)} MB, gzip ${(gz / 1e6).toFixed(2)} MB`);
}
console.log(`download total gzip ${(total / 1e6).toFixed(2)} MB (aim: under 4 MB)`);

// --- The browser: navigation to home's first frame, and a tap on Heart to scene 3.
const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site], {stdio: ["ignore", "pipe", "ignore"]});
const origin = await new Promise((resolve) => server.stdout.on("data", (c) => {
  const port = /port (\d+)/.exec(c.toString());
  if (port) resolve(`http://127.0.0.1:${port[1]}`);
}));
const chromium = process.env.SOMA_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const web = {first: [], tap: []};
for (let i = 0; i < runs; i++) {
  const profile = mkdtempSync(path.join(tmpdir(), "soma-bench-"));
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args});
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await page.goto(origin + "/");
  await page.waitForFunction(() => window.somaFirstFrameAt !== undefined, {timeout: 60000});
  web.first.push(await page.evaluate(() => window.somaFirstFrameAt));
  // Past the walkthrough, then time a tap on Heart until the heart scene runs.
  const tap = async (buttonPath) => {
    const b = (await page.evaluate(() => window.soma.state())).buttons.find((b) => b.path === buttonPath);
    await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  };
  await tap("Canvas/Walkthrough/step1_pannl/Skip");
  await new Promise((r) => setTimeout(r, 300));
  const start = await page.evaluate(() => performance.now());
  await tap("Canvas/Systems/Heart");
  await page.waitForFunction(() => window.soma.state().scene === 3, {polling: "raf", timeout: 30000});
  web.tap.push((await page.evaluate(() => performance.now())) - start);
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}
server.kill();

// --- The desktop window under Xvfb: start to the first frame, and the same tap.
const soma = path.join(root, "build/default/soma");
const seconds = (argv) => {
  const data = mkdtempSync(path.join(tmpdir(), "soma-bench-data-"));
  const t0 = process.hrtime.bigint();
  const run = spawnSync("xvfb-run", ["-a", soma, "--data-dir", data, "window", ...argv], {stdio: "ignore"});
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  rmSync(data, {recursive: true, force: true});
  if (run.status !== 0) throw new Error(`soma window ${argv.join(" ")} failed`);
  return ms;
};
const desktop = {first: [], tap: []};
const shot = path.join(tmpdir(), "soma-bench.png");
// The walkthrough's Skip, then Heart (canvas points of the home scene's rects); the window
// clicks once every 30 frames, so Heart is clicked in frame 60. Unpaced (--frame-stats), the
// seven frames after it (the button's 0.1 s delay, the load, the first frame of the heart)
// cost their work only; the paced app also waits out the delay, which is added back.
const clicks = ["--click", "760", "1090", "--click", "285", "825"];
const delay = 6 * 1000 / 60;
for (let i = 0; i < runs; i++) {
  desktop.first.push(seconds(["--frames", "1", "--screenshot", shot]));
  const before = seconds(["--frames", "60", "--frame-stats", "--screenshot", shot, ...clicks]);
  const after = seconds(["--frames", "67", "--frame-stats", "--screenshot", shot, ...clicks]);
  desktop.tap.push(after - before + delay);
}
const report = (name, w, d) =>
  console.log(`${name}: browser ${median(w).toFixed(0)} ms, desktop ${median(d).toFixed(0)} ms, ratio ${(median(w) / median(d)).toFixed(2)}`);
console.log(`medians of ${runs} runs`);
report("navigation to home's first frame", web.first, desktop.first);
report("tap on a system to its scene", web.tap, desktop.tap);
