// Figures of the web build in Debian's headless Chromium (SwiftShader), beside the same figures
// of the desktop build in a window under xvfb-run on the same machine (not a test: it prints).
//   node figures.mjs BUILD_WEB_DIR NATIVE_EXECUTABLE
// - start to play: page load (or process start) to the round's start under ?autoplay, which
//   presses PLAY as soon as the menu takes a press;
// - a level-20 autoplay round's frames for 20 s: the game's own frame work (--stats: median and
//   p95) and, in the page, the browser's frame intervals (requestAnimationFrame);
// - download sizes, raw and gzip-compressed (what a web server sends with compression on).
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [buildDir, native] = process.argv.slice(2);
if (!buildDir || !native) {
  console.error("usage: node figures.mjs BUILD_WEB_DIR NATIVE_EXECUTABLE");
  process.exit(2);
}
const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css" };
const server = await new Promise((resolve) => {
  const s = http.createServer((request, response) => {
    const name = new URL(request.url, "http://x").pathname;
    const file = path.join(buildDir, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(path.resolve(buildDir)) || !fs.existsSync(file)) {
      response.statusCode = 404;
      response.end();
      return;
    }
    response.setHeader("Content-Type", kTypes[path.extname(file)] || "application/octet-stream");
    fs.createReadStream(file).pipe(response);
  });
  s.listen(0, "127.0.0.1", () => resolve(s));
});
const site = `http://127.0.0.1:${server.address().port}`;
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args,
                                         protocolTimeout: 600000 });
const kStats = /stats: (\d+) frames, median ([\d.]+) ms, p95 ([\d.]+) ms/;
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.round(q * (sorted.length - 1)))];

async function webRun(viewport, query, until) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(() => {
    window.beamtownFrames = [];
    const tick = (t) => {
      window.beamtownFrames.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const lines = [];
  const started = Date.now();
  let firstMatch = null;
  page.on("console", (m) => {
    lines.push(m.text());
    if (firstMatch === null && until.test(m.text())) firstMatch = (Date.now() - started) / 1000;
  });
  await page.goto(`${site}/${query}`, { waitUntil: "load" });
  const end = Date.now() + 600000;
  while (firstMatch === null && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  const frames = await page.evaluate(() => window.beamtownFrames);
  await context.close();
  return { seconds: firstMatch, lines, frames };
}

function nativeRun(size, flags, until) {
  return new Promise((resolve) => {
    const [w, h] = size.split("x").map(Number);
    const child = spawn("xvfb-run", ["-a", "-s", `-screen 0 ${w + 64}x${h + 64}x24`, native, "--size", size,
                                     "--data-dir", fs.mkdtempSync("/tmp/beamtown-figures-"), ...flags],
                        { env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
    const started = Date.now();
    let firstMatch = null, text = "";
    const read = (chunk) => {
      text += chunk;
      if (firstMatch === null && until.test(text)) firstMatch = (Date.now() - started) / 1000;
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.on("close", () => resolve({ seconds: firstMatch, text }));
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (v, d = 2) => (v === null || v === undefined ? "?" : Number(v).toFixed(d));

// Start to play, three times each (median).
const kStart = /level_start/;
const webStart = [], nativeStart = [];
for (let i = 0; i < 3; i++) {
  webStart.push((await webRun({ width: 1280, height: 720 }, "?autoplay", kStart)).seconds);
  nativeStart.push((await nativeRun("1280x720", ["--autoplay", "--seconds", "12"], kStart)).seconds);
}
console.log(`start to play (1280x720): web ${round(median(webStart))} s, desktop ${round(median(nativeStart))} s, ` +
            `ratio ${round(median(webStart) / median(nativeStart))}`);

// A level-20 round's frames.
for (const [name, viewport, size] of [["1280x720", { width: 1280, height: 720 }, "1280x720"],
                                      ["390x844 x3", { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                                       "1170x2532"]]) {
  const web = await webRun(viewport, "?autoplay&map-level=20&stats&seconds=20", kStats);
  const w = kStats.exec(web.lines.find((l) => kStats.test(l)) || "");
  const intervals = web.frames.slice(1).map((t, i) => t - web.frames[i]).slice(60).sort((a, b) => a - b);
  const desk = await nativeRun(size, ["--autoplay", "--map-level", "20", "--stats", "--seconds", "20", "--no-vsync"], kStats);
  const d = kStats.exec(desk.text);
  console.log(`level-20 round at ${name}: game frame work median/p95 web ${w ? `${w[2]}/${w[3]}` : "?"} ms, ` +
              `desktop ${d ? `${d[2]}/${d[3]}` : "?"} ms, ratio of medians ${w && d ? round(w[2] / d[2]) : "?"}; ` +
              `page frame interval median/p95 ${round(quantile(intervals, 0.5))}/${round(quantile(intervals, 0.95))} ms`);
}

// Download sizes.
let raw = 0, packed = 0;
for (const name of ["index.html", "beamtown.css", "beamtown.js", "game.js", "game.wasm", "game.data"]) {
  const bytes = fs.readFileSync(path.join(buildDir, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${name}: ${round(bytes.length / 1e6)} MB, gzip ${round(gz / 1e6)} MB`);
}
console.log(`download in all: ${round(raw / 1e6)} MB, gzip ${round(packed / 1e6)} MB (goal: under 8 MB compressed)`);
await browser.close();
server.close();
