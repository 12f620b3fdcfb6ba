// Loads the web build in Debian's chromium and plays it the three ways a person (or the stand-in
// player) would, each on its own page at once:
//   touch     a 540 x 960 portrait phone (pixel ratio 2): taps PLAY, holds a finger and drags it to
//             steer through a level, then takes the reward or tries again; before its next level it
//             opens the shop, pages the themes, gets one for an ad, equips it and sees it in play;
//   mouse     a desktop window of the same size: the same with the mouse button held down;
//   autoplay  index.html?autoplay&seed=N: the stand-in player plays level after level;
//   bonus     index.html?autoplay&seed=N&level=5, opened once the hand-played pages are done: the
//             stand-in player plays the bonus run (the shipped order's 4th level) to its end.
// Screenshots of the canvas are read for the screens' key elements (the colours at the places of the
// buttons and bars); every one of the tap-to-play, game, completed and failed screens must be seen
// and pass its checks on some page, and each played level must end on the completed or failed screen
// and lead to the next tap-to-play screen. Prints the figures as one JSON line.
// Before them a fourth phone page checks the sound: after the first touch its Web Audio context runs,
// and a touch on the settings panel's sound switch suspends it (the game goes silent); that page must
// log no errors. A page that never starts its frame loop fails the test. The one-file page (any PAGE
// but index.html) opens from file://, as a player's saved copy or an ad network's preview would, and
// once more in a browser without DecompressionStream, where it must unpack itself with its inlined
// inflater. A page in a browser without IndexedDB must warn, keep the progress in memory and play on.
// Exit codes: 0 passed, 1 failed.
//
// usage: node web/test/browser-test.mjs BUILD_DIR [PAGE] (PAGE: index.html, or gangrun-single.html)
// GR_BROWSER_SCREENSHOTS=folder keeps the screenshots that were checked there.

import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import { createServer } from "node:net";
import path from "node:path";
import { chromium } from "playwright-core";
import { decodePng } from "./png.mjs";
import { checkScreen, classify, regionIn, warmth } from "./screens.mjs";

const buildDir = path.resolve(process.argv[2] ?? "build-web");
const pageName = process.argv[3] ?? "index.html";
const keepFolder = process.env.GR_BROWSER_SCREENSHOTS;
const VIEW = { width: 540, height: 960 };
const LAYOUT_WIDTH = 1080;
const LEVEL_TIMEOUT_MS = 90000;  // one level of play, with slack for a slow software renderer
const AUTOPLAY_SEED = 3;
const AUTOPLAY_BUDGET_MS = 170000;
const REQUIRED = ["tapToPlay", "game", "completed", "failed"];  // screens some page must show
const BONUS_LEVEL_INDEX = 5;     // where the shipped level order holds a bonus run
const BONUS_TIMEOUT_MS = 150000;  // its ride, run-out and completed screen, on a slow software renderer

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
    await sleep(100);
  }
  throw new Error(`the test server at ${url} did not start`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of the game with what the test saw on it.
class GamePage {
  constructor(name, page) {
    this.name = name;
    this.page = page;
    this.problems = [];
    this.seen = {};  // screen name -> the check's result: no problems once a screenshot of it passed
    this.firstProblems = {};  // screen name -> the problems of its first failing screenshot
    this.log = [];   // screens in the order they came, without repeats
    // A page whose stand-in player moves on at its own pace shows some screens only in passing, for a
    // screenshot or two that can fall inside their show effect: there, a screen another page showed
    // whole is not held against it.
    this.incidental = false;
    page.on("pageerror", (e) => this.problems.push(`${name}: page error: ${e}`));
  }

  async shot() {
    const png = await this.page.screenshot({ scale: "css" });
    return { png, image: decodePng(png) };
  }

  // Screenshots until `accept(screen)` holds for the screen shown, or the time is up; returns the
  // screen, or null. The first screenshot of each screen is checked for its key elements; `onPoll`,
  // when given, runs between screenshots (and sets their pace).
  async waitFor(accept, timeoutMs, onPoll) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const { png, image } = await this.shot();
      const screen = classify(image);
      if (screen && this.log[this.log.length - 1] !== screen) this.log.push(screen);
      if (screen && !(screen in this.seen)) this.record(screen, image, png);
      if (screen && accept(screen)) return screen;
      if (onPoll) await onPoll(screen);
      else await sleep(150);
    }
    return null;
  }

  // A screenshot caught while a screen's show effect still runs can miss an element: a screen counts
  // as seen once one of its screenshots passes; one that never passes keeps its first problems.
  record(screen, image, png) {
    const problems = checkScreen(screen, image);
    if (problems.length && !(screen in this.firstProblems)) this.firstProblems[screen] = problems;
    if (problems.length === 0) this.seen[screen] = problems;
    if (keepFolder) fs.writeFileSync(path.join(keepFolder, `${this.name}-${screen}.png`), png);
  }

  // At the end: the screens seen only with problems count as seen, with those problems (on an
  // incidental page, unless another page passed them: `passedElsewhere`).
  finish(passedElsewhere) {
    for (const [screen, problems] of Object.entries(this.firstProblems))
      if (!(screen in this.seen) && !(this.incidental && passedElsewhere.has(screen))) {
        this.seen[screen] = problems;
        this.problems.push(...problems.map((p) => `${this.name}: ${p}`));
      }
  }

  async check(screen, image, png) {
    const problems = checkScreen(screen, image);
    this.problems.push(...problems.map((p) => `${this.name}: ${p}`));
    if (keepFolder) fs.writeFileSync(path.join(keepFolder, `${this.name}-${screen}.png`), png);
    return problems.length === 0;
  }
}

// Layout units (origin bottom left) to CSS pixels of the page.
function at(x, y) {
  const scale = VIEW.width / LAYOUT_WIDTH;
  return { x: x * scale, y: VIEW.height - y * scale };
}
const PLAY = at(540, 820);
const RETRY = at(540, (VIEW.height * LAYOUT_WIDTH) / VIEW.width / 2 - 150);
const CLAIM = at(540, 900);
const COLLECT = at(540, 660);
const THUMB = at(540, 480);
// The settings bar in the top right corner of the tap-to-play screen, and its panel's sound switch.
const SETTINGS = at(970, 1750);
const SOUND_SWITCH = at(970, 1565);
// The shop (a 1920 units tall layout): its button on the tap-to-play screen, the themes group, the
// page arrows, the second card's button (the "SUNSET" theme) and the close button.
const SHOP = at(205, 1590);
const THEMES = at(880, 1600);
const NEXT_PAGE = at(870, 190);
const PREV_PAGE = at(210, 190);
const SECOND_CARD_BUTTON = at(795, 995);
const SHOP_CLOSE = at(960, 1750);

// A finger (or the mouse button) that presses, holds, drags and lifts.
function touchFinger(cdp) {
  const send = (type, p) => cdp.send("Input.dispatchTouchEvent",
                                     { type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  return { down: (p) => send("touchStart", p), move: (p) => send("touchMove", p), up: (p) => send("touchEnd", p) };
}
function mouseFinger(page) {
  return {
    down: async (p) => { await page.mouse.move(p.x, p.y); await page.mouse.down(); },
    move: (p) => page.mouse.move(p.x, p.y),
    up: async (p) => { await page.mouse.move(p.x, p.y); await page.mouse.up(); },
  };
}

// Plays one level by hand: PLAY, then hold and sweep the finger left and right until the level ends,
// then the reward (`take`: the claim or the collect button) or try again, and the next tap-to-play
// screen. Returns what happened. `side` (1 or -1) is the way the first sweep goes; with `hold` the
// finger goes that way once and stays there instead of sweeping.
async function playOneLevel(game, finger, side, take, hold = false, onPlay = null) {
  const result = { ended: null, next: false };
  if (!(await game.waitFor((s) => s === "tapToPlay", 30000))) {
    game.problems.push(`${game.name}: the tap-to-play screen never showed`);
    return result;
  }
  const pointerStart = await game.page.evaluate(() => window.gangrun.pointerEvents);
  await finger.down(PLAY);
  await finger.up(PLAY);
  // The player wait covers the screen with one button: a tap anywhere starts play, and the finger
  // that then goes down steers the gang.
  await sleep(1000);
  await finger.down(THUMB);
  await finger.up(THUMB);
  await sleep(300);
  await finger.down(THUMB);
  const started = Date.now();
  let x = THUMB.x;
  if (hold) {
    // Straight to the side before the gang covers any ground: a slow page must not carry a lone member
    // past the gate it is steered into.
    const target = THUMB.x + side * VIEW.width * 0.35;
    for (let i = 1; i <= 4; ++i) await finger.move({ x: x + ((target - x) * i) / 4, y: THUMB.y });
    x = target;
  }
  result.ended = await game.waitFor((s) => s === "completed" || s === "failed", LEVEL_TIMEOUT_MS, async (screen) => {
    const t = (Date.now() - started) / 1000;
    if (t > 3 && screen === "game" && !result.hudChecked) {
      // Well into play: the in-game HUD as the steering player sees it.
      const { png, image } = await game.shot();
      if (classify(image) === "game") {
        result.hudChecked = await game.check("game", image, png);
        if (onPlay) onPlay(image, result);
      }
    }
    const next = hold ? x : THUMB.x + side * VIEW.width * 0.3 * Math.sin(t * 1.3);
    for (let i = 1; i <= 4; ++i) {
      await finger.move({ x: x + ((next - x) * i) / 4, y: THUMB.y });
      await sleep(30);
    }
    x = next;
  });
  await finger.up({ x, y: THUMB.y });
  result.pointerEvents = (await game.page.evaluate(() => window.gangrun.pointerEvents)) - pointerStart;
  result.seconds = Math.round((Date.now() - started) / 1000);
  result.screens = game.log;
  if (!result.ended) {
    if (keepFolder) fs.writeFileSync(path.join(keepFolder, `${game.name}-unended.png`), (await game.shot()).png);
    game.problems.push(`${game.name}: the level did not end on the completed or failed screen`);
    return result;
  }
  if (result.ended === "completed") {
    // The collect button joins the claim button a few seconds after the screen shows.
    await sleep(3500);
    const { png, image } = await game.shot();
    await game.check("completedCollect", image, png);
    const button = take === "claim" ? CLAIM : COLLECT;
    await finger.down(button);
    await finger.up(button);
    result.took = take;
  } else {
    await sleep(500);
    await finger.down(RETRY);
    await finger.up(RETRY);
  }
  result.next = (await game.waitFor((s) => s === "tapToPlay", 30000)) !== null;
  if (!result.next) game.problems.push(`${game.name}: no tap-to-play screen after the ${result.ended} screen`);
  result.drawCalls = await game.page.evaluate(() => window.gangrun.drawCalls);
  return result;
}

// On the tap-to-play screen: opens the shop by touch, picks the themes group, pages the carousel there
// and back, gets the "SUNSET" theme for a rewarded ad (granted at once without an ad provider), equips it, closes the shop, and plays the level in the
// theme's colours. Returns what happened.
async function shopThenPlay(game, finger) {
  const result = {};
  const tap = async (p, waitMs = 700) => {
    await finger.down(p);
    await finger.up(p);
    await sleep(waitMs);
  };
  const look = async (what) => {
    const { png, image } = await game.shot();
    if (keepFolder) fs.writeFileSync(path.join(keepFolder, `${game.name}-shop-${what}.png`), png);
    return image;
  };
  if (!(await game.waitFor((s) => s === "tapToPlay", 30000))) {
    game.problems.push(`${game.name}: no tap-to-play screen to open the shop from`);
    return result;
  }
  // The tap-to-play screen shows the level behind it: its look before and after the theme is equipped.
  result.dayWarmth = warmth(await look("day"));
  await tap(SHOP, 1000);
  const { png, image } = await game.shot();
  result.shopShown = await game.check("shop", image, png);
  if (!result.shopShown) return result;
  await tap(THEMES);
  const buyable = regionIn(await look("themes"), "shopSecondButton", "shopAd");
  await tap(NEXT_PAGE, 900);
  const paged = regionIn(await look("page2"), "shopSecondButton", "shopAd");
  await tap(PREV_PAGE, 900);
  result.paged = buyable >= 0.8 && paged < 0.2 && regionIn(await look("page1"), "shopSecondButton", "shopAd") >= 0.8;
  if (!result.paged) game.problems.push(`${game.name}: the themes' pages did not turn (ad button ${buyable.toFixed(2)} -> ${paged.toFixed(2)})`);
  await tap(SECOND_CARD_BUTTON);
  result.bought = regionIn(await look("bought"), "shopSecondButton", "shopEquip") >= 0.8;
  if (!result.bought) game.problems.push(`${game.name}: the sunset theme was not granted for its ad`);
  await tap(SECOND_CARD_BUTTON);
  result.equipped = regionIn(await look("equipped"), "shopSecondCard", "shopEquipped") >= 0.8;
  if (!result.equipped) game.problems.push(`${game.name}: the sunset theme was not equipped`);
  await tap(SHOP_CLOSE, 1000);
  result.themedWarmth = warmth(await look("themed"));
  result.level = await playOneLevel(game, finger, 1, "claim");
  // The day look is blue, green and grey; the sunset's sky, fog and track are orange, so the same screen
  // turns clearly redder than blue once the theme is on.
  result.sunset = result.themedWarmth >= result.dayWarmth + 0.1;
  if (!result.sunset) game.problems.push(`${game.name}: the equipped theme was not seen (warmth ${result.dayWarmth} -> ${result.themedWarmth})`);
  return result;
}

// The bonus run's page, once `ready()` holds: the stand-in player starts at the bonus run's level
// index; the page must show that scene and the level must end on the completed or failed screen.
async function playBonusRun(context, ready, games) {
  while (!ready()) await sleep(500);
  const game = await openGame(context, "bonus", `?autoplay&seed=${AUTOPLAY_SEED}&level=${BONUS_LEVEL_INDEX}`);
  if (!game) return { failed: "bonus: the page did not start its frame loop" };
  game.incidental = true;  // the bonus run's tap-to-play screen is up for a moment before its player taps
  games.push(game);
  const start = Date.now();
  let scene = "";
  try {
    await game.page.waitForFunction(() => window.gangrun && /^BonusRun/.test(window.gangrun.scene || ""), null,
                                    { timeout: 60000 });
    scene = await game.page.evaluate(() => window.gangrun.scene);
  } catch {
    game.problems.push("bonus: the page never showed a bonus run scene");
    return { scene };
  }
  const ended = await game.waitFor((screen) => screen === "completed" || screen === "failed", BONUS_TIMEOUT_MS,
                                   () => sleep(400));
  if (!ended) game.problems.push("bonus: the bonus run did not end on the completed or failed screen");
  const result = { scene, ended, seconds: Math.round((Date.now() - start) / 1000), screens: game.log };
  await game.page.close();
  return result;
}

// The stand-in player's page: watched until it has taken a reward (a completed level) and, with the
// hand-played pages done, every screen has been seen on some page; or until it has shown a completed
// and a failed level of its own, or the time is up.
async function watchAutoplay(game, budgetMs, othersDone, allSeen) {
  const start = Date.now();
  const enough = () => ("completed" in game.seen && "failed" in game.seen) ||
                       ("completed" in game.seen && othersDone() && allSeen());
  await game.waitFor(enough, budgetMs, () => sleep(300));
  return { seconds: Math.round((Date.now() - start) / 1000), screens: game.log };
}

// The state of the page's Web Audio contexts (OpenAL's), or "none".
const audioState = (page) => page.evaluate(() => {
  const contexts = (window.AL && window.AL.contexts) || {};
  const states = Object.values(contexts).map((c) => c && c.audioCtx && c.audioCtx.state).filter(Boolean);
  return states.length ? states.join(",") : "none";
});

// A phone page: its first touch (on the settings bar) starts the sound, a touch on the sound switch
// stops it. Returns what it saw; problems go to the list.
async function checkSound(context, problems) {
  const game = await openGame(context, "sound", "");
  if (!game) {
    problems.push("sound: the page never started its frame loop");
    return {};
  }
  const errors = [];
  // The browser asks for a favicon the site does not have: that 404 is not the page's.
  game.page.on("console", (m) => {
    if (m.type() === "error" && !String(m.location()?.url ?? "").endsWith("favicon.ico")) errors.push(m.text());
  });
  const cdp = await context.newCDPSession(game.page);
  const finger = touchFinger(cdp);
  const tap = async (p) => { await finger.down(p); await sleep(80); await finger.up(p); await sleep(600); };
  const result = { before: await audioState(game.page) };
  if (!(await game.waitFor((s) => s === "tapToPlay", 30000))) problems.push("sound: no tap-to-play screen");
  await tap(SETTINGS);
  result.afterFirstTouch = await audioState(game.page);
  if (result.afterFirstTouch !== "running")
    problems.push(`sound: after the first touch the audio is ${result.afterFirstTouch}, not running`);
  await tap(SOUND_SWITCH);
  await sleep(400);
  result.afterSoundSwitch = await audioState(game.page);
  if (result.afterSoundSwitch !== "suspended")
    problems.push(`sound: after the sound switch the audio is ${result.afterSoundSwitch}, not suspended`);
  problems.push(...game.problems, ...errors.map((e) => `sound: console error: ${e}`));
  await game.page.close();
  return result;
}

// A page whose browser offers no IndexedDB (blocked, private browsing): it must warn once, keep the
// progress in memory and play on into a level without an error.
async function checkWithoutIndexedDB(browser, problems) {
  const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 1 });
  await context.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
  });
  const warnings = [];
  const errors = [];
  context.on("console", (m) => {
    if (m.type() === "warning") warnings.push(m.text());
    if (m.type() === "error" && !String(m.location()?.url ?? "").endsWith("favicon.ico")) errors.push(m.text());
  });
  const game = await openGame(context, "no IndexedDB", `?autoplay&seed=${AUTOPLAY_SEED}`);
  const result = { started: !!game };
  if (!game) {
    problems.push("no IndexedDB: the page never started its frame loop");
  } else {
    try {
      await game.page.waitForFunction(() => /^Level/.test(window.gangrun.scene ?? ""), null, { timeout: 30000 });
      const before = await game.page.evaluate(() => window.gangrun.frames);
      await sleep(1000);
      result.framesInASecond = (await game.page.evaluate(() => window.gangrun.frames)) - before;
      if (!(result.framesInASecond > 0)) problems.push("no IndexedDB: the frames stopped in the level");
    } catch {
      problems.push("no IndexedDB: no level was reached");
    }
    if (!warnings.some((w) => w.includes("IndexedDB is unavailable; progress is kept in memory only")))
      problems.push("no IndexedDB: the page did not warn that progress stays in memory");
    problems.push(...errors.map((e) => `no IndexedDB: console error: ${e}`));
  }
  await context.close();
  return result;
}

async function openGame(context, name, query) {
  const page = await context.newPage();
  const game = new GamePage(name, page);
  await page.goto(`${baseUrl}${query}`, { waitUntil: "load" });
  try {
    await page.waitForFunction(() => window.gangrun && window.gangrun.frames > 0, null, { timeout: 30000 });
  } catch {
    return null;
  }
  return game;
}

const port = await freePort();
const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", buildDir],
                     { stdio: "ignore" });
const fromFile = pageName !== "index.html";
const baseUrl = fromFile ? `file://${path.join(buildDir, pageName)}` : `http://127.0.0.1:${port}/${pageName}`;
let browser;
let exitCode = 1;
const started = Date.now();
try {
  if (keepFolder) fs.mkdirSync(keepFolder, { recursive: true });
  await waitForServer(`http://127.0.0.1:${port}/`);
  const args = ["--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: chromiumPath(), args });
  const phone = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const desktop = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 1 });
  const watcher = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  // A context of its own: its save (in IndexedDB) starts at the bonus run, apart from the other pages'.
  const bonusContext = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 1, isMobile: true, hasTouch: true });

  const soundProblems = [];
  const soundPhone = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const sound = await checkSound(soundPhone, soundProblems);
  await soundPhone.close();
  const noIndexedDB = await checkWithoutIndexedDB(browser, soundProblems);

  const touch = await openGame(phone, "touch", "");
  if (!touch) {
    console.error(`browser test failed: ${pageName} never started its frame loop`);
    exitCode = 1;
  } else {
    const firstFrameMs = await touch.page.evaluate(() => window.gangrun.firstFrameAt);
    const [mouse, autoplay] = await Promise.all([openGame(desktop, "mouse", ""),
                                                 openGame(watcher, "autoplay", `?autoplay&seed=${AUTOPLAY_SEED}`)]);
    const games = [touch, mouse, autoplay];
    if (fromFile) {
      const bare = await browser.newContext({ viewport: VIEW });
      await bare.addInitScript(() => { delete window.DecompressionStream; });
      const unpacked = await openGame(bare, "no DecompressionStream", "");
      if (!unpacked) touch.problems.push(`${pageName} did not start without DecompressionStream`);
      await bare.close();
    }
    // The first level's first gates: the left one takes a member away, so a lone member steered
    // there and held loses the level at once; the next try sweeps the other way first, through the
    // gate that adds members, as the mouse does.
    const loseThenPlay = async (game, finger) => {
      const lost = await playOneLevel(game, finger, -1, "claim", true);
      if (lost.ended !== "failed") game.problems.push(`${game.name}: holding into the left gate did not lose the level`);
      const again = await playOneLevel(game, finger, 1, "claim");
      const shop = again.next ? await shopThenPlay(game, finger) : null;
      if (!again.next) game.problems.push(`${game.name}: no second level to go shopping before`);
      return { lost, again, shop, pointerEvents: (lost.pointerEvents ?? 0) + (again.pointerEvents ?? 0),
               drawCalls: again.drawCalls ?? lost.drawCalls };
    };
    if (!mouse || !autoplay) throw new Error("a second page of the game did not start its frame loop");

    const cdp = await phone.newCDPSession(touch.page);
    let handPlayed = 0;
    // A page played by hand is closed once its level is over: the stand-in player's page plays on
    // with the whole machine.
    const byHand = (game, run) => run.then(async (result) => {
      ++handPlayed;
      await game.page.close();
      return result;
    });
    const allSeen = () => REQUIRED.every((screen) => games.some((g) => screen in g.seen));
    const [touchRun, mouseRun, autoRun, bonusRun] = await Promise.all([
      // The two hands sweep opposite ways, so that they do not fare the same.
      byHand(touch, loseThenPlay(touch, touchFinger(cdp))),
      byHand(mouse, playOneLevel(mouse, mouseFinger(mouse.page), 1, "collect")),
      // The stand-in player plays on until every screen has been seen on some page.
      watchAutoplay(autoplay, AUTOPLAY_BUDGET_MS, () => handPlayed === 2, allSeen),
      playBonusRun(bonusContext, () => handPlayed === 2, games),
    ]);

    const passed = new Set(games.flatMap((g) => Object.keys(g.seen)));  // before finish: passing ones only
    for (const g of games) g.finish(passed);
    const problems = [...soundProblems, ...games.flatMap((g) => g.problems)];
    if (bonusRun.failed) problems.push(bonusRun.failed);
    const seen = {};
    for (const g of games)
      for (const [screen, issues] of Object.entries(g.seen))
        if (!(screen in seen) || issues.length === 0) seen[screen] = `${g.name}${issues.length ? " (failed its checks)" : ""}`;
    for (const screen of REQUIRED)
      if (!(screen in seen)) problems.push(`the ${screen} screen was not seen on any page`);
    // Two taps (4 events), the steering press and lift, and the moves between: the engine takes
    // at most one move a frame, so a slow renderer sees few of them, but some.
    for (const [name, run] of [["touch", touchRun], ["mouse", mouseRun]])
      if ((run.pointerEvents ?? 0) < 10) problems.push(`${name}: the engine took ${run.pointerEvents ?? 0} pointer events`);
    for (const [name, run] of [["touch", touchRun], ["mouse", mouseRun]])
      if (!(run.drawCalls > 0)) problems.push(`${name}: nothing was drawn`);

    console.log(JSON.stringify({ firstFrameMs: Math.round(firstFrameMs), sound, noIndexedDB, touch: touchRun, mouse: mouseRun,
                                 autoplay: autoRun, bonus: bonusRun, seen, seconds: Math.round((Date.now() - started) / 1000),
                                 problems }));
    if (problems.length) console.error("browser test failed:\n  " + problems.join("\n  "));
    exitCode = problems.length ? 1 : 0;
  }
} catch (error) {
  console.error("browser test:", error);
  exitCode = 1;
} finally {
  if (browser) await browser.close();
  server.kill();
}
process.exit(exitCode);
