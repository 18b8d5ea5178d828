// Soma's page: starts the WebAssembly app on the canvas, shows the download's progress, keeps
// the preferences in the browser's storage, turns touch, mouse and keys into the app's input,
// plays the app's sounds through Web Audio, and keeps an accessible mirror of the screen in
// the page for screen readers and keyboard users. The app itself is C++ (soma-app.js/.wasm).
"use strict";

(function () {
  const canvas = document.getElementById("soma-canvas");
  const loading = document.getElementById("soma-loading");
  const status = document.getElementById("soma-status");
  const progress = document.getElementById("soma-progress");
  const bar = document.getElementById("soma-progress-bar");

  function fail(message) {
    status.textContent = message;
    progress.hidden = true;
    loading.hidden = false;
  }

  if (!document.createElement("canvas").getContext("webgl2")) {
    fail("Soma needs WebGL 2, which this browser does not offer or has turned off. " +
         "Try an up-to-date Chrome, Firefox, Safari or Edge, or turn on hardware acceleration.");
    return;
  }

  // --- Preferences: a folder in IndexedDB, read before the app starts, saved after each write.
  let saving = false;
  let saveAgain = false;
  function persist() {
    if (saving) { saveAgain = true; return; }
    saving = true;
    FS.syncfs(false, (error) => {
      if (error) console.error("soma: the preferences could not be saved in this browser: " + error);
      saving = false;
      if (saveAgain) { saveAgain = false; persist(); }
    });
  }

  // --- Sound: Web Audio, started by the first tap or key (browsers refuse sound before one).
  let audio = null;
  const buffers = new Map();
  function unlockAudio() {
    if (!audio) audio = new (window.AudioContext || window.webkitAudioContext)();
    if (audio.state === "suspended") audio.resume();
  }
  function play(path, volume) {
    if (!audio || audio.state !== "running" || volume <= 0) return;
    let decoded = buffers.get(path);
    if (!decoded) {
      const bytes = FS.readFile(path);
      decoded = audio.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
      buffers.set(path, decoded);
    }
    decoded.then((buffer) => {
      const source = audio.createBufferSource();
      const gain = audio.createGain();
      gain.gain.value = volume;
      source.buffer = buffer;
      source.connect(gain).connect(audio.destination);
      source.start();
    }).catch((error) => console.error("soma: cannot play " + path + ": " + error));
  }

  // --- The accessible mirror: the screen's title, texts in reading order and real buttons.
  const mirrorTitle = document.getElementById("soma-mirror-title");
  const mirrorTexts = document.getElementById("soma-mirror-texts");
  const mirrorButtons = document.getElementById("soma-mirror-buttons");
  const mirrorLive = document.getElementById("soma-mirror-live");
  function mirror(json) {
    const screen = JSON.parse(json);
    const titleChanged = mirrorTitle.textContent !== screen.title;
    mirrorTitle.textContent = screen.title;
    document.title = screen.title ? "Soma: " + screen.title : "Soma";
    mirrorTexts.replaceChildren(...screen.texts.map((text) => {
      const p = document.createElement("p");
      p.textContent = text;
      return p;
    }));
    mirrorButtons.replaceChildren(...screen.buttons.map((caption, index) => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = caption;
      button.addEventListener("click", () => { unlockAudio(); Module._soma_press_mirror(index); });
      return button;
    }));
    if (titleChanged || screen.notice) mirrorLive.textContent = screen.notice || screen.title;
  }

  // --- Input: positions in CSS pixels of the canvas; the app maps them onto its canvas.
  function point(event) {
    const box = canvas.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top];
  }
  function touches(event) {
    const list = [];
    for (const touch of event.touches) list.push(...point(touch));
    return list;
  }
  function sendTouches(event) {
    event.preventDefault();
    unlockAudio();
    const list = touches(event);
    const memory = Module._malloc(Math.max(1, list.length) * 4);
    Module.HEAPF32.set(list, memory / 4);
    Module._soma_touches(list.length / 2, memory);
    Module._free(memory);
  }
  function listen() {
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
      canvas.addEventListener(type, sendTouches, {passive: false});
    let mouseHeld = false;
    canvas.addEventListener("mousedown", (event) => {
      if (event.button !== 0) return;
      unlockAudio();
      mouseHeld = true;
      Module._soma_pointer_down(...point(event));
    });
    window.addEventListener("mousemove", (event) => { if (mouseHeld) Module._soma_pointer_move(...point(event)); });
    window.addEventListener("mouseup", (event) => {
      if (event.button !== 0 || !mouseHeld) return;
      mouseHeld = false;
      Module._soma_pointer_up();
    });
    canvas.addEventListener("wheel", (event) => {
      event.preventDefault();
      Module._soma_wheel(event.deltaY < 0 ? 1 : -1);
    }, {passive: false});
    const keys = {ArrowLeft: 1, ArrowRight: 2, "+": 3, "=": 3, "-": 4};
    const type = (text) => {
      const bytes = Module._malloc(text.length * 4 + 1);
      Module.stringToUTF8(text, bytes, text.length * 4 + 1);
      Module._soma_type(bytes);
      Module._free(bytes);
    };
    window.addEventListener("keydown", (event) => {
      unlockAudio();
      if (event.key === "Escape") { Module._soma_back(); return; }
      if (event.target.closest("button")) return;  // the mirror's buttons take their own keys
      if (keys[event.key]) Module._soma_key(keys[event.key], 1);
      // Typing reaches the search field; the engine ignores it elsewhere.
      if (event.key === "Backspace") type("\b");
      else if (event.key === "Enter") type("\n");
      else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) type(event.key);
    });
    window.addEventListener("keyup", (event) => { if (keys[event.key]) Module._soma_key(keys[event.key], 0); });
    // The browser's back gesture is the app's back key: one history entry is kept in hand.
    history.pushState({soma: true}, "");
    window.addEventListener("popstate", () => {
      Module._soma_back();
      history.pushState({soma: true}, "");
    });
    const resize = () => {
      const dpr = window.devicePixelRatio || 1;
      canvas.width = Math.round(canvas.clientWidth * dpr);
      canvas.height = Math.round(canvas.clientHeight * dpr);
      Module._soma_resize(canvas.clientWidth, canvas.clientHeight, dpr);
    };
    window.addEventListener("resize", resize);
    window.addEventListener("orientationchange", resize);
    resize();
  }

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: (text) => {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (parts) {
        const percent = Math.round(100 * Number(parts[1]) / Number(parts[2]));
        bar.style.width = percent + "%";
        progress.setAttribute("aria-valuenow", String(percent));
      }
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, "…");
    },
    preRun: [() => {
      FS.mkdir("/prefs");
      FS.mount(IDBFS, {}, "/prefs");
      addRunDependency("soma-prefs");
      FS.syncfs(true, (error) => {
        if (error) console.error("soma: the preferences stored in this browser cannot be read: " + error);
        removeRunDependency("soma-prefs");
      });
    }],
    postRun: [listen],  // after main() has made the app
    onAbort: (what) => fail("Soma stopped: " + what),
    // Called by the app.
    somaPersist: persist,
    somaPlay: play,
    somaMirror: mirror,
    somaQuit: () => {
      fail("You have left Soma. Reload the page to start again.");
    },
    somaFirstFrame: () => {
      loading.hidden = true;
      window.somaFirstFrameAt = performance.now();
    },
  };

  // The test and automation hook: the app's state, read without pixels, and the frames drawn
  // (which stay put while the app sleeps).
  window.soma = {
    state: () => JSON.parse(Module.UTF8ToString(Module._soma_state())),
    framesDrawn: () => Module._soma_frames_drawn(),
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("soma: offline use is off: " + error));

  const script = document.createElement("script");
  script.src = "soma-app.js";
  script.onerror = () => fail("Soma could not be downloaded. Check the connection and reload.");
  document.body.appendChild(script);
})();
