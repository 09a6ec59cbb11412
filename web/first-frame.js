#!/usr/bin/env node
// Time from navigation to the game's first drawn frame of the browser build in headless
// Chromium (540 x 960 at device pixel ratio 2), median of a few loads. Prints milliseconds.
// --no-isolation serves the page without the cross-origin isolation headers, so the page
// plays its build without threads.
//   node web/first-frame.js BUILD_DIR [LOADS] [--no-isolation]
"use strict";
const { spawn } = require("child_process");
const path = require("path");
const { chromium } = require(path.join(__dirname, "node_modules", "playwright-core"));

async function main() {
  const args = process.argv.slice(2).filter((a) => a !== "--no-isolation");
  const serveArgs = args.length < process.argv.length - 2 ? ["--no-isolation"] : [];
  const buildDir = path.resolve(args[0] || "build-web");
  const loads = Number(args[1] || 3);
  const server = spawn(path.join(__dirname, "..", "scripts", "web-serve"), [buildDir, "0", ...serveArgs], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve) => server.stdout.once("data", (line) => resolve(String(line).trim())));
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"],
  });
  const times = [];
  try {
    for (let i = 0; i < loads; ++i) {
      // A fresh context each time: nothing cached, no save.
      const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      const page = await context.newPage();
      await page.goto(url);
      // A page whose main thread never returns cannot time its own wait out: the timer is here.
      let timer;
      const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error("no first frame within 120 s")), 120000);
      });
      await Promise.race([page.waitForFunction(() => window.orevein && window.orevein.firstFrame !== null, null, { timeout: 120000 }), late]);
      clearTimeout(timer);
      times.push(await page.evaluate(() => window.orevein.firstFrame));
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
  times.sort((a, b) => a - b);
  console.log(Math.round(times[Math.floor(times.length / 2)]));
}

main().catch((e) => {
  console.error(String(e));
  process.exit(1);
});
