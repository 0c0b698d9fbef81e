// The web build in Debian's headless Chromium (SwiftShader WebGL 2), driven by puppeteer-core:
// the menu on a phone (390x844, pixel ratio 3, touch) and at 1280x720 with every widget on the
// screen, touch drags steering the saucer, the round's end on the phone, three autoplay rounds'
// JSON lines (the same lines the native build BEAMTOWN_NATIVE plays, when it is given), the
// progress kept across a reload, and a remote configuration from a local server applied.
// Screenshots go to OUT_DIR.
//
//   node web_test.mjs BUILD_DIR OUT_DIR
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error("usage: node web_test.mjs BUILD_DIR OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const kChromium = process.env.CHROMIUM || "/usr/bin/chromium";
// Generous: SwiftShader on a loaded machine is slow, and a failure says what it waited for.
const kLoadSeconds = 180;
const kRoundSeconds = 300;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
  return ok;
}

// ---- local servers: the build (plus a test settings file) and a remote configuration --------

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
                 ".data": "application/octet-stream", ".cfg": "text/plain" };
const kRemoteDelay = 37;  // DelayBetweenAdsInSeconds of the served configuration
let configRequests = 0;

function listen(handler) {
  return new Promise((resolve) => {
    const server = http.createServer(handler);
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

const configServer = await listen((request, response) => {
  // Another origin than the page's: the browser lets the game read it because of the CORS header.
  response.setHeader("Access-Control-Allow-Origin", "*");
  if (request.url === "/config/beamtown/1.0.json") {
    configRequests++;
    response.setHeader("Content-Type", "application/json");
    response.end(JSON.stringify({ DelayBetweenAdsInSeconds: kRemoteDelay, StartAdsFromLevelStarts: 3 }));
    return;
  }
  response.statusCode = 404;
  response.end();
});
const settings = fs.readFileSync(new URL("../../assets/settings.cfg", import.meta.url), "utf8").replace(
  /^remote_config_endpoint =.*$/m, `remote_config_endpoint = http://127.0.0.1:${configServer.address().port}/`);

const pageServer = await listen((request, response) => {
  const url = new URL(request.url, "http://127.0.0.1");
  if (url.pathname === "/test/settings.cfg") {
    response.setHeader("Content-Type", "text/plain");
    response.end(settings);
    return;
  }
  const file = path.join(buildDir, path.normalize(url.pathname === "/" ? "/index.html" : url.pathname));
  if (!file.startsWith(path.resolve(buildDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.statusCode = 404;
    response.end();
    return;
  }
  response.setHeader("Content-Type", kTypes[path.extname(file)] || "application/octet-stream");
  fs.createReadStream(file).pipe(response);
});
const site = `http://127.0.0.1:${pageServer.address().port}`;

// ---- the browser -----------------------------------------------------------------------------

const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
              "--disable-dev-shm-usage"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: kChromium, headless: true, args, protocolTimeout: 600000 });
const consoleErrors = [];

async function openPage(context, viewport, name) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const lines = [];
  page.on("console", (message) => {
    lines.push(message.text());
    if (message.type() === "error") consoleErrors.push(`${name}: ${message.text()}`);
  });
  page.on("pageerror", (error) => consoleErrors.push(`${name}: ${error.message}`));
  return { page, lines };
}

async function probe(page) {
  return page.evaluate(() =>
    window.Module && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._beamtown_probe())) : {});
}

async function waitFor(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

const widget = (state, name) => (state.widgets || []).find((w) => w[0] === name);

// The layout once it stands still (screens fade and slide in): the same twice, half a second apart.
async function steadyLayout(page, what) {
  let last = "";
  return waitFor(`${what} to stand still`, 60, async () => {
    const state = await probe(page);
    const text = JSON.stringify(state.widgets);
    const steady = text === last;
    last = text;
    if (!steady) await sleep(0.5);
    return steady ? state : null;
  });
}

// Every drawn widget inside the screen, give or take a pixel (as the desktop's layout check).
function checkLayout(state, width, height, what) {
  const [w, h] = state.screen || [0, 0];
  check(w === width && h === height, `${what}: the game draws ${w}x${h} pixels (wanted ${width}x${height})`);
  const outside = (state.widgets || []).filter(([, x, y, ww, hh]) => x < -1 || y < -1 || x + ww > w + 1 || y + hh > h + 1);
  check(state.widgets && state.widgets.length > 0 && outside.length === 0,
        `${what}: ${(state.widgets || []).length} widgets inside the screen` +
        (outside.length ? `, outside: ${outside.map((o) => o[0]).join(" ")}` : ""));
}

// The middle of a widget in the page's CSS pixels (the game's origin is at the bottom left).
function cssCentre(state, item, ratio) {
  const [, x, y, w, h] = item;
  return { x: (x + w / 2) / ratio, y: (state.screen[1] - (y + h / 2)) / ratio };
}

const sleep = (seconds) => new Promise((r) => setTimeout(r, seconds * 1000));

async function touch(client, type, points) {
  await client.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}

async function tap(client, at) {
  await touch(client, "touchStart", [at]);
  await sleep(0.1);
  await touch(client, "touchEnd", []);
}

async function step(name, body) {
  try {
    await body();
  } catch (error) {
    check(false, `${name}: ${error.message}`);
  }
}

// ---- the phone: menu, touch steering, round end -----------------------------------------------

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const figures = {};

// Waits for the widget `name` and for the screen to stand still, saves a
// screenshot and checks the layout against the drawing size `width` x `height`; with `started`
// (the page's start) the seconds it took are kept among the figures.
async function settledScreen(page, name, what, width, height, screenshot, started = null) {
  await waitFor(`${what}'s ${name}`, kLoadSeconds, async () => widget(await probe(page), name));
  if (started !== null) figures[what] = (Date.now() - started) / 1000;
  const state = await steadyLayout(page, what);
  await page.screenshot({ path: path.join(outDir, screenshot) });
  checkLayout(state, width, height, what);
  return state;
}
await step("phone", async () => {
  const context = await browser.createBrowserContext();
  const { page } = await openPage(context, kPhone, "phone");
  const client = await page.createCDPSession();
  await client.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  const started = Date.now();
  await page.goto(`${site}/`, { waitUntil: "load" });
  const steadyMenu = await settledScreen(page, "Play", "the phone menu", 1170, 2532, "phone-menu.png", started);

  await tap(client, cssCentre(steadyMenu, widget(steadyMenu, "Play"), 3));
  await waitFor("the round's saucer after a tap on PLAY", 60, async () => (await probe(page)).saucer);
  await sleep(4);  // the countdown before the saucer may fly
  // A finger's movement bends the flight towards it: the saucer's velocity gains along the drag
  // and loses across it. From rest a drag right; then, flying right, a drag up.
  const centre = { x: kPhone.width / 2, y: kPhone.height / 2 };
  const velocity = async () => {
    const a = (await probe(page)).saucer;
    await sleep(0.5);
    const b = (await probe(page)).saucer;
    return { right: (b.right - a.right) / 0.5, forward: (b.forward - a.forward) / 0.5 };
  };
  for (const [name, dx, dy, axis, other] of [["right", 120, 0, "right", "forward"], ["up", 0, -240, "forward", "right"]]) {
    const v0 = await velocity();
    await touch(client, "touchStart", [centre]);
    for (let i = 1; i <= 10; i++) {
      await sleep(0.05);
      await touch(client, "touchMove", [{ x: centre.x + (dx * i) / 10, y: centre.y + (dy * i) / 10 }]);
    }
    await touch(client, "touchEnd", []);
    await sleep(0.5);
    const v1 = await velocity();
    const gained = v1[axis] - v0[axis];
    check(gained > 2 && v1[axis] > 0 && Math.abs(v1[other]) < Math.abs(v0[other]) + 0.5,
          `a touch drag ${name} turns the saucer ${name}: ${axis} speed ${v0[axis].toFixed(1)} -> ${v1[axis].toFixed(1)}, ` +
          `${other} speed ${v0[other].toFixed(1)} -> ${v1[other].toFixed(1)} [units/s]`);
  }
  await page.screenshot({ path: path.join(outDir, "phone-round.png") });
  await waitFor("the round's end on the phone", kRoundSeconds, async () => widget(await probe(page), "Collect"));
  await settledScreen(page, "Collect", "the phone round end", 1170, 2532, "phone-round-end.png");
  await context.close();
});

// ---- the desktop size ----------------------------------------------------------------------

await step("desktop", async () => {
  const context = await browser.createBrowserContext();
  const { page } = await openPage(context, { width: 1280, height: 720 }, "desktop");
  const started = Date.now();
  await page.goto(`${site}/`, { waitUntil: "load" });
  await settledScreen(page, "Play", "the 1280x720 menu", 1280, 720, "desktop-menu.png", started);
  await context.close();
});

// ---- autoplay rounds, then a reload keeps the progress ---------------------------------------

await step("autoplay and reload", async () => {
  const context = await browser.createBrowserContext();
  const { page, lines } = await openPage(context, { width: 640, height: 360 }, "autoplay");
  // A fixed calendar clock, so that the native build can play the same rounds.
  const kClock = "2027-01-04T10:00:00Z";
  await page.goto(`${site}/?autoplay&rounds=3&seed=7&headless&clock=${kClock}`, { waitUntil: "load" });
  const rounds = () => lines.filter((l) => l.startsWith("{\"seed\":")).map((l) => JSON.parse(l));
  await waitFor("three autoplay rounds' JSON lines", kRoundSeconds, async () => rounds().length >= 3);
  const played = rounds();
  check(played.length === 3 && played.every((r) => r.seed === 7),
        `?autoplay&rounds=3&seed=7 printed ${played.length} JSON lines of seed 7`);
  const native = process.env.BEAMTOWN_NATIVE;
  if (native && fs.existsSync(native)) {
    // The page gives the game its stage size, which lays out the screens the autopilot presses.
    const size = await page.evaluate(() => {
      const stage = document.querySelector("canvas").parentElement;
      const side = (v) => Math.max(64, Math.min(8192, Math.round(v)));
      return `${side(stage.clientWidth)}x${side(stage.clientHeight)}`;
    });
    const dataDir = fs.mkdtempSync(path.join(outDir, "native-"));
    const nativeLines = execFileSync(native, ["--headless", "--autoplay", "--rounds", "3", "--seed", "7", "--clock", kClock,
                                              "--size", size, "--data-dir", dataDir], { encoding: "utf8" })
      .split("\n").filter((l) => l.startsWith("{\"seed\":"));
    fs.rmSync(dataDir, { recursive: true, force: true });
    const webLines = lines.filter((l) => l.startsWith("{\"seed\":")).slice(0, 3);
    const first = webLines.findIndex((l, i) => l !== nativeLines[i]);
    check(nativeLines.length === 3 && first < 0,
          first < 0 ? `the native build (${native}) played the same 3 rounds, line for line`
                    : `round ${first + 1} differs between the page and the native build:\n  web:    ${webLines[first]}\n` +
                      `  native: ${nativeLines[first]}`);
  } else {
    console.log(`note: BEAMTOWN_NATIVE (${native || "unset"}) is not built: the page's rounds are not compared with the native build's`);
  }
  await page.evaluate(() => Module.beamtownSync());
  // The page again, without the flags (the same address would play three more rounds).
  await page.goto(`${site}/`, { waitUntil: "load" });
  await waitFor("the game to start again after the reload", kLoadSeconds,
                () => page.evaluate(() => !!(window.Module && Module.calledRun)));
  // The store's file with its write-ahead log, as the reloaded page read them from IndexedDB.
  const files = await page.evaluate(() => {
    const out = {};
    for (const name of Module.FS.readdir("/data")) {
      if (!name.startsWith("preferences.sqlite")) continue;
      const data = Module.FS.readFile("/data/" + name);
      let text = "";
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
      out[name] = btoa(text);
    }
    return out;
  });
  const storeDir = path.join(outDir, "reloaded-store");
  fs.rmSync(storeDir, { recursive: true, force: true });
  fs.mkdirSync(storeDir);
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(storeDir, name), Buffer.from(bytes, "base64"));
  const file = path.join(storeDir, "preferences.sqlite");
  const stored = JSON.parse(execFileSync("python3", ["-c",
    "import json, sqlite3, sys; c = sqlite3.connect(sys.argv[1]);" +
    "print(json.dumps(dict(c.execute(\"select key, value from prefs where key in ('LevelStarts','PlayerXP','Gems')\").fetchall())))",
    file], { encoding: "utf8" }));
  const last = played[played.length - 1];
  check(stored.LevelStarts === 3 && stored.PlayerXP === last.player_xp && stored.Gems === last.gems_total,
        `after the page is loaded again the store keeps LevelStarts ${stored.LevelStarts} (3), PlayerXP ${stored.PlayerXP} ` +
        `(${last.player_xp}), Gems ${stored.Gems} (${last.gems_total})`);
  await context.close();
});

// ---- a remote configuration from a local server ----------------------------------------------

await step("remote config", async () => {
  const context = await browser.createBrowserContext();
  const { page, lines } = await openPage(context, { width: 640, height: 360 }, "remote config");
  await page.goto(`${site}/?config=test/settings.cfg`, { waitUntil: "load" });
  const applied = `DelayBetweenAdsInSeconds = ${kRemoteDelay}`;
  await waitFor(`"${applied}" in the game's log`, kLoadSeconds, async () => lines.some((l) => l.includes(applied)));
  check(configRequests >= 1, `the remote configuration on 127.0.0.1 was fetched (${configRequests}) and applied`);
  await context.close();
});

check(consoleErrors.length === 0, `no console error${consoleErrors.length ? ":\n  " + consoleErrors.join("\n  ") : ""}`);
console.log(`figures: seconds from the page's start until each screen's widget showed ${JSON.stringify(figures)}`);
await browser.close();
pageServer.close();
configServer.close();
const passed = failures === 0;
console.log(passed ? "web.browser: every check passed" : `web.browser: ${failures} check(s) failed`);
process.exit(passed ? 0 : 1);
