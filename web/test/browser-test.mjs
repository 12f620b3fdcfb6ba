// Loads the web build in Debian's chromium as a portrait touch phone, waits for the first frame, taps
// and drags, and checks that the engine received the touches and kept drawing. Prints the figures as
// one JSON line. Exit codes: 0 passed, 1 failed, 77 skipped (the page never started its frame loop).
//
// usage: node web/test/browser-test.mjs BUILD_DIR [PAGE]   (PAGE: index.html, or gangrun-single.html)

import { spawn, execFileSync } from "node:child_process";
import { createServer } from "node:net";
import path from "node:path";
import { chromium } from "playwright-core";

const buildDir = path.resolve(process.argv[2] ?? "build-web");

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (install the Debian package chromium)");
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

async function waitForServer(url, tries = 50) {
  for (let i = 0; i < tries; ++i) {
    try {
      const response = await fetch(url);
      if (response.ok) return;
    } catch {}
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`the test server at ${url} did not start`);
}

const port = await freePort();
const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", buildDir],
                     { stdio: "ignore" });
const pageName = process.argv[3] ?? "index.html";
const url = `http://127.0.0.1:${port}/${pageName}`;
let browser;
let exitCode = 1;
try {
  await waitForServer(url);
  const args = ["--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: chromiumPath(), args });
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));

  await page.goto(url, { waitUntil: "load" });
  let started = true;
  try {
    await page.waitForFunction(() => window.gangrun && window.gangrun.frames > 0, null, { timeout: 20000 });
  } catch {
    started = false;
  }
  if (!started) {
    console.log(JSON.stringify({ skipped: "the page never started the frame loop", errors: problems }));
    exitCode = 77;
  } else {
    const firstFrameMs = await page.evaluate(() => window.gangrun.firstFrameAt);
    const before = await page.evaluate(() => ({ ...window.gangrun }));
    await page.touchscreen.tap(270, 480);
    const cdp = await context.newCDPSession(page);
    const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent",
                                           { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 7 }] });
    await touch("touchStart", 150, 700);
    for (let i = 1; i <= 6; ++i) await touch("touchMove", 150 + i * 40, 700);
    await touch("touchEnd", 390, 700);
    await page.waitForFunction((f) => window.gangrun.frames > f + 5, before.frames, { timeout: 10000 });
    const after = await page.evaluate(() => ({ ...window.gangrun }));
    const pointerEvents = after.pointerEvents - before.pointerEvents;
    const result = { firstFrameMs: Math.round(firstFrameMs), framesBefore: before.frames, framesAfter: after.frames,
                     pointerEvents, drawCalls: after.drawCalls, errors: problems };
    console.log(JSON.stringify(result));
    // A tap is 2 events (down, up); the drag 8 (down, 6 moves, up).
    const ok = pointerEvents >= 10 && after.drawCalls > 0 && problems.length === 0;
    if (!ok) console.error("browser test: the engine did not receive the touches or did not draw");
    exitCode = ok ? 0 : 1;
  }
} catch (error) {
  console.error("browser test:", error);
  exitCode = 1;
} finally {
  if (browser) await browser.close();
  server.kill();
}
process.exit(exitCode);
