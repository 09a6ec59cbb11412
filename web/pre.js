// Runs inside the generated program before it starts (emcc --pre-js), in the page and in
// each worker: where the data and the save live in the page's file system, how many threads
// to keep ready, and the save's sync.
Module.oreveinWorkers =
  (typeof navigator !== "undefined" && navigator.hardwareConcurrency) ||
  (typeof require === "function" ? require("os").cpus().length : 4);

// The save folder is copied to and from IndexedDB. A copy is durable only once syncfs's
// callback has run; syncs never overlap, and one started after request n covers it.
Module.oreveinSyncs = { requested: 0, started: 0, done: 0, failed: 0, lastError: null, busy: false };
Module.oreveinSync = function () {
  var s = Module.oreveinSyncs;
  s.requested++;
  var pump = function () {
    if (s.busy || s.started === s.requested || !Module.oreveinPersistent) {
      if (!Module.oreveinPersistent) s.done = s.requested;
      return;
    }
    s.busy = true;
    var covers = s.requested;
    s.started = covers;
    FS.syncfs(false, function (err) {
      s.busy = false;
      if (err) {
        s.failed++;
        s.lastError = String(err);
      } else {
        s.done = covers;
      }
      pump();
    });
  };
  pump();
  return s.requested;
};

if (typeof importScripts !== "function") {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.OREVEIN_ASSETS_DIR = "/data";
    // The program takes a named video driver as a display to open its window on.
    ENV.SDL_VIDEODRIVER = "emscripten";
    ENV.XDG_DATA_HOME = "/persistent";
    FS.mkdir("/persistent");
    Module.oreveinPersistent = typeof indexedDB !== "undefined" && !ENVIRONMENT_IS_NODE;
    if (!Module.oreveinPersistent) {
      return;
    }
    FS.mount(IDBFS, {}, "/persistent");
    addRunDependency("orevein-restore");
    // A store that cannot be read back starts a fresh game, as a damaged file does.
    FS.syncfs(true, function (err) {
      Module.oreveinRestoreError = err ? String(err) : null;
      removeRunDependency("orevein-restore");
    });
  });
  if (typeof document !== "undefined") {
    var onHide = function () {
      if (Module.oreveinPersistent && document.visibilityState === "hidden") Module.oreveinSync();
    };
    document.addEventListener("visibilitychange", onHide);
    window.addEventListener("pagehide", function () {
      if (Module.oreveinPersistent) Module.oreveinSync();
    });
  }
}

// Under Node (the headless runs, the text check) the program ends when main returns; the
// threads kept ready for the job pool would otherwise keep Node alive.
// (This file runs before the program defines its ENVIRONMENT_IS_* flags.)
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (ENVIRONMENT_IS_NODE) process.exit(EXITSTATUS);
});
