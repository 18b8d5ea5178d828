// Soma's browser build in headless Chromium with software WebGL 2, driven as a phone drives it:
// CDP touch events for taps, a one-finger drag and a two-finger pinch, the browser's back
// gesture, a reload to check what must survive it, and the accessibility tree. The app's state
// is read through the page's test hook (window.soma.state()); screenshots of each step go to
// build/web-test/ (or $SOMA_WEB_TEST_OUT).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.join(root, "build/web");
const out = process.env.SOMA_WEB_TEST_OUT || path.join(root, "build/web-test");
const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

let server, browser, page, cdp, origin, profile;
const consoleErrors = [];
const failedRequests = [];

function chromium() {
  if (process.env.SOMA_CHROMIUM) return process.env.SOMA_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error("no chromium on PATH: install Debian's chromium or set SOMA_CHROMIUM");
}

// Serves build/web/ on a free loopback port, as scripts/web does.
function serve() {
  return new Promise((resolve, reject) => {
    server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site],
                   {stdio: ["ignore", "pipe", "pipe"]});
    server.stdout.on("data", (chunk) => {
      const port = /port (\d+)/.exec(chunk.toString());
      if (port) resolve(`http://127.0.0.1:${port[1]}`);
    });
    server.on("exit", (code) => reject(new Error(`http.server exited with ${code}`)));
  });
}

async function shot(name) {
  await page.screenshot({path: path.join(out, `${name}.png`)});
}

const state = () => page.evaluate(() => window.soma.state());

// Waits until `check(state)` holds, for up to `ms`; returns the state.
async function until(check, what, ms = 10000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await state();
    if (check(last)) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 400)}`);
}

async function touch(type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y], id) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
  });
}

// A full-screen ad covers the app: the back gesture closes it, as on a phone.
async function closeAd() {
  if (!(await state()).ad) return;
  await shot("ad");
  await page.goBack();
  await until((s) => !s.ad, "the ad to close");
}

// A finger tap in the middle of the button at `buttonPath`.
async function tapButton(buttonPath) {
  await closeAd();
  const s = await until((s) => s.buttons.some((b) => b.path === buttonPath), `button ${buttonPath}`);
  const b = s.buttons.find((b) => b.path === buttonPath);
  const at = [b.x + b.width / 2, b.y + b.height / 2];
  await touch("touchStart", [at]);
  await touch("touchEnd", []);
}

async function open() {
  await page.goto(origin + "/", {waitUntil: "load"});
  await page.waitForFunction(() => window.somaFirstFrameAt !== undefined, {timeout: 30000});
}

before(async () => {
  assert.ok(existsSync(path.join(site, "soma-app.wasm")), "build/web/ is missing: run scripts/web --build-only");
  mkdirSync(out, {recursive: true});
  origin = await serve();
  profile = mkdtempSync(path.join(tmpdir(), "soma-chromium-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses to start as root without it
  browser = await puppeteer.launch({executablePath: chromium(), headless: true, userDataDir: profile, args});
  page = await browser.newPage();
  page.on("console", (message) => { if (message.type() === "error") consoleErrors.push(message.text()); });
  page.on("pageerror", (error) => consoleErrors.push(String(error)));
  page.on("response", (response) => { if (response.status() >= 400) failedRequests.push(`${response.status()} ${response.url()}`); });
  await page.setViewport(phone);
  cdp = await page.createCDPSession();
});

after(async () => {
  await browser?.close();
  server?.kill();
  if (profile) rmSync(profile, {recursive: true, force: true});
});

test("the page loads, draws home and requests nothing that is not there", async () => {
  await open();
  const s = await state();
  assert.equal(s.scene, 0);
  await shot("01-home");
  assert.deepEqual(consoleErrors, []);
  assert.deepEqual(failedRequests, []);
});

test("an unchanging home screen draws nothing and a tap wakes it", async () => {
  // Settle: the first frames after loading may still draw.
  await new Promise((r) => setTimeout(r, 1500));
  const drawn = await page.evaluate(() => window.soma.framesDrawn());
  const engineFrames = (await state()).frames;
  const metrics = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  await cdp.send("Performance.enable");
  const start = await metrics();
  await new Promise((r) => setTimeout(r, 5000));
  const end = await metrics();
  const busy = (end.TaskDuration - start.TaskDuration) / (end.Timestamp - start.Timestamp);
  console.log(`idle home: ${(busy * 100).toFixed(2)} % of a core busy over ${(end.Timestamp - start.Timestamp).toFixed(1)} s, ` +
              `${await page.evaluate(() => window.soma.framesDrawn()) - drawn} frames drawn`);
  assert.equal(await page.evaluate(() => window.soma.framesDrawn()), drawn, "no frame drawn while nothing changes");
  // The engine's clock kept real time meanwhile (it runs the frames it slept through).
  await tapButton("Canvas/Walkthrough/step1_pannl/Next");
  const after = await until((s) => !s.buttons.some((b) => b.path === "Canvas/Walkthrough/step1_pannl/Next"), "the walkthrough's next step");
  assert.ok(after.frames - engineFrames >= 5 * 60, `the engine ran ${after.frames - engineFrames} frames in over 5 s`);
  assert.ok(await page.evaluate(() => window.soma.framesDrawn()) > drawn, "the tap was drawn");
  await shot("01b-walkthrough-step2");
  await open();  // the walkthrough starts afresh for the next test
  await until((s) => s.buttons.some((b) => b.path === "Canvas/Walkthrough/step1_pannl/Next"), "a fresh walkthrough");
});

test("taps go from home to a system and its model", async () => {
  // The first-run walkthrough, to its end (its finished state must survive a reload).
  await tapButton("Canvas/Walkthrough/step1_pannl/Next");
  await tapButton("Canvas/Walkthrough/step2_pannel/Next");
  await tapButton("Canvas/Walkthrough/step3_pannl/Next");
  await tapButton("Canvas/Systems/Heart");
  await until((s) => s.scene === 3, "the heart scene");
  await shot("02-heart-menu");
  await tapButton("Canvas/MainMenu_Pannel/Three_D_Body_Button");
  await until((s) => s.model !== undefined, "the heart model");
  await shot("03-heart-model");
});

test("one finger turns the model and two fingers pinch to zoom", async () => {
  const before = await state();
  const centre = [phone.width / 2, phone.height / 2];
  await touch("touchStart", [centre]);
  for (let i = 1; i <= 10; i++) await touch("touchMove", [[centre[0] + 12 * i, centre[1]]]);
  await touch("touchEnd", []);
  const turned = await until((s) => JSON.stringify(s.model.forward) !== JSON.stringify(before.model.forward), "the model to turn");
  assert.equal(turned.camera.fov, before.camera.fov, "a drag does not zoom");

  await touch("touchStart", [[centre[0] - 40, centre[1]], [centre[0] + 40, centre[1]]]);
  for (let i = 1; i <= 10; i++) {
    await touch("touchMove", [[centre[0] - 40 - 8 * i, centre[1]], [centre[0] + 40 + 8 * i, centre[1]]]);
    await new Promise((r) => setTimeout(r, 20));
  }
  await touch("touchEnd", []);
  const zoomed = await until((s) => s.camera.fov < before.camera.fov, "the camera to zoom in");
  assert.ok(zoomed.camera.fov < before.camera.fov);
  await shot("04-heart-turned-zoomed");
});

test("a label and a description open", async () => {
  await tapButton("Canvas/Three_D_Body/Labels/Buttons/AortaButn");
  await until((s) => s.texts.some((t) => /aorta/i.test(t)), "the aorta's label text");
  await shot("05-label-aorta");
  await tapButton("Canvas/Three_D_Body/BackToMenu");
  await tapButton("Canvas/MainMenu_Pannel/HeartDetail_Button");
  await until((s) => s.buttons.some((b) => b.path === "Canvas/Heart_Pannel/Buttons/One_Butn"), "the heart's descriptions");
  await tapButton("Canvas/Heart_Pannel/Buttons/One_Butn");
  await until((s) => s.texts.some((t) => /pericardium/i.test(t)), "the second description");
  await shot("06-description");
});

test("the accessibility tree names the screen and its buttons, and a mirrored button works", async () => {
  const tree = await page.accessibility.snapshot({interestingOnly: true});
  const nodes = [];
  const walk = (node) => { nodes.push(node); (node.children || []).forEach(walk); };
  walk(tree);
  const s = await state();
  assert.ok(nodes.some((n) => n.role === "heading" && n.name === s.title), `a heading names the screen "${s.title}"`);
  const back = nodes.find((n) => n.role === "button" && /menu/i.test(n.name));
  assert.ok(back, "the screen's buttons are real buttons: " + nodes.filter((n) => n.role === "button").map((n) => n.name).join(", "));
  const [element] = await page.$$(`xpath/.//main[@id="soma-mirror"]//button[normalize-space()="${back.name}"]`);
  await element.focus();  // as a keyboard user: the mirror shows itself while it has the focus
  await page.keyboard.press("Enter");
  await until((s) => s.buttons.some((b) => b.path === "Canvas/MainMenu_Pannel/HeartDetail_Button"), "the menu after the mirrored press");
});

test("the back gesture is the back key: on home it asks before leaving", async () => {
  await tapButton("Canvas/MainMenu_Pannel/BackToHome_Button");
  await until((s) => s.scene === 0, "home");
  await page.goBack();
  await until((s) => s.texts.some((t) => /leave|exit|quit/i.test(t)), "the exit question");
  await shot("07-exit-question");
  await tapButton("Canvas/ExitPannel/No");
  await until((s) => !s.texts.some((t) => /leave|exit|quit/i.test(t)), "the question to close");
});

test("the mute choice and the finished walkthrough survive a reload", async () => {
  await tapButton("Canvas/SoundOnButton");
  await until((s) => s.volume === 0, "sound off");
  await new Promise((r) => setTimeout(r, 500));  // IndexedDB saves after the write
  await open();
  const s = await state();
  assert.equal(s.volume, 0, "still muted after a reload");
  assert.ok(!s.buttons.some((b) => b.path.startsWith("Canvas/Walkthrough/")), "the walkthrough stays finished");
  await shot("08-after-reload");
  assert.deepEqual(consoleErrors, []);
  assert.deepEqual(failedRequests, []);
});

test("once loaded, the app starts again offline", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  try {
    await open();
    const s = await state();
    assert.equal(s.scene, 0);
    await shot("09-offline");
  } finally {
    await page.setOfflineMode(false);
  }
});

test("typing on a keyboard searches, misspelt or not", async () => {
  await tapButton("Canvas/SearchButton");
  await page.keyboard.type("pericardum");
  const found = await until((s) => [...s.texts, ...s.buttons.map((b) => b.caption)].some((t) => /pericardium/i.test(t)),
                            "a result for the misspelt query");
  assert.ok(found);
  await shot("10-search");
});

test("under the search sheet the mirror offers no launcher button to click through", async () => {
  // The search sheet of the test before is still open over home's launcher grid.
  await until((s) => s.scene === 0 && s.buttons.some((b) => b.path.startsWith("Canvas/Search/")), "the search sheet");
  const mirrored = async () => page.$$eval("#soma-mirror-buttons button", (buttons) => buttons.map((b) => b.textContent));
  const texts = await page.$$eval("#soma-mirror-texts p", (ps) => ps.map((p) => p.textContent));
  const buttons = await mirrored();
  assert.ok(!buttons.some((caption) => /^heart/i.test(caption)), "no grid cell nor system button: " + buttons.join(", "));
  assert.ok(texts.some((t) => /under a card/.test(t)), "the mirror says why: " + texts.join(" | "));
});
