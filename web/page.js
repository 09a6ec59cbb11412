// The page around the program: the canvas, the loading line, audio resumed on the first tap
// and a small report (window.orevein) the browser test reads.
(function () {
  "use strict";
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");
  var report = (window.orevein = { loadStart: performance.now(), firstFrame: null, errors: [], log: [] });

  // Threads need SharedArrayBuffer, which a page has only when it is cross-origin isolated;
  // elsewhere the build without threads in st/ plays, its jobs run on the main thread.
  var threads = Boolean(self.crossOriginIsolated) && typeof SharedArrayBuffer !== "undefined";
  var base = threads ? "" : "st/";
  report.threads = threads;

  // Browsers start audio suspended until the user touches the page.
  var resumeAudio = function () {
    var ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  };
  ["touchend", "pointerup", "keydown"].forEach(function (type) {
    document.addEventListener(type, resumeAudio, { capture: true });
  });

  window.Module = {
    canvas: canvas,
    locateFile: function (file) { return base + file; },
    arguments: (new URLSearchParams(location.search).get("args") || "").split(" ").filter(Boolean),
    print: function (text) { report.log.push(text); console.log(text); },
    printErr: function (text) { report.log.push(text); console.warn(text); },
    setStatus: function (text) { status.textContent = text; status.style.display = text ? "" : "none"; },
    onAbort: function (what) { report.errors.push(String(what)); status.textContent = "Stopped: " + what; status.style.display = ""; },
    postRun: [function () {
      var watch = function () {
        if (Module.oreveinFrames > 0) {
          report.firstFrame = performance.now() - report.loadStart;
          status.style.display = "none";
          return;
        }
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    }],
  };
  // The canvas is as large as the page in device pixels.
  var fit = function () {
    var ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(canvas.clientWidth * ratio);
    canvas.height = Math.round(canvas.clientHeight * ratio);
  };
  fit();
  window.addEventListener("resize", fit);
  var script = document.createElement("script");
  script.src = base + "orevein.js";
  document.body.appendChild(script);
})();
