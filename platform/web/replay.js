// Recordings in the page: a recording file dropped on the page or chosen with the panel's button
// plays, steered by the watcher's keys as qor --play is, while the player's game waits and saves
// nothing; and the page's own session (always recorded, in memory) is saved as a file that the
// window and the driver replay. The game (page_replay.cpp) checks and plays the file; this side
// reads it, paces it at the display's refresh and words what happened in both languages.
'use strict';

const replayPanel = document.getElementById('replay-panel');
// Why the game refused a file (PageRefusal in platform/web/page_replay.h), in both languages.
const kRefusals = {
  1: (largest) => [`这个文件太大（超过 ${largest}），不能播放。`,
                   `This file is too big to play (more than ${largest}).`],
  2: () => ['这个文件是空的，或者没有可以播放的画面。', 'This file is empty, or holds nothing to play.'],
  3: (largest, line, problem) => [`这个文件不是 QOR III 的录像（第 ${line} 行不是录像的内容），不能播放。`,
                                  `This file is not a QOR III recording (${problem}), so it does not play.`],
};
const kKeysHelp = ['空格 暂停/继续，. , 逐帧，[ ] 速度，← → 5 秒，Home End，0–9 十分之几，Esc 退出',
                   'Space pause/resume, . , frame steps, [ ] speed, ← → 5 s, Home End, 0–9 tenths, ' +
                       'Esc leaves'];
let replayReading = 0;  // counts the files read, so that only the last one dropped plays

function sayInPanel([chinese, english]) {
  const words = document.getElementById('replay-words');
  words.classList.remove('hint');
  words.title = `${chinese}\n${english}`;
  document.getElementById('replay-zh').textContent = chinese;
  document.getElementById('replay-en').textContent = english;
}

const mebibytes = (bytes) => `${bytes / 1048576} MiB`;
const replaying = () => running && Module._qorReplaying() === 1;

// The page's tests read how a replay stands, and how the last one ended.
function replayState() {
  const at = Module._qorReplayState() / 8;
  const [frame, frameCount, paused, seeking, speed, checked, same] =
      Module.HEAPF64.subarray(at, at + 7);
  return {frame, frameCount, paused: !!paused, seeking: !!seeking, speed, checked: !!checked,
          same: !!same, hash: Module.ccall('qorReplayHash', 'string')};
}

// The file's bytes, never more than the largest recording and one byte: a file that grew after
// its size was read is then refused by the game as too long.
async function readRecordingFile(file) {
  const largest = Module._qorLargestRecording();
  if (file.size > largest) return {refused: kRefusals[1](mebibytes(largest))};
  try {
    return {bytes: new Uint8Array(await file.slice(0, largest + 1).arrayBuffer())};
  } catch (error) {
    return {refused: ['无法读取这个文件（它也许是文件夹，或者已经不在了）。',
                      'The file could not be read (a folder, perhaps, or a file no longer there).']};
  }
}

async function playRecordingFile(file) {
  const reading = ++replayReading;
  const {bytes, refused} = await readRecordingFile(file);
  if (reading !== replayReading || !running) return;  // another file came meanwhile
  if (refused) {
    sayInPanel(refused);
    return;
  }
  const at = Module._qorReplayTextBuffer(bytes.length);
  if (!at) {
    sayInPanel(kRefusals[1](mebibytes(Module._qorLargestRecording())));
    return;
  }
  Module.HEAPU8.set(bytes, at);
  const refusal = Module._qorStartReplay(performance.now());
  if (refusal !== 0) {
    sayInPanel(kRefusals[refusal](mebibytes(Module._qorLargestRecording()), Module._qorReplayLine(),
                                  Module.ccall('qorReplayWords', 'string', ['number'], [0])));
    return;
  }
  replayStarted(file.name);
}

// What the page says as a replay starts: another version, a cut last line, the keys.
function replayStarted(name) {
  document.body.classList.add('replaying');
  screenCanvas.focus();  // Space and Enter steer the replay, then play, not press the button again
  if (soundWorklet) soundWorklet.port.postMessage('quiet');  // the player's sounds stop
  const notes = [[`正在播放录像 ${name}`, `Playing the recording ${name}`]];
  const versionNote = Module.ccall('qorReplayWords', 'string', ['number'], [1]);
  if (versionNote) {
    notes.push(['它由另一个版本的游戏录制：可以播放，但最后一帧可能不同。',
                versionNote[0].toUpperCase() + versionNote.slice(1)]);
  }
  const cutLine = Module._qorReplayCutLine();
  if (cutLine) {
    notes.push([`第 ${cutLine} 行不完整，已略去。`, `Line ${cutLine} is cut short and left out.`]);
  }
  notes.push(kKeysHelp);
  sayInPanel([notes.map((note) => note[0]).join('。'), notes.map((note) => note[1]).join('. ')]);
  showFrame();
  sendSoundCues();
  document.getElementById('leave-replay').hidden = false;
}

// The replay's end or Esc: the player's game comes back as it was.
function leaveReplay(how) {
  if (!replaying()) return;
  const last = replayState();
  Module.lastReplay = {how, ...last};
  Module._qorLeaveReplay();
  document.body.classList.remove('replaying');
  document.getElementById('leave-replay').hidden = true;
  if (soundWorklet) soundWorklet.port.postMessage('quiet');
  showFrame();
  sendSoundCues();
  copySaveToStorage();
  onResize();
  if (how === 'left') {
    sayInPanel(['已退出录像，回到游戏。', 'Left the replay: back to the game.']);
  } else if (!last.checked) {
    sayInPanel(['录像播放完毕（录像里没有可以核对的最后一帧）。',
                'The replay ended (the recording holds no last frame to check against).']);
  } else if (last.same) {
    sayInPanel(['录像播放完毕：最后一帧与录制时相同。', 'The replay ended: its last frame is the recorded one.']);
  } else {
    sayInPanel(['录像播放完毕，但最后一帧与录制时不同。',
                'The replay ended, but its last frame differs from the recorded one.']);
  }
}

// At every display refresh while a replay plays, in place of the game's frame.
function replayFrame(now) {
  const pass = Module._qorReplayFrame(now);
  if (pass === 1) {
    showFrame();
    sendSoundCues();
    Module.framesShown += 1;
  } else if (pass === 2) {
    leaveReplay('ended');
  }
}

// A key while a replay plays: the watcher's keys steer it, Esc leaves it, and none reaches the
// game. True when the replay took the key.
function replayTakesKey(event) {
  if (!replaying()) return false;
  if (event.code === 'Escape') {
    event.preventDefault();
    leaveReplay('left');
    return true;
  }
  if (event.altKey || event.ctrlKey || event.metaKey) return true;  // the browser's own shortcuts
  if (Module.ccall('qorReplayKey', 'number', ['string'], [event.code])) {
    event.preventDefault();
    showFrame();
  }
  return true;
}

// Local time, to the second, in the file's name: qor-session-20261218-105301.txt.
function sessionFileName() {
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `qor-session-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
         `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.txt`;
}

// The session so far as a recording file, downloaded.
function saveSession() {
  if (!running) return;
  let recorded = null;
  try {
    recorded = Module.FS.readFile(kSessionPath);
  } catch (error) {
    // the recording could not be opened at the start: there is nothing to save
  }
  if (!recorded || recorded.length === 0) {
    sayInPanel(['本局没有录像可以保存。', 'This session has no recording to save.']);
    return;
  }
  const name = sessionFileName();
  const link = document.createElement('a');
  const check = Module.ccall('qorSessionCheck', 'string');
  link.href = URL.createObjectURL(new Blob([recorded, check], {type: 'text/plain'}));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  const cut = Module._qorSessionComplete() === 1;
  const largest = mebibytes(Module._qorLargestRecording());
  sayInPanel([`本局录像已保存为 ${name}${cut ? `（只有录像上限 ${largest} 以内的部分）` : ''}。`,
              `This session is saved as ${name}${cut ? ` (only its first ${largest})` : ''}.`]);
}

// A file dropped anywhere on the page plays; more than one is refused, as is a folder.
function onDrop(event) {
  event.preventDefault();
  if (!running) return;
  const items = [...(event.dataTransfer.items || [])].filter((item) => item.kind === 'file');
  const files = [...event.dataTransfer.files];
  if (files.length !== 1) {
    sayInPanel(['请一次只放入一个录像文件。', 'Drop one recording file at a time.']);
    return;
  }
  if (items[0]?.webkitGetAsEntry?.()?.isDirectory) {
    sayInPanel(['这是一个文件夹，不是录像文件。', 'This is a folder, not a recording file.']);
    return;
  }
  playRecordingFile(files[0]);
}

// Beside the canvas, never over it when there is room: in the band right of it, else under it
// (below the language line) or above it, else over the page's top right corner, faded until used.
const kBandHeight = 28;  // page pixels: a row of buttons, or two lines of words beside them
function placeReplayPanel(left, top, width, height) {
  const root = document.documentElement;
  const rightBand = root.clientWidth - (left + width);
  const languageShown = languageLine.style.display === 'block' && languageLine.style.top !== '';
  const below = top + height + (languageShown ? kLanguageLineHeight : 0);
  replayPanel.hidden = !running || touchShown;
  let place = 'over-canvas';
  let box = {left: '', right: '8px', top: '8px', width: '16em'};
  if (rightBand >= 110) {
    place = 'beside';
    box = {left: `${left + width + 8}px`, right: '', top: '8px', width: `${rightBand - 16}px`};
  } else if (root.clientHeight - below >= kBandHeight) {
    place = 'below';
    box = {left: `${left + 8}px`, right: '', top: `${below + 2}px`, width: `${width - 16}px`};
  } else if (top >= kBandHeight) {
    place = 'below';  // laid out as under the canvas, in the band above it
    box = {left: `${left + 8}px`, right: '', top: `${top - kBandHeight + 2}px`,
           width: `${width - 16}px`};
  }
  if (replayPanel.className !== place) replayPanel.className = place;
  Object.assign(replayPanel.style, box);
}

function listenForRecordings() {
  const chooser = document.getElementById('recording-file');
  document.getElementById('open-recording').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', () => {
    if (chooser.files.length === 1) playRecordingFile(chooser.files[0]);
    chooser.value = '';  // the same file chosen again plays again
  });
  document.getElementById('save-session').addEventListener('click', saveSession);
  document.getElementById('leave-replay').addEventListener('click', () => leaveReplay('left'));
  addEventListener('dragover', (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  addEventListener('drop', onDrop);
  Module.replayState = replayState;
}
