// Touch controls: buttons the page draws beside the canvas (never over it) that press the game's
// own keys and its aim button through the same calls as the keyboard and the mouse in page.js,
// so a session played by touch records and replays like any other. They show while the last
// input was a touch and hide at a key, a mouse or a pad.
'use strict';

// The game's keys by their place on the keyboard, as page.js's `gameKeys` (the game's own list)
// names them: a control presses the key it stands for. `aim` is the right mouse button, held;
// `mirror` swaps the sides, the page's own choice.
// `hand`: under the thumb (right, unless the player mirrors the sides) or under the other hand.
// `on`: the screens, by the game's names, that take the control; every screen where absent.
// `act`: 'press' acts as the finger lands and lets go as it lifts (the level's controls);
// 'tap' acts as the finger lifts over the control (the menus', so a slip can be taken back).
const kLevels = ['Level1', 'Level2'];
const kTouchControls = [
  // Under the other hand, top to bottom.
  {id: 'quit', key: 'Escape', on: ['Title', 'Level1', 'Level2', 'Dead'], hand: 'other',
   act: 'tap', zh: '退出', en: 'Quit'},
  {id: 'sound', key: 'KeyM', hand: 'other', act: 'tap', zh: '声音', en: 'Sound'},
  {id: 'fullscreen', key: 'F11', hand: 'other', act: 'tap', zh: '全屏', en: 'Full'},
  {id: 'sides', mirror: true, on: ['Title', 'Settings'], hand: 'other', act: 'tap',
   zh: '左右互换', en: 'Swap sides'},
  {id: 'language', key: 'KeyL', on: ['Title', 'Settings'], hand: 'other', act: 'tap',
   zh: 'English', en: '中文'},
  // Deleting the save asks twice: the first tap only arms it, as a thumb slips.
  {id: 'delete', key: 'KeyC', on: ['Title'], hand: 'other', act: 'tap', confirm: true,
   zh: '删除存档', en: 'Delete save', zhSure: '再点一次删除', enSure: 'Tap again to delete'},
  {id: 'back', key: 'Enter', on: ['Settings'], hand: 'other', act: 'tap', zh: '返回', en: 'Back'},
  {id: 'title', key: 'Enter', on: ['Ending'], hand: 'other', act: 'tap', zh: '回标题', en: 'Title'},
  {id: 'dodge', key: 'ArrowDown', on: kLevels, hand: 'other', act: 'press', zh: '闪避', en: 'Dodge'},
  {id: 'light', key: 'KeyN', on: ['Level1'], hand: 'other', act: 'press', zh: '手电', en: 'Light'},
  {id: 'aim', aim: true, on: kLevels, hand: 'other', big: true, act: 'press',
   zh: '瞄准', en: 'Aim'},
  // Under the thumb, top to bottom.
  {id: 'settings', key: 'KeyS', on: ['Title'], hand: 'thumb', act: 'tap', zh: '设置', en: 'Settings'},
  {id: 'start', key: 'Space', on: ['Title'], hand: 'thumb', big: true, act: 'tap',
   zh: '开始', en: 'Start'},
  {id: 'next', key: 'Enter', on: ['LevelCleared'], hand: 'thumb', big: true, act: 'tap',
   zh: '下一关', en: 'Next'},
  {id: 'again', key: 'KeyR', on: ['Dead', 'Ending'], hand: 'thumb', big: true, act: 'tap',
   zh: '再来一次', en: 'Again'},
  {id: 'less', key: 'ArrowLeft', on: ['Settings'], hand: 'thumb', act: 'tap', zh: '−', en: '−'},
  {id: 'more', key: 'ArrowRight', on: ['Settings'], hand: 'thumb', act: 'tap', zh: '+', en: '+'},
  {id: 'default', key: 'KeyR', on: ['Settings'], hand: 'thumb', act: 'tap', zh: '0.6', en: '0.6'},
  {id: 'reload', key: 'KeyR', on: kLevels, hand: 'thumb', act: 'press', zh: '装弹', en: 'Reload'},
  {id: 'fire', key: 'Space', on: kLevels, hand: 'thumb', big: true, act: 'press',
   zh: '开火', en: 'Fire'},
];
const kConfirmSeconds = 4;  // how long the first tap on a control that asks twice stays armed
const kLeftHandedKey = 'qor_touch_left_handed';  // the page's storage: '1' mirrors the sides

const kTouchStyle = `
  .touch-group { position: fixed; display: none; box-sizing: border-box; gap: 8px; padding: 8px;
                 flex-wrap: wrap; align-content: center; justify-content: center;
                 align-items: center; overflow: hidden; }
  .touch-shown .touch-group { display: flex; }
  .touch-group.left { padding-left: max(8px, env(safe-area-inset-left)); }
  .touch-group.right { padding-right: max(8px, env(safe-area-inset-right)); }
  .touch-group.below { padding-bottom: max(8px, env(safe-area-inset-bottom)); }
  .touch-control { box-sizing: border-box; min-width: 48px; min-height: 48px; margin: 0;
                   padding: 0 8px; border: 2px solid rgba(200, 200, 210, 0.55);
                   border-radius: 12px; background: rgba(40, 40, 52, 0.55); color: #e6e6f0;
                   font: inherit; font-size: 15px; touch-action: none; user-select: none;
                   -webkit-user-select: none; -webkit-touch-callout: none; }
  .touch-control.big { width: 88px; height: 88px; border-radius: 50%; font-size: 18px; }
  .touch-control.pressed { background: rgba(220, 200, 120, 0.85); color: #05050a;
                           border-color: #fff0b0; transform: scale(0.94); }
  .touch-control.armed { background: rgba(170, 40, 40, 0.9); }
  .touch-control[hidden] { display: none; }
`;

let touchShown = false;   // the controls are shown: the last input was a touch
let leftHanded = false;   // the sides mirrored: the thumb's controls on the left
let touchScreen = '';     // the screen the shown controls are for
let touchEnglish = false; // the language their labels are in
const touchGroups = {};   // the two groups of controls, by hand
const touchButtons = {};  // each control's element, by id
// Each finger on the page by its pointer: the control it holds (null for a finger that turns the
// view), its last position, and the control's rectangle, which it must stay inside.
const fingers = new Map();
// Where the fingers turning the view have moved the game's pointer to, in device pixels. A
// finger lands anywhere, so only its motion counts, as a mouse's does: the pointer starts at the
// canvas's centre and moves by each finger's steps.
let viewPointer = null;
let armedUntil = 0;  // performance.now() until which the control that asks twice is armed

function storedLeftHanded() {
  try {
    return localStorage.getItem(kLeftHandedKey) === '1';
  } catch (error) {
    return false;  // storage refused: right-handed for as long as the page lasts
  }
}

function storeLeftHanded() {
  try {
    localStorage.setItem(kLeftHandedKey, leftHanded ? '1' : '0');
  } catch (error) {
    // storage refused: the choice lasts as long as the page
  }
}

function makeTouchControls() {
  const style = document.createElement('style');
  style.textContent = kTouchStyle;
  document.head.append(style);
  for (const hand of ['thumb', 'other']) {
    const group = document.createElement('div');
    group.className = 'touch-group';
    group.id = `touch-${hand}`;
    touchGroups[hand] = group;
    document.body.append(group);
  }
  for (const control of kTouchControls) {
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;  // keys go to the game, never to a control
    button.className = control.big ? 'touch-control big' : 'touch-control';
    button.dataset.control = control.id;
    button.hidden = true;
    touchButtons[control.id] = button;
    touchGroups[control.hand].append(button);
  }
}

const controlById = (id) => kTouchControls.find((control) => control.id === id);
const screenTakes = (control, screen) => !control.on || control.on.includes(screen);

function labelOf(control, english) {
  if (control.confirm && performance.now() < armedUntil) {
    return english ? control.enSure : control.zhSure;
  }
  return english ? control.en : control.zh;
}

// Shows the controls the current screen takes, labelled in the game's language.
function showControlsOf(screen, english) {
  touchScreen = screen;
  touchEnglish = english;
  for (const control of kTouchControls) {
    const button = touchButtons[control.id];
    button.hidden = !screenTakes(control, screen);
    button.textContent = labelOf(control, english);
    button.lang = english ? 'en' : 'zh-CN';
    button.classList.toggle('armed', control.confirm === true && performance.now() < armedUntil);
  }
}

// Called by page.js after every input and frame: the controls follow the screen and the language.
function touchFollowsGame() {
  if (!touchShown || !running) return;
  const screen = Module.ccall('qorScreenName', 'string');
  const english = Module._qorInEnglish() === 1;
  if (screen !== touchScreen) armedUntil = 0;
  if (screen !== touchScreen || english !== touchEnglish) showControlsOf(screen, english);
}

// Places one group in a rectangle of the page, in page pixels.
function placeGroup(group, [left, top, width, height], where) {
  group.className = `touch-group ${where}`;
  Object.assign(group.style, {left: `${left}px`, top: `${top}px`, width: `${width}px`,
                              height: `${height}px`});
}

const overflows = (group) =>
  group.scrollHeight > group.clientHeight + 1 || group.scrollWidth > group.clientWidth + 1;

// The canvas's place as the game puts it in the whole page, in page pixels.
function canvasPlaceOnPage() {
  const at = Module._qorPlacement() / 4;
  return Array.from(Module.HEAP32.subarray(at, at + 4), (pixels) => pixels / pixelRatio);
}

// The bands the letterbox leaves left and right of the canvas hold the controls when they fit
// there (a phone on its side); else the canvas goes to the top and the controls sit in a strip
// along the foot of the page. The choice is made with a level's controls, the most of any
// screen, so the canvas stays where it is from one screen to the next.
function layOutTouchControls(pageWidth, pageHeight) {
  const [thumbSide, otherSide] = leftHanded ? ['left', 'right'] : ['right', 'left'];
  showControlsOf('Level1', touchEnglish);
  const [left, , width] = canvasPlaceOnPage();
  const bands = {left: [0, 0, left, pageHeight],
                 right: [left + width, 0, pageWidth - left - width, pageHeight]};
  placeGroup(touchGroups.thumb, bands[thumbSide], `sides ${thumbSide}`);
  placeGroup(touchGroups.other, bands[otherSide], `sides ${otherSide}`);
  let below = 0;
  if (overflows(touchGroups.thumb) || overflows(touchGroups.other)) {
    const half = pageWidth / 2;
    const halves = {left: [0, 0, half, pageHeight], right: [half, 0, half, pageHeight]};
    placeGroup(touchGroups.thumb, halves[thumbSide], `below ${thumbSide}`);
    placeGroup(touchGroups.other, halves[otherSide], `below ${otherSide}`);
    for (const group of Object.values(touchGroups)) group.style.height = 'auto';
    const strip = Math.max(touchGroups.thumb.offsetHeight, touchGroups.other.offsetHeight);
    // The canvas at the top, as wide as the page where the strip leaves it room to be.
    const canvasHeight = pageWidth * Module._qorCanvasHeight() / Module._qorCanvasWidth();
    below = Math.max(strip, pageHeight - canvasHeight);
    for (const group of Object.values(touchGroups)) {
      group.style.top = `${pageHeight - below}px`;
      group.style.height = `${below}px`;
    }
  }
  showControlsOf(Module.ccall('qorScreenName', 'string'), Module._qorInEnglish() === 1);
  return below;
}

// Called by page.js at every resize, once the game has placed its canvas in the whole page: the
// controls take their places, and the page pixels to keep free under the canvas come back.
function touchLaysOut() {
  if (!touchShown) return 0;
  const root = document.documentElement;
  return layOutTouchControls(root.clientWidth, root.clientHeight);
}

function showTouchControls(shown) {
  if (shown === touchShown) return;
  touchShown = shown;
  if (!shown) releaseAllFingers();
  document.body.classList.toggle('touch-shown', shown);
  touchScreen = '';
  onResize();
  touchFollowsGame();
}

function canvasCentre() {
  const at = Module._qorPlacement() / 4;
  const [x, y, width, height] = Module.HEAP32.subarray(at, at + 4);
  return {x: x + width / 2, y: y + height / 2};
}

const aimHeldByTouch = () =>
  [...fingers.values()].some((finger) => finger.control && finger.control.aim);

// A finger pressing a control or leaving it: the key or the aim button goes down or up.
function pressControl(control) {
  if (control.aim) {
    viewPointer ??= canvasCentre();
    toGame(() => Module._qorPointerDown(Math.round(viewPointer.x), Math.round(viewPointer.y)));
  } else {
    toGame(() => Module._qorTouchKeyDown(gameKeys[control.key]));
  }
}

function releaseControl(control) {
  if (control.aim) {
    if (!aimHeldByTouch()) toGame(() => Module._qorPointerUp());
  } else {
    toGame(() => Module._qorTouchKeyUp(gameKeys[control.key]));
  }
}

// A tap completed over a control of the menus.
function tapControl(control) {
  if (control.mirror) {
    leftHanded = !leftHanded;
    storeLeftHanded();
    onResize();
    return;
  }
  if (control.confirm && performance.now() >= armedUntil) {
    armedUntil = performance.now() + kConfirmSeconds * 1000;
    showControlsOf(touchScreen, touchEnglish);
    setTimeout(() => showControlsOf(touchScreen, touchEnglish), kConfirmSeconds * 1000 + 50);
    return;
  }
  armedUntil = 0;
  if (control.key === 'F11') enteredFullscreenOnce = true;
  pressControl(control);
  releaseControl(control);
}

function letGo(id, completed) {
  const finger = fingers.get(id);
  if (!finger) return;
  fingers.delete(id);
  if (!finger.control) return;
  touchButtons[finger.control.id].classList.remove('pressed');
  if (finger.control.act === 'press') releaseControl(finger.control);
  else if (completed) tapControl(finger.control);
}

// A cancelled touch, a lost focus or a hidden page lets go of everything.
function releaseAllFingers() {
  for (const id of [...fingers.keys()]) letGo(id, false);
}

const isTouch = (event) => event.pointerType === 'touch';

function onTouchDown(event) {
  if (!isTouch(event) || !running) return;
  event.preventDefault();  // no mouse events after it, no selection, no callout
  startSound();
  if (!touchShown) {
    showTouchControls(true);
    return;  // the first touch only brings the controls
  }
  const button = event.target.closest?.('.touch-control');
  const control = button ? controlById(button.dataset.control) : null;
  fingers.set(event.pointerId, {control, x: event.clientX, y: event.clientY,
                                box: button?.getBoundingClientRect()});
  if (!control) {
    if (!aimHeldByTouch() && fingers.size === 1) viewPointer = canvasCentre();
    return;
  }
  button.classList.add('pressed');
  if (control.act === 'press') pressControl(control);
}

const inside = (box, event) => event.clientX >= box.left && event.clientX < box.right &&
                               event.clientY >= box.top && event.clientY < box.bottom;

function onTouchMove(event) {
  const finger = fingers.get(event.pointerId);
  if (!finger || !isTouch(event)) return;
  event.preventDefault();
  if (finger.control) {
    if (!inside(finger.box, event)) letGo(event.pointerId, false);  // slid off: let go
    return;
  }
  viewPointer ??= canvasCentre();
  viewPointer.x += (event.clientX - finger.x) * pixelRatio;
  viewPointer.y += (event.clientY - finger.y) * pixelRatio;
  finger.x = event.clientX;
  finger.y = event.clientY;
  toGame(() => Module._qorPointerMove(Math.round(viewPointer.x), Math.round(viewPointer.y)));
}

function onTouchUp(event) {
  if (!isTouch(event)) return;
  const finger = fingers.get(event.pointerId);
  letGo(event.pointerId, finger?.control ? inside(finger.box, event) : false);
  askForFullscreenOnce();
}

// The first tap asks for fullscreen and, where the browser allows it, a landscape lock; a
// browser that refuses leaves the page as it is. Asked as the finger lifts, the moment browsers
// count as the player's gesture.
let enteredFullscreenOnce = false;
function askForFullscreenOnce() {
  startSound();
  if (enteredFullscreenOnce || !running) return;
  enteredFullscreenOnce = true;
  if (document.fullscreenElement || !document.documentElement.requestFullscreen) return;
  enterFullscreen()
      .then(() => screen.orientation?.lock?.('landscape'))
      .catch(() => {});
}

// A key, a mouse or a pad hides the controls; the next touch brings them back. Decided by the
// pointer's type, so a touch screen with a mouse plugged in plays either way.
function onOtherInput(event) {
  if (event.pointerType === 'touch' || event.pointerType === 'pen') return;
  if (event.type === 'pointermove' && event.movementX === 0 && event.movementY === 0) return;
  showTouchControls(false);
}

// No browser gesture may act on the page while it plays: no scroll, pinch or double-tap zoom,
// pull-to-refresh, long-press menu or selection. The end page's button still takes its tap.
function refuseGesture(event) {
  if (event.target.closest?.('#ended')) return;
  if (event.cancelable) event.preventDefault();
}

function listenForTouch() {
  leftHanded = storedLeftHanded();
  makeTouchControls();
  addEventListener('pointerdown', onTouchDown, {passive: false});
  addEventListener('pointermove', onTouchMove, {passive: false});
  addEventListener('pointerup', onTouchUp);
  addEventListener('pointercancel', (event) => letGo(event.pointerId, false));
  addEventListener('touchcancel', releaseAllFingers);
  addEventListener('blur', releaseAllFingers);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) releaseAllFingers();
  });
  for (const type of ['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'selectstart']) {
    addEventListener(type, refuseGesture, {passive: false});
  }
  addEventListener('keydown', onOtherInput, true);
  addEventListener('pointerdown', onOtherInput, true);
  addEventListener('pointermove', onOtherInput, true);
  // A device whose only pointer is coarse starts with the controls shown.
  touchShown = navigator.maxTouchPoints > 0 && !matchMedia('(any-pointer: fine)').matches;
  document.body.classList.toggle('touch-shown', touchShown);
}
