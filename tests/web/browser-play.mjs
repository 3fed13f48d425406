// Plays the browser build in headless Chromium: the page loads with no error in its console,
// frames run, the menu draws, a claimed daily reward is saved and a tap starts a run, and the
// save is still there after the page is reloaded. Prints the page's figures (first frame, time
// per turn of the loop); scripts/web-test.sh runs it against build/web served on localhost.
// Usage: node tests/web/browser-play.mjs URL SHOT_DIR PUPPETEER_DIR
import { createRequire } from "module";
import fs from "fs";
import os from "os";
import path from "path";

const [url, shotDir, puppeteerDir] = process.argv.slice(2);
const require = createRequire(path.join(puppeteerDir, "node_modules") + "/");
const puppeteer = require("puppeteer-core");
fs.mkdirSync(shotDir, { recursive: true });

const failures = [];
const fail = (what) => {
  failures.push(what);
  console.log("FAIL: " + what);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const W = 1280, H = 720;
// The game fills the 16:9 page exactly, so its buttons sit at fixed fractions of it.
const at = (fx, fy) => [Math.round(fx * W), Math.round(fy * H)];
const spots = {
  play: at(0.54, 0.52),
  dailyRewards: at(0.156, 0.559),
  claim: at(0.344, 0.656),
  rewardOk: at(0.5, 0.711),
  close: at(0.5, 0.85),
  store: at(0.156, 0.361),
};

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "gravemaw-chromium-"));
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         `--window-size=${W},${H}`, "--mute-audio"],
});

async function open(page) {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.frames > 0, { timeout: 60000 });
}

// The screenshot is read back in the page: a blank or flat picture has next to no colours.
async function colours(page, name) {
  const file = path.join(shotDir, name + ".png");
  const png = await page.screenshot({ encoding: "base64" });
  fs.writeFileSync(file, Buffer.from(png, "base64"));
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png);
}

const readFile = (page, file) =>
  page.evaluate((f) => {
    try {
      return Array.from(Module.FS.readFile(f)).map((b) => b.toString(16).padStart(2, "0")).join("");
    } catch (e) {
      return "";
    }
  }, file);
const stored = (page) => page.waitForFunction(() => !Module.gravemawStore.syncing, { timeout: 10000 });
const click = async (page, spot, wait) => {
  await page.mouse.click(spot[0], spot[1]);
  await sleep(wait);
};

try {
  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H });
  page.on("console", (m) => {
    if (m.type() === "error") fail("console error: " + m.text());
  });
  page.on("pageerror", (e) => fail("page error: " + e.message));

  await open(page);
  const first = await page.evaluate(() => Module.firstFrameAt);
  const framesBefore = await page.evaluate(() => Module.frames);
  await sleep(1000);
  const framesAfter = await page.evaluate(() => Module.frames);
  if (framesAfter - framesBefore < 10) fail(`frames stalled: ${framesBefore} then ${framesAfter} a second later`);

  // The logo stands for ten seconds on a first start, then the menu.
  await sleep(11000);
  const menuColours = await colours(page, "menu");
  if (menuColours < 12) fail(`the menu looks blank (${menuColours} colours)`);

  // Today's free reward is saved at once.
  await click(page, spots.dailyRewards, 1200);
  await click(page, spots.claim, 1500);
  await colours(page, "reward");
  await click(page, spots.rewardOk, 800);
  await click(page, spots.close, 800);
  await stored(page);
  const saved = await readFile(page, "/data/gravemaw/save.dat");
  if (!saved) fail("claiming the daily reward left no save.dat");

  // A tap on the middle plays: the intro (a tap skips it), then the run.
  const analytics = "/data/gravemaw/analytics.jsonl";
  await click(page, spots.play, 1500);
  await click(page, spots.play, 1500);
  await click(page, spots.play, 1500);
  let running = false;
  for (let i = 0; i < 40 && !running; ++i) {
    const text = Buffer.from(await readFile(page, analytics), "hex").toString();
    running = text.includes("first_enemy_encountered");
    if (!running) await sleep(500);
  }
  if (!running) fail("tapping the menu did not start a run (no enemy met)");
  await page.mouse.down();
  await sleep(900);
  await page.mouse.up();
  const runColours = await colours(page, "run");
  if (runColours < 12) fail(`the run looks blank (${runColours} colours)`);
  const turns = await page.evaluate(() => Module.turnMs.slice());

  // What was saved last is there after a reload, from the browser's storage.
  await stored(page);
  const lastSaved = await readFile(page, "/data/gravemaw/save.dat");
  await open(page);
  const reloaded = await readFile(page, "/data/gravemaw/save.dat");
  if (!reloaded) fail("after reloading, save.dat is gone");
  else if (reloaded !== lastSaved) fail("after reloading, save.dat is not the one saved last");
  // A later start may tap past the logo once the menu is ready.
  await sleep(3000);
  await click(page, spots.play, 1500);
  await sleep(1500);
  await click(page, spots.store, 1500);
  await colours(page, "store-after-reload");

  // A full storage is told as a full disk is: "Progress cannot be saved", once.
  const refused = new Promise((resolve) => {
    page.on("console", (m) => {
      if (m.text().includes("Data not stored: the browser's storage is full")) resolve(true);
    });
    setTimeout(() => resolve(false), 8000);
  });
  await page.evaluate(() => {
    Module.FS.syncfs = (populate, done) => setTimeout(() => done(new DOMException("full", "QuotaExceededError")), 10);
    Module.gravemawStore.commit();
  });
  if (!(await refused)) fail("a full browser storage was not reported to the game");
  await sleep(300);
  await colours(page, "storage-full");

  const sorted = turns.slice(30).sort((a, b) => a - b);
  const mean = sorted.reduce((s, v) => s + v, 0) / Math.max(1, sorted.length);
  console.log(`figures: first frame ${first.toFixed(0)} ms after navigation; ` +
              `${((framesAfter - framesBefore)).toFixed(0)} loop turns a second; ` +
              `a game frame with its drawing (SwiftShader) mean ${mean.toFixed(2)} ms, ` +
              `longest ${sorted.length ? sorted[sorted.length - 1].toFixed(1) : "?"} ms over ${sorted.length} frames`);
} catch (e) {
  fail(String(e && e.stack ? e.stack : e));
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`browser test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("browser test: passed");
