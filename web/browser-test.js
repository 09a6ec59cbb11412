#!/usr/bin/env node
// Plays the browser build in the system's headless Chromium, as a phone would, with touch:
// pictures at 540 x 960 and device pixel ratio 2, the play on a smaller page of the same
// shape. It taps Confirm on the language list, walks with the joystick, looks down and digs
// with the dig button (reporting any ore collected), saves, waits for the copy to IndexedDB,
// reloads the page and checks that the chosen language, the money, the bag and the dug
// ground came back. With --single-thread it then serves the page without cross-origin
// isolation, where the build without threads must play: walk and dig.
//
//   node web/browser-test.js BUILD_DIR [--screenshots DIR] [--single-thread]
//
// Prints one JSON line of what it measured; exits 0 when every check held, 1 otherwise,
// 77 when the browser or the build is missing (a skip for CTest).
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");

const SKIP = 77;
const args = process.argv.slice(2);
const buildDir = path.resolve(args[0] || "build-web");
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const screenshots = option("--screenshots");
const singleThread = args.includes("--single-thread");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";

const started = Date.now();
const progress = (what) => process.stderr.write(`[${((Date.now() - started) / 1000).toFixed(0)} s] ${what}\n`);

function skip(why) {
  console.log(`browser test skipped: ${why}`);
  process.exit(SKIP);
}

if (!fs.existsSync(chromiumPath)) skip(`no chromium at ${chromiumPath} (scripts/web-bootstrap installs it)`);
if (!fs.existsSync(path.join(buildDir, "orevein.wasm"))) skip(`no browser build in ${buildDir} (make web)`);
let chromium;
try {
  ({ chromium } = require(path.join(__dirname, "node_modules", "playwright-core")));
} catch (e) {
  skip("playwright-core is not installed (scripts/web-bootstrap installs it)");
}

// Where the widgets are on a 540 x 960 page (CSS pixels), from the canvas scaler's layout; a
// page of the same shape scales them.
const PHONE = { width: 540, height: 960 };
const CONFIRM = { x: 270, y: 808 };
const JOYSTICK = { x: 112, y: 750 };
const DIG = { x: 419, y: 794 };
const SAVE = { x: 409, y: 51 };
const LOOK = { x: 300, y: 300 };
// SwiftShader's cost grows with the pixels: the play runs on a smaller page of the same shape
// at ratio 1, the pictures are taken at the phone's size and ratio 2.
const PLAY = { width: 360, height: 640, deviceScaleFactor: 1 };
// Frames of the language list's opening animation.
const LIST_OPENING_FRAMES = 30;
// Taps of the dig button before the test gives up on collecting an ore.
const DIG_ROUNDS = 36;
const at = (p) => ({ x: (p.x * PLAY.width) / PHONE.width, y: (p.y * PLAY.height) / PHONE.height });

function startServer(extra = []) {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(__dirname, "..", "scripts", "web-serve"), [buildDir, "0", ...extra], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.stdout.once("data", (line) => resolve({ server, url: String(line).trim() }));
    server.once("error", reject);
    server.once("exit", (code) => reject(new Error(`web-serve ended (${code})`)));
  });
}

async function main() {
  const { server, url } = await startServer();
  const plain = await startServer(["--no-isolation"]);
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    // SwiftShader through ANGLE: plain --use-gl=swiftshader leaves the canvas blank.
    args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"],
  });
  const result = { url, checks: {} };
  const check = (name, ok, detail) => {
    result.checks[name] = { ok: Boolean(ok), detail };
  };
  // One page with its helpers: touch, the game's report, frame counting, loading.
  const openPage = async (url, viewport) => {
    const context = await browser.newContext({
      viewport: { width: viewport.width, height: viewport.height },
      deviceScaleFactor: viewport.deviceScaleFactor,
      isMobile: true,
      hasTouch: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) =>
      cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p, id) => ({ ...at(p), id })) });
    // The page's size and pixel ratio; a reload makes the game take them.
    const metrics = (m) =>
      cdp.send("Emulation.setDeviceMetricsOverride", { width: m.width, height: m.height, deviceScaleFactor: m.deviceScaleFactor, mobile: true });
    const report = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._orevein_report())));
    const shot = async (name) => {
      if (screenshots) {
        fs.mkdirSync(screenshots, { recursive: true });
        await page.screenshot({ path: path.join(screenshots, name), timeout: 300000 });
      }
    };
    const load = async () => {
      const start = Date.now();
      await page.goto(url);
      await page.waitForFunction(() => window.orevein && (window.orevein.firstFrame !== null || window.orevein.errors.length > 0), null, {
        timeout: 90000,
      });
      const state = await page.evaluate(() => window.orevein);
      if (state.errors.length > 0) throw new Error(`page failed: ${state.errors.join("; ")}`);
      return { firstFrameMs: state.firstFrame, wallMs: Date.now() - start };
    };
    // Software rendering on a busy machine may take seconds a frame: actions last a number of
    // the game's frames, not of wall seconds.
    const frames = () => page.evaluate(() => Module.oreveinFrames || 0);
    const waitFrames = async (n) => {
      const target = (await frames()) + n;
      await page.waitForFunction((t) => Module.oreveinFrames >= t, target, { timeout: 300000, polling: 50 });
    };
    // Holds a finger down, moved to `to`, for `n` frames: the joystick and the look area read a
    // held drag.
    const drag = async (from, to, n) => {
      await touch("touchStart", [from]);
      await waitFrames(1);
      const steps = 4;
      for (let i = 1; i <= steps; ++i) {
        await touch("touchMove", [{ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }]);
        await waitFrames(1);
      }
      await waitFrames(n);
      await touch("touchEnd", []);
      await waitFrames(1);
    };
    const tap = async (at, n = 2) => {
      await touch("touchStart", [at]);
      await waitFrames(n);
      await touch("touchEnd", []);
      await waitFrames(1);
    };
    // The game scene loads behind the start-up screen over some frames; the language list
    // opens over it.
    const inGame = () =>
      page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._orevein_report())).player_position !== null, null, {
        timeout: 300000,
        polling: 200,
      });
    // Walks forward a little: a slow frame moves the player far, so the finger lifts as soon
    // as the player has moved `metres`.
    const walk = async (metres) => {
      const from = (await report()).player_position;
      const to = { x: JOYSTICK.x, y: JOYSTICK.y - 70 };
      await touch("touchStart", [JOYSTICK]);
      await waitFrames(1);
      await touch("touchMove", [{ x: JOYSTICK.x, y: JOYSTICK.y - 35 }]);
      await waitFrames(1);
      await touch("touchMove", [to]);
      for (let i = 0; i < 30; ++i) {
        await waitFrames(1);
        const r = await report();
        if (Math.hypot(...r.player_position.map((v, k) => v - from[k])) > metres) break;
        await touch("touchMove", [to]);
      }
      await touch("touchEnd", []);
      await waitFrames(2);
    };
    const lookDown = () => drag(LOOK, { x: LOOK.x, y: LOOK.y + 200 }, 1);
    return { context, page, errors, metrics, report, shot, load, waitFrames, tap, inGame, walk, lookDown };
  };

  try {
    const { context, page, errors, metrics, report, shot, load, waitFrames, tap, inGame, walk, lookDown } = await openPage(url, {
      ...PHONE,
      deviceScaleFactor: 2,
    });
    const first = await load();
    result.firstFrameMs = first.firstFrameMs;
    result.isolated = await page.evaluate(() => self.crossOriginIsolated);
    progress(`first frame after ${Math.round(first.firstFrameMs)} ms`);
    await inGame();
    await waitFrames(5);
    // The ground of a fresh game, before any dig.
    const fresh = await report();
    await shot("web-first-launch.png");
    progress("language list shown");
    await metrics(PLAY);
    await load();
    await inGame();
    await waitFrames(5);
    progress("reloaded for play at " + JSON.stringify(PLAY));

    // The list ignores taps while it opens.
    await waitFrames(LIST_OPENING_FRAMES);
    await tap(CONFIRM);
    await waitFrames(10);
    const start = await report();

    await walk(1.0);
    const walked = await report();
    progress(`walked from ${start.player_position} to ${walked.player_position}`);
    const moved = Math.hypot(...walked.player_position.map((v, i) => v - start.player_position[i]));
    check("moved", moved > 0.5, { metres: moved });

    // Look at the ground ahead and dig, a few times at one spot (an ore knocked loose falls
    // into the hole, where the next tap picks it up), then a step on, until an ore is collected.
    await lookDown();
    let now = walked;
    for (let round = 0; round < DIG_ROUNDS && now.ores_collected === 0; ++round) {
      await tap(DIG, 2);
      await waitFrames(3);
      now = await report();
      progress(`dig round ${round}: ${now.digs} digs, ${now.ores_collected} ores, bag ${now.bag}`);
      if (round % 3 === 2) await walk(0.4);
      if (round % 6 === 5) await lookDown();
    }
    check("dug", now.digs > 0 && now.terrain_hash !== fresh.terrain_hash, {
      digs: now.digs,
      fresh: fresh.terrain_hash,
      now: now.terrain_hash,
    });
    // Not a check: digging down from the start finds no ore within these rounds (27 digs
    // and 27 m down in one run); the figure is reported.
    result.oresCollected = now.ores_collected;

    // Save, and wait until the game says the save lasts: committed and copied to IndexedDB.
    await tap(SAVE);
    await page.waitForFunction(
      () => JSON.parse(Module.UTF8ToString(Module._orevein_report())).save_durable && Module.oreveinSyncs.done > 0,
      null,
      { timeout: 300000, polling: 200 }
    );
    const saved = await report();
    progress(`saved: ${JSON.stringify(saved)}`);
    check("language chosen", saved.language_index >= 0, { index: saved.language_index });
    check("save synced", saved.save_persistent && saved.save_durable, await page.evaluate(() => Module.oreveinSyncs));
    check("dug ground saved", saved.saved_chunks > 0, { chunks: saved.saved_chunks });

    // Back at the phone's size: the reload also brings the save back from IndexedDB.
    await metrics({ ...PHONE, deviceScaleFactor: 2 });
    await load();
    await inGame();
    await waitFrames(3);
    const back = await report();
    check("money came back", back.money === saved.money, { before: saved.money, after: back.money });
    check("bag came back", back.bag === saved.bag, { before: saved.bag, after: back.bag });
    // A fresh store would ask for the language again (-1): this one came back from IndexedDB.
    check("language came back", back.language_index === saved.language_index, {
      before: saved.language_index,
      after: back.language_index,
    });
    // The terrain read back from the save holds what was dug: its hash is the dug one, not
    // the fresh one.
    check("dug ground came back", back.terrain_hash === saved.terrain_hash && back.terrain_hash !== fresh.terrain_hash, {
      fresh: fresh.terrain_hash,
      saved: saved.terrain_hash,
      after: back.terrain_hash,
      chunks: back.saved_chunks,
    });
    check("threads", result.isolated && back.threads, { isolated: result.isolated, threads: back.threads });
    await shot("web-playing.png");
    check("no page errors", errors.length === 0, errors);
    await context.close();

    if (singleThread) await playWithoutThreads(plain.url);
  } finally {
    await browser.close();
    server.kill();
    plain.server.kill();
  }
  result.ok = Object.values(result.checks).every((c) => c.ok);
  console.log(JSON.stringify(result));
  process.exit(result.ok ? 0 : 1);

  // Served as a plain host would, without the isolation headers: no SharedArrayBuffer, so
  // the page takes the build without threads, whose jobs run on the main thread.
  async function playWithoutThreads(plainUrl) {
    const single = await openPage(plainUrl, PLAY);
    await single.load();
    const isolated = await single.page.evaluate(() => self.crossOriginIsolated);
    await single.inGame();
    await single.waitFrames(LIST_OPENING_FRAMES);
    await single.tap(CONFIRM);
    await single.waitFrames(10);
    const singleStart = await single.report();
    progress(`without isolation: ${JSON.stringify(singleStart)}`);
    check("single thread build", !isolated && singleStart.threads === false, { isolated, threads: singleStart.threads });
    await single.walk(1.0);
    await single.lookDown();
    let singleNow = await single.report();
    for (let round = 0; round < 6 && singleNow.digs === 0; ++round) {
      await single.tap(DIG, 2);
      await single.waitFrames(3);
      singleNow = await single.report();
    }
    const singleMoved = Math.hypot(...singleNow.player_position.map((v, i) => v - singleStart.player_position[i]));
    check("single thread plays", singleMoved > 0.5 && singleNow.digs > 0 && singleNow.terrain_hash !== singleStart.terrain_hash, {
      metres: singleMoved,
      digs: singleNow.digs,
      before: singleStart.terrain_hash,
      after: singleNow.terrain_hash,
    });
    check("single thread page errors", single.errors.length === 0, single.errors);
    await single.context.close();
  }
}

main().catch((e) => {
  console.log(JSON.stringify({ ok: false, error: String(e && e.stack ? e.stack : e) }));
  process.exit(1);
});
