// The page around the game: it checks for WebGL 2, turns the query flags into the game's
// command line, keeps the player's store on IndexedDB (synced every second, when the page is
// hidden and after each round), hands the browser's language, time zone and storage estimate
// to the game, and shows a loading bar while game.wasm and game.data arrive.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const progress = document.getElementById("progress");
  const status = document.getElementById("status");
  const message = document.getElementById("message");

  function fail(text) {
    message.textContent = text;
    message.hidden = false;
    loading.hidden = true;
  }

  if (!document.createElement("canvas").getContext("webgl2")) {
    fail("Beamtown needs WebGL 2, which this browser does not offer or has switched off. " +
         "Try a recent Chrome, Firefox, Safari or Edge with hardware acceleration on.");
    console.error("Beamtown: no WebGL 2 in this browser; the game does not start");
    return;
  }

  // The query flags the game understands, with whether each takes a value; values are checked
  // by the game as on its command line (?autoplay&seed=7&rounds=3).
  const kFlags = {
    "autoplay": false, "headless": false, "fixed-step": false, "stats": false, "ad-test": false, "watch-ad": false,
    "seed": true, "rounds": true, "map-level": true, "seconds": true, "frames": true, "clock": true,
  };
  const kStore = "/data";
  const kConfigFile = "/config/settings.cfg";
  const query = new URLSearchParams(location.search);
  const args = ["--data-dir", kStore];
  for (const [name, value] of query) {
    if (name === "config") continue;
    if (!(name in kFlags)) {
      console.warn(`Beamtown: the query flag "${name}" is not known and is ignored`);
      continue;
    }
    args.push("--" + name);
    if (kFlags[name]) args.push(value);
  }
  const stage = canvas.parentElement;
  const clampSide = (v) => Math.max(64, Math.min(8192, Math.round(v)));
  args.push("--size", `${clampSide(stage.clientWidth)}x${clampSide(stage.clientHeight)}`);

  // A settings file other than the packed one (?config=settings.cfg) comes from this page's
  // own site only: its endpoints decide where the game sends data.
  async function settingsText() {
    const name = query.get("config");
    if (!name) return null;
    const url = new URL(name, location.href);
    if (url.origin !== location.origin) {
      console.warn(`Beamtown: the settings file ${url} is on another site and is not used`);
      return null;
    }
    const response = await fetch(url);
    if (!response.ok) throw new Error(`the settings file ${url} answered ${response.status}`);
    return response.text();
  }

  // One copy to IndexedDB at a time; a request meanwhile runs once the copy is done. The
  // promise settles when what was written before the call is saved.
  let storeReady = false, copying = null, queued = null;
  function copyOnce() {
    return new Promise((resolve) => {
      Module.FS.syncfs(false, (error) => {
        if (error) console.warn("Beamtown: the store could not be saved to IndexedDB:", error);
        resolve();
      });
    });
  }
  function sync() {
    if (!storeReady) return Promise.resolve();
    if (!copying) {
      copying = copyOnce().then(() => { copying = null; });
      return copying;
    }
    if (!queued) queued = copying.then(() => { queued = null; return sync(); });
    return queued;
  }
  setInterval(sync, 1000);
  addEventListener("pagehide", sync);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") sync();
  });

  function setProgress(done, total) {
    progress.style.width = `${Math.round(100 * Math.min(1, total > 0 ? done / total : 0))}%`;
  }

  // The game's log goes to stderr: errors to the console as errors, the rest as information.
  function logLine(text) {
    if (text.startsWith("[error]")) console.error(text);
    else if (text.startsWith("[warning]")) console.warn(text);
    else console.info(text);
  }

  const Module = window.Module = {
    canvas,
    arguments: args,
    // Round result lines (JSON) and anything else the game prints.
    print: (text) => console.log(text),
    printErr: logLine,
    setStatus: (text) => {
      const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || "");
      if (m) setProgress(Number(m[1]), Number(m[2]));
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, "").replace("Downloading data...", "Loading the town…");
    },
    preRun: [() => {
      const { FS, ENV } = Module;
      ENV.LANG = (navigator.language || "en-US").replace("-", "_");
      try {
        ENV.TZ = Intl.DateTimeFormat().resolvedOptions().timeZone || "";
      } catch (e) {
        ENV.TZ = "";
      }
      if (Module.beamtownSettings !== null && Module.beamtownSettings !== undefined) {
        FS.mkdirTree("/config");
        FS.writeFile(kConfigFile, Module.beamtownSettings);
        args.push("--config", kConfigFile);
      }
      FS.mkdir(kStore);
      FS.mount(Module.IDBFS, {}, kStore);
      Module.addRunDependency("beamtown-store");
      FS.syncfs(true, (error) => {
        if (error) console.warn("Beamtown: the store could not be read from IndexedDB:", error);
        storeReady = true;
        Module.removeRunDependency("beamtown-store");
      });
    }],
    onRuntimeInitialized: () => {
      setProgress(1, 1);
      loading.hidden = true;
      canvas.focus();
    },
    onAbort: (what) => fail(`Beamtown stopped: ${what}`),
    beamtownSync: sync,
    beamtownStorage: null,
    beamtownSettings: null,
  };

  async function start() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    if (navigator.storage && navigator.storage.estimate) {
      try {
        Module.beamtownStorage = await navigator.storage.estimate();
      } catch (e) {
        Module.beamtownStorage = null;
      }
    }
    try {
      Module.beamtownSettings = await settingsText();
    } catch (e) {
      fail(`Beamtown cannot start: ${e.message}`);
      return;
    }
    const script = document.createElement("script");
    script.src = "game.js";
    script.onerror = () => fail("Beamtown could not be loaded (game.js is missing from this site).");
    document.body.appendChild(script);
  }
  start();
})();
