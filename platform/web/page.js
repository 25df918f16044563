// The page layer: turns the browser's input (keyboard, mouse, gamepads; touches in touch.js) into
// the game's, runs the frame loop at the display's refresh, shows each finished canvas, hands the
// game's sound to an AudioWorklet that mixes it (sound_worklet.js), and keeps the save in the
// browser's storage.
// Everything the game does happens in qor.js (built from the same C++ as the desktop game).
'use strict';

// The game's key code of each key it reads, by the key's place (KeyboardEvent.code), so every
// keyboard layout plays alike: the game's own list, read at start.
let gameKeys = {};

// The standard layout's buttons the game reads (all but home) and its axes: the game's reading
// holds the buttons' values, then the axes.
const kPadButtons = 16;
const kPadAxes = 4;

// The list of cues for the worklet (platform/web/worklet_cues.h): the count and the page's clock,
// then each cue's kind, canvas x, amount and stamp.
const kWorkletCueFields = 4;
// Without a worklet, chunks of the mix are scheduled this far ahead of the audio clock, topped up
// at the display's refresh: enough to ride over a late frame or two.
const kSoundChunkFrames = 1024;
const kSoundLeadSeconds = 0.08;

const screenCanvas = document.getElementById('game');
const languageLine = document.getElementById('language');
// Browsers that ask for another language than Chinese are told, outside the canvas, how to switch
// the game to English.
const kOffersEnglish = !/^zh\b/i.test((navigator.languages && navigator.languages[0]) ||
                                       navigator.language || '');
const kLanguageLineHeight = 20;
const context = screenCanvas.getContext('2d');
let image = null;  // image data over the game's memory, made again when that memory grows
let running = false;  // from the first frame until the game ends or fails
let pixelRatio = 1;   // device pixels per page pixel when the page's size was last passed on
let placedAs = '';    // what the canvas and the language line were last placed from
// The files the game keeps, the save and the options beside it: each one's path in the game's
// memory as the game names it, its key in the browser's storage (the file's name), and its text
// as last copied to the storage.
let keptFiles = [];
let sizeBeforeFullscreen = null;  // the page's size as fullscreen began
let audio = null;       // made on the first key press or click: browsers refuse sound before one
let soundWorklet = null;  // the worklet mixing the sound, once it runs
let soundFiles = null;  // the promise of the worklet's script and its compiled mixer, from start
let soundQueued = false;   // true where there is no worklet: chunks are scheduled instead
let soundQueuedUntil = 0;  // the audio clock's time where the queued sound ends

function storedText(kept) {
  try {
    return localStorage.getItem(kept.key);
  } catch (error) {
    return null;  // storage refused (a private window, say): the game runs without a lasting save
  }
}

// The game writes its save and options files whenever it saves; the storage follows the files
// after every call into the game.
function copySaveToStorage() {
  for (const kept of keptFiles) {
    const file = Module.FS.analyzePath(kept.path);
    const text = file.exists ? Module.FS.readFile(kept.path, {encoding: 'utf8'}) : null;
    if (text === kept.text) continue;
    kept.text = text;
    try {
      if (text === null) localStorage.removeItem(kept.key);
      else localStorage.setItem(kept.key, text);
    } catch (error) {
      // storage refused: the save lasts as long as the page
    }
  }
}

// The game's answer when a frame ran and drew a picture other than the one shown.
const kNewPicture = 2;

function showFrame() {
  const address = Module._qorCanvasRgba();
  if (!image || image.data.buffer !== Module.HEAPU8.buffer || image.address !== address) {
    const width = Module._qorCanvasWidth();
    const height = Module._qorCanvasHeight();
    const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, address, width * height * 4);
    image = new ImageData(bytes, width, height);
    image.address = address;
  }
  context.putImageData(image, 0, 0);
  placeCanvas();
}

// A frame that left the picture as it was hands the browser nothing new to draw, only the place.
function showRunFrame(ran) {
  if (ran === kNewPicture) showFrame();
  else placeCanvas();
}

// The game places the canvas in device pixels, so its edges fall on whole device pixels at any
// ratio. Shrunk, nearest-neighbour scaling would drop whole rows of text: it is smoothed then,
// and kept crisp at 1x and above.
function placeCanvas() {
  const at = Module._qorPlacement() / 4;
  const place = Module.HEAP32.subarray(at, at + 4);
  // What the places below depend on: unchanged, the page's layout is left alone.
  const placing = [...place, pixelRatio, document.documentElement.clientHeight, running,
                   touchShown, Module._qorInEnglish()].join(' ');
  if (placing === placedAs) return;
  placedAs = placing;
  const style = screenCanvas.style;
  const [left, top, width, height] = Array.from(place, (pixels) => pixels / pixelRatio);
  style.left = left + 'px';
  style.top = top + 'px';
  style.width = width + 'px';
  style.height = height + 'px';
  const rendering = place[2] < Module._qorCanvasWidth() ? 'auto' : '';
  if (style.imageRendering !== rendering) style.imageRendering = rendering;
  placeLanguageLine(left, top, width, height);
  placeReplayPanel(left, top, width, height);
}

// Under the canvas when there is room, else at the foot of the black bar left of it; hidden once
// the game is in English, while the touch controls (with a language button of their own) show,
// or when the canvas leaves no room beside it.
function placeLanguageLine(left, top, width, height) {
  const style = languageLine.style;
  const roomBelow = document.documentElement.clientHeight - (top + height) >= kLanguageLineHeight;
  const roomLeft = left >= 4 * kLanguageLineHeight;
  if (!kOffersEnglish || !running || Module._qorInEnglish() || touchShown ||
      (!roomBelow && !roomLeft)) {
    style.display = 'none';
    return;
  }
  style.display = 'block';
  style.left = (roomBelow ? left : 0) + 'px';
  style.width = (roomBelow ? width : left) + 'px';
  style.top = roomBelow ? top + height + 'px' : '';
  style.bottom = roomBelow ? '' : '0px';
}

// A page cannot close itself: Esc on a screen that quits ends with a plain page instead.
function endIfQuit() {
  if (!Module._qorQuitRequested()) return false;
  running = false;
  copySaveToStorage();
  if (document.fullscreenElement) document.exitFullscreen();
  screenCanvas.style.display = 'none';
  languageLine.style.display = 'none';
  document.getElementById('replay-panel').hidden = true;
  if (Module._qorInEnglish()) {
    document.getElementById('ended-text').textContent = 'The game is saved. You have quit.';
    document.getElementById('again').textContent = 'Play again';
  }
  document.getElementById('ended').style.display = 'block';
  document.getElementById('again').focus();
  return true;
}

// Every input goes to the game, the sound it made out to the worklet, and then the save and the
// end are looked at.
function toGame(call) {
  if (!running) return;
  call();
  sendSoundCues();
  copySaveToStorage();
  if (!endIfQuit()) touchFollowsGame();
}

// A device change or an interruption (a call, another program taking the device) stops the
// context: it is resumed as soon as the browser lets it, at once or at the next input, and the
// queue starts again at its clock. The page itself never suspends it.
function resumeSound() {
  if (audio && (audio.state === 'suspended' || audio.state === 'interrupted')) {
    audio.resume().catch(() => {});
  }
}

// The game mixes at its own rate; the browser resamples for the device. A context the browser
// closed is replaced.
function startSound() {
  if (audio && audio.state !== 'closed') {
    resumeSound();
    return;
  }
  try {
    audio = new AudioContext({sampleRate: Module._qorSoundRate(), latencyHint: 'interactive'});
  } catch (error) {
    return;  // no audio here: the game plays silently
  }
  audio.onstatechange = resumeSound;
  audio.resume();
  if (soundWorklet) Module._qorSoundInWorklet(0);  // until the new context's worklet runs
  soundWorklet = null;
  soundQueued = false;
  playThroughWorklet(audio);
}

// The next `frames` frames of the page's own mix: as many left samples, then as many right ones.
function mixSound(frames) {
  const at = Module._qorMixSound(frames) / 4;
  return Module.HEAPF32.subarray(at, at + 2 * frames);
}

// The worklet mixes each block of the sound as the browser asks for it, from the cues the page
// sends it, so a key's sound waits for no ring the page's thread must keep full. Without
// AudioWorklet (an insecure page, an old browser), or should its files not load or its mixer
// fail, the page mixes and schedules chunks ahead on the audio clock instead.
function playThroughWorklet(context) {
  if (!context.audioWorklet || !soundFiles) {
    soundQueued = true;
    return;
  }
  soundFiles
      .then(({script, mixerCode}) => context.audioWorklet.addModule(script).then(() => mixerCode))
      .then((mixerCode) => {
        if (context !== audio) return;  // replaced meanwhile
        const node = new AudioWorkletNode(context, 'qor-sound', {
          numberOfInputs: 0, outputChannelCount: [2], processorOptions: {mixerCode}});
        node.onprocessorerror = () => {
          if (soundWorklet !== node) return;
          soundWorklet = null;
          Module._qorSoundInWorklet(0);
          soundQueued = true;
        };
        node.connect(context.destination);
        soundWorklet = node;
        Module._qorSoundInWorklet(1);
      })
      .catch(() => {
        if (context === audio) soundQueued = true;
      });
}

// One of the page's own files; a refusal is a failure the page can name.
async function fetchPageFile(file) {
  const response = await fetch(file, {credentials: 'same-origin'});
  if (!response.ok) throw new LoadFailure(`HTTP ${response.status}`);
  return response;
}

// The sound's two files are fetched as the game starts, with the rest of its version, and never
// again: a page left open while the next version installs runs no file of that version when its
// first key starts the sound, nor when a new context replaces a closed one. The worklet is given
// the script fetched here, as a blob, rather than its address to fetch once more. Should they
// fail to load, the page mixes on its own thread with the game's own copy of the mixer.
async function fetchSoundFiles() {
  const files = ['sound_worklet.js', 'qor_sound.wasm'];
  const [script, mixer] = await Promise.all(files.map(fetchPageFile));
  const scriptText = new Blob([await script.text()], {type: 'text/javascript'});
  return {script: URL.createObjectURL(scriptText),
          mixerCode: await WebAssembly.compile(await mixer.arrayBuffer())};
}

// The cues the game handed over since the last call, posted to the worklet with the page's clock:
// called after every input, so a shot's cue goes out at once, and after every frame.
function sendSoundCues() {
  if (!soundWorklet) return;
  const at = Module._qorTakeWorkletCues() / 8;
  const count = Module.HEAPF64[at];
  if (count === 0) return;
  const list = Module.HEAPF64.slice(at, at + 2 + kWorkletCueFields * count);
  soundWorklet.port.postMessage(list, [list.buffer]);
}

// Tops the queue up to the lead with chunks of the game's mix, each an audio buffer started where
// the last one ends; after a stall the queue starts again at the clock.
function queueSound() {
  if (!soundQueued || audio.state !== 'running') return;
  const frames = kSoundChunkFrames;
  const rate = Module._qorSoundRate();
  soundQueuedUntil = Math.max(soundQueuedUntil, audio.currentTime);
  while (soundQueuedUntil < audio.currentTime + kSoundLeadSeconds) {
    const chunk = mixSound(frames);
    const buffer = audio.createBuffer(2, frames, rate);
    buffer.copyToChannel(chunk.subarray(0, frames), 0);
    buffer.copyToChannel(chunk.subarray(frames), 1);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(soundQueuedUntil);
    soundQueuedUntil += frames / rate;
  }
}

// Pads in the browser's standard layout are read before every frame; the game passes on what
// changed. Others, whose buttons could be anything, are left alone.
function readGamepads() {
  if (!navigator.getGamepads) return;
  for (const pad of navigator.getGamepads()) {
    if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
    const at = Module._qorPadReading() / 4;
    const reading = Module.HEAPF32.subarray(at, at + kPadButtons + kPadAxes);
    for (let i = 0; i < kPadButtons; ++i) reading[i] = pad.buttons[i] ? pad.buttons[i].value : 0;
    for (let i = 0; i < kPadAxes; ++i) reading[kPadButtons + i] = pad.axes[i] || 0;
    if (pad.buttons.some((button) => button.pressed)) showTouchControls(false);
    Module._qorReadPad(pad.index);
  }
}

function onFrame(now) {
  if (!running) return;
  if (replaying()) {
    replayFrame(now);
    queueSound();
    requestAnimationFrame(onFrame);
    return;
  }
  readGamepads();
  if (endIfQuit()) return;  // the pad's back button on a screen that quits
  const ran = Module._qorAnimationFrame(now);
  if (ran) {
    sendSoundCues();
    showRunFrame(ran);
    Module.framesShown += 1;
    copySaveToStorage();
    touchFollowsGame();
  }
  queueSound();
  requestAnimationFrame(onFrame);
}

function onKeyDown(event) {
  startSound();
  if (replayTakesKey(event) || onAPanelButton(event, ['Enter', 'NumpadEnter', 'Space'])) return;
  const key = gameKeys[event.code];
  // With Alt held the key belongs to the browser and the system, as on the desktop.
  if (!key || event.altKey || !running) return;
  // No scrolling and none of the browser's own shortcuts (Ctrl+R while aiming, say) on a key the
  // game takes; the keys it does not take stay the browser's.
  if (!Module._qorKeyTaken(key)) return;
  event.preventDefault();
  toGame(() => Module._qorKeyDown(key, event.repeat ? 1 : 0));
}

// Releases count even with Alt held, so letting go of Shift or Ctrl always stops aiming.
function onKeyUp(event) {
  const key = gameKeys[event.code];
  if (!key || !running || replaying()) return;
  if (Module._qorKeyTaken(key)) event.preventDefault();
  toGame(() => Module._qorKeyUp(key));
}

function isAimButton(event) {
  return event.button === 0 || event.button === 2;
}

// The recordings panel's buttons are the page's, never the game's: clicked, or pressed with Enter
// or Space while one has the focus. With no codes, any event on the panel.
function onAPanelButton(event, codes) {
  const onPanel = event.target instanceof Element && event.target.closest('#replay-panel');
  return !!onPanel && (!codes || codes.includes(event.code));
}

// The page keeps the pointer while a button is down, so a release outside the page is seen.
function onPointerDown(event) {
  if (running && !onAPanelButton(event)) {
    document.documentElement.setPointerCapture(event.pointerId);
  }
}

// The game takes pointer positions in device pixels, as it places the canvas.
const devicePixels = (pagePixels) => Math.round(pagePixels * pixelRatio);

function onMouseDown(event) {
  startSound();
  if (!isAimButton(event) || onAPanelButton(event)) return;
  event.preventDefault();
  screenCanvas.focus();
  toGame(() => Module._qorPointerDown(devicePixels(event.clientX), devicePixels(event.clientY)));
}

function onMouseUp(event) {
  if (isAimButton(event)) toGame(() => Module._qorPointerUp());
}

function onMouseMove(event) {
  toGame(() => Module._qorPointerMove(devicePixels(event.clientX), devicePixels(event.clientY)));
}

function onFocusLost() {
  toGame(() => Module._qorFocusLost());
}

function saveAsThePageEnds() {
  toGame(() => Module._qorSave());
}

// The page's size in device pixels. The root element's client size is the layout viewport
// without scroll bars: unlike innerWidth it never grows with what overflows it.
function pageSize() {
  const root = document.documentElement;
  return [Math.floor(root.clientWidth * pixelRatio), Math.floor(root.clientHeight * pixelRatio)];
}

// The touch controls (touch.js) take the bands beside the canvas, or a strip under it that the
// canvas then leaves free.
function onResize() {
  if (!running) return;
  pixelRatio = devicePixelRatio || 1;
  const [width, height] = pageSize();
  Module._qorPageResized(width, height);
  const keptBelow = Math.ceil(touchLaysOut() * pixelRatio);
  if (keptBelow > 0) Module._qorPageResized(width, Math.max(height - keptBelow, 1));
  placeCanvas();
}

// Asked by the game on F11, inside the key press, which is when the browser allows it.
function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    enterFullscreen().catch(() => {});
  }
}

function enterFullscreen() {
  sizeBeforeFullscreen = pageSize();
  return document.documentElement.requestFullscreen();
}

function onFullscreenChange() {
  const [width, height] = sizeBeforeFullscreen ?? pageSize();
  toGame(() => Module._qorFullscreenChanged(document.fullscreenElement ? 1 : 0, width, height));
  onResize();
}

function listen() {
  addEventListener('keydown', onKeyDown);
  addEventListener('keyup', onKeyUp);
  addEventListener('pointerdown', onPointerDown);
  addEventListener('mousedown', onMouseDown);
  addEventListener('mouseup', onMouseUp);
  addEventListener('mousemove', onMouseMove);
  addEventListener('contextmenu', (event) => event.preventDefault());
  addEventListener('blur', onFocusLost);
  addEventListener('resize', onResize);
  // A canvas whose memory the browser took back comes back blank: the last picture goes on again.
  screenCanvas.addEventListener('contextrestored', showFrame);
  if (window.visualViewport) visualViewport.addEventListener('resize', onResize);
  addEventListener('storage', onStorageChanged);
  // A hidden page gets no frames: the game stands still, and the worklet is silent until the
  // page sends it sound again. It may also be ended without another word (a phone closes a hidden
  // tab to free memory), and a reload or a closed tab ends it: the game saves either way, as the
  // window does when it ends.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    onFocusLost();
    if (soundWorklet) soundWorklet.port.postMessage('quiet');
    saveAsThePageEnds();
  });
  addEventListener('pagehide', () => {
    leaveReplay('left');  // the player's game, put aside for a replay, is what the page saves
    saveAsThePageEnds();
  });
  document.addEventListener('fullscreenchange', onFullscreenChange);
  addEventListener('gamepaddisconnected', (event) => {
    toGame(() => Module._qorPadUnplugged(event.gamepad.index));
  });
  if (navigator.mediaDevices) navigator.mediaDevices.addEventListener('devicechange', resumeSound);
  document.getElementById('again').addEventListener('click', () => location.reload());
}

// The version line, outside the canvas: what a player quotes in a bug report.
function showVersion() {
  document.getElementById('version').textContent = 'qor ' + Module.ccall('qorVersion', 'string');
}

// The stored save and options are put where the game reads them before the game starts.
function restoreSave() {
  keptFiles = ['qorSavePath', 'qorOptionsPath'].map((name) => {
    const path = Module.ccall(name, 'string');
    return {path: path, key: path.slice(path.lastIndexOf('/') + 1), text: null};
  });
  for (const kept of keptFiles) {
    Module.FS.mkdirTree(kept.path.slice(0, kept.path.lastIndexOf('/')));
    kept.text = storedText(kept);
    if (kept.text !== null) Module.FS.writeFile(kept.path, kept.text);
  }
}

// Another tab of the game changed the stored save or options: this tab takes them as its own,
// so no tab brings back knock-downs another deleted or undoes another's sensitivity when it
// saves next.
function onStorageChanged(event) {
  if (!running) return;
  let changed = false;
  for (const kept of keptFiles) {
    if (event.key !== kept.key && event.key !== null) continue;
    const text = storedText(kept);
    if (text === kept.text) continue;
    kept.text = text;
    changed = true;
    if (text !== null) Module.FS.writeFile(kept.path, text);
    else if (Module.FS.analyzePath(kept.path).exists) Module.FS.unlink(kept.path);
  }
  if (changed) toGame(() => Module._qorSaveChangedElsewhere());
}

// The line under the loading message and the failures: Chinese first, English below.
const noticeText = (id, text) => { document.getElementById(id).textContent = text; };

function showFailure(chinese, english) {
  running = false;
  document.getElementById('replay-panel').hidden = true;
  document.getElementById('status')?.remove();  // gone already when the game fails later
  screenCanvas.style.visibility = 'hidden';
  languageLine.style.display = 'none';
  noticeText('failure-zh', chinese);
  noticeText('failure-en', english);
  document.getElementById('failure').style.display = 'block';
}

const megabytes = (bytes) => (bytes / 1e6).toFixed(1) + ' MB';

function showProgress(loaded, total) {
  const progress = document.getElementById('progress');
  const amount = total > 0 ? `${megabytes(loaded)} / ${megabytes(total)}` : megabytes(loaded);
  noticeText('status-zh', `正在加载游戏…… ${amount}`);
  noticeText('status-en', `Loading the game… ${amount}`);
  if (total > 0) {
    progress.max = total;
    progress.value = Math.min(loaded, total);
  }
}

// A failure to load that the page can name: the server's answer, in both languages alike.
class LoadFailure extends Error {}

function failedToLoad(file, why) {
  const [chinese, english] =
      why instanceof LoadFailure ? [why.message, why.message] : ['网络错误', 'network error'];
  showFailure(`无法加载游戏文件 ${file}（${chinese}）。请检查网络或网页文件是否完整，然后重新加载。`,
              `The game's file ${file} could not be loaded (${english}). Check the connection ` +
                  `or that the page's files are all there, then reload.`);
}

// The game's code, counted as it arrives for the loading line, and compiled while it streams
// in. The byte count is the whole when the server says it and sends the file unpacked.
async function fetchGameCode() {
  const response = await fetchPageFile('qor.wasm');
  const packed = response.headers.get('Content-Encoding');
  const total = packed ? 0 : Number(response.headers.get('Content-Length')) || 0;
  if (!response.body || !window.TransformStream) return response;
  let loaded = 0;
  let shownSoon = false;
  // The line changes at most once a display refresh: a layout for every chunk of the download
  // would keep the page's thread busy while the code compiles.
  const counting = new TransformStream({
    transform(chunk, controller) {
      loaded += chunk.byteLength;
      if (!shownSoon) {
        shownSoon = true;
        requestAnimationFrame(() => {
          shownSoon = false;
          if (document.getElementById('status')) showProgress(loaded, total);
        });
      }
      controller.enqueue(chunk);
    },
  });
  return new Response(response.body.pipeThrough(counting),
                      {headers: {'Content-Type': 'application/wasm'}});
}

async function compileGameCode(imports) {
  const response = await fetchGameCode();
  if (WebAssembly.instantiateStreaming) {
    return WebAssembly.instantiateStreaming(response, imports);
  }
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}

// Asked by qor.js for the compiled game; an empty answer says it comes later.
function instantiateWasm(imports, receiveInstance) {
  compileGameCode(imports)
      .then((result) => receiveInstance(result.instance, result.module))
      .catch((why) => failedToLoad('qor.wasm', why));
  return {};
}

function onAbort(what) {
  showFailure(`游戏出错停止了：${what}`, `The game stopped with an error: ${what}`);
}

// After one visit the page starts without the network; registered once the game shows, so its
// downloads do not compete with the game's own.
function keepForOffline() {
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}

// The game's list of its keys: "Enter 13 NumpadEnter 13 ...".
function readGameKeys() {
  const words = Module.ccall('qorPageKeys', 'string').split(' ');
  const keys = {};
  for (let i = 0; i + 1 < words.length; i += 2) keys[words[i]] = Number(words[i + 1]);
  return keys;
}

// The game's pictures, which the title does not draw, one in each idle moment once it shows.
function decodePicturesWhenIdle() {
  const whenIdle = window.requestIdleCallback ?? ((call) => setTimeout(call));
  whenIdle(() => {
    if (running && Module._qorDecodeNextPicture()) decodePicturesWhenIdle();
  });
}

function start() {
  running = true;
  gameKeys = readGameKeys();
  listen();
  listenForTouch();
  listenForRecordings();
  onResize();
  showFrame();
  showVersion();
  Module.firstFrameAt = performance.now();
  document.getElementById('status').remove();
  screenCanvas.style.visibility = 'visible';
  screenCanvas.focus();
  requestAnimationFrame(onFrame);
  decodePicturesWhenIdle();
  if (window.AudioWorkletNode) {
    soundFiles = fetchSoundFiles();
    soundFiles.catch(() => {});  // the page mixes on its own then
  }
  keepForOffline();
}

// Where the game writes the session's recording in its memory.
const kSessionPath = '/session.txt';

// qor.js takes this object as its module: the save goes in before the game's start-up, the loop
// starts after it, in a task of its own, so the page's first layout and picture do not lengthen
// the game's start-up into one long wait for a first tap.
var Module = {
  // The session is always written into the page's memory, where Module.recording() reads it and
  // the panel's button saves it: the same script the window's --record writes.
  arguments: ['--record', kSessionPath],
  recording: () => Module.FS.readFile(kSessionPath, {encoding: 'utf8'}),
  onRuntimeInitialized: restoreSave,
  postRun: [() => setTimeout(start)],
  instantiateWasm,
  onAbort,
  toggleFullscreen,
  framesShown: 0,
  // A field of the game's record as text, by name: a read-only look for tests and bug reports.
  field: (name) => Module.ccall('qorField', 'string', ['string'], [name]),
};

// Browsers load no WebAssembly from a page opened from disk; some have none at all.
function load() {
  if (location.protocol === 'file:') {
    showFailure('本页是从磁盘直接打开的（file://），浏览器不允许这样加载游戏。请用网页服务器打开这个文件夹，' +
                    '例如在源代码目录中运行 scripts/play-web.sh，再打开它显示的地址。',
                'This page was opened from disk (file://), and browsers do not load the game ' +
                    'that way. Serve the folder over HTTP: in the source tree, ' +
                    'scripts/play-web.sh does so and prints the address to open.');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    showFailure('这个浏览器不支持 WebAssembly，无法运行本游戏。请使用新版的 Chrome、Firefox、Edge 或 Safari。',
                'This browser has no WebAssembly, which the game needs. Use a current Chrome, ' +
                    'Firefox, Edge or Safari.');
    return;
  }
  const script = document.createElement('script');
  script.src = 'qor.js';
  // A script that fails to load tells nothing of why: the server is asked again.
  script.onerror = () => fetch('qor.js', {method: 'HEAD'})
                             .then((answer) => new LoadFailure(`HTTP ${answer.status}`),
                                   (why) => why)
                             .then((why) => failedToLoad('qor.js', why));
  document.body.append(script);
}

load();
