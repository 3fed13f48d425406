// The page around the game: the loading bar, the data folder in IndexedDB, the page's own
// buttons for what a browser keeps for itself (F11, F12), and the first tap that lets sound play.
"use strict";

// The data folder (saves, settings, controls, recent runs) lives at /data/gravemaw, a copy in
// memory of the one kept in IndexedDB. The game hands each finished write on at once
// (Module.gravemawStore.commit), not on a timer: a tab closed right after a purchase keeps it.
const store = {
  failure: "",   // read (and cleared) by the game: shown as "Progress cannot be saved: ..."
  syncing: false,
  again: false,
  failing: false,
  commit() {
    if (this.syncing) {
      this.again = true;
      return;
    }
    this.syncing = true;
    FS.syncfs(false, (err) => {
      this.syncing = false;
      if (err) {
        const name = String((err && (err.name || err.message)) || err);
        if (!this.failing)
          this.failure = /quota/i.test(name) ? "the browser's storage is full" : "the browser's storage cannot be written";
        this.failing = true;
        console.warn("Saving to the browser's storage failed: " + name);
      } else {
        this.failing = false;
      }
      if (this.again) {
        this.again = false;
        this.commit();
      }
    });
  },
};

const loading = document.getElementById("loading");
const loaded = document.getElementById("loaded");
const statusLine = document.getElementById("status");
const canvas = document.getElementById("canvas");

function showFailure(text) {
  const box = document.getElementById("failed");
  box.textContent = "The game stopped: " + text + "\n\nReload the page to start again.";
  box.style.display = "flex";
}

var Module = {
  canvas: canvas,
  arguments: [],
  gravemawStore: store,
  frames: 0,        // turns of the main loop, for the browser test and the budget script
  firstFrameAt: 0,  // performance.now() at the end of the first turn
  stepped: false,   // set by the game in a turn that stepped it
  turnMs: [],       // how long each turn that stepped the game took, latest last (600 kept)
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus(text) {
    // The file packager reports "Downloading data... (done/total)".
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (m) loaded.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + "%";
    if (text) statusLine.textContent = text.replace(/\s*\(.*\)$/, "");
  },
  monitorRunDependencies(left) {
    if (left === 0) {
      loaded.style.width = "100%";
      statusLine.textContent = "Starting\u2026";
    }
  },
  preRun: [() => {
    ENV.XDG_DATA_HOME = "/data";
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("data-folder");
    FS.syncfs(true, (err) => {
      if (err) console.warn("The saved data could not be read from the browser's storage: " + err);
      removeRunDependency("data-folder");
    });
  }],
  preMainLoop() {
    Module.turnStart = performance.now();
  },
  postMainLoop() {
    const now = performance.now();
    if (Module.frames++ === 0) {
      Module.firstFrameAt = now;
      loading.style.display = "none";
      canvas.focus();
    }
    if (Module.stepped) {
      Module.stepped = false;
      Module.turnMs.push(now - Module.turnStart);
      if (Module.turnMs.length > 600) Module.turnMs.shift();
    }
  },
  onAbort: (what) => showFailure(String(what)),
};

window.addEventListener("error", (e) => showFailure(e.message || "an error"));

// Keys the browser keeps for itself: fullscreen through the page's button (F11 still works as
// the browser's own), screenshots through the game's F12, then handed to the player as a file.
document.getElementById("fullscreen").addEventListener("click", () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
  canvas.focus();
});

function sendKey(key, code, keyCode) {
  for (const type of ["keydown", "keyup"]) {
    const e = new KeyboardEvent(type, { key, code, bubbles: true, cancelable: true });
    // The constructor leaves the legacy key codes at 0; SDL reads them.
    Object.defineProperty(e, "keyCode", { get: () => keyCode });
    Object.defineProperty(e, "which", { get: () => keyCode });
    window.dispatchEvent(e);
  }
}

function newestShot() {
  const dir = "/data/gravemaw/screenshots";
  try {
    const names = FS.readdir(dir).filter((n) => n.endsWith(".png")).sort();
    return names.length ? dir + "/" + names[names.length - 1] : "";
  } catch (e) {
    return "";
  }
}

document.getElementById("shot").addEventListener("click", () => {
  const before = newestShot();
  canvas.focus();
  sendKey("F12", "F12", 123);
  let tries = 0;
  const look = () => {
    const file = newestShot();
    if (file && file !== before) {
      const blob = new Blob([FS.readFile(file)], { type: "image/png" });
      const a = document.createElement("a");
      a.href = URL.createObjectURL(blob);
      a.download = file.split("/").pop();
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    } else if (++tries < 30) {
      setTimeout(look, 100);
    }
  };
  setTimeout(look, 100);
});

// Browsers hold sound until the page is touched or a key is pressed; SDL resumes its audio
// then. The button only says so, and goes away with the first touch.
const sound = document.getElementById("sound");
const soundOn = () => sound.classList.add("on");
for (const type of ["pointerdown", "keydown", "touchstart"]) window.addEventListener(type, soundOn, { once: true, capture: true });

// Browsers keep Escape for leaving fullscreen; the game's own Escape (pause, back) still reaches
// it, and P pauses as well, so no screen is left without a way out.
document.addEventListener("keydown", (e) => {
  if (["F3", "F12", "Tab", " ", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"].includes(e.key)) e.preventDefault();
}, { capture: true });
