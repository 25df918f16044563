// A small player that plays both levels to the ending by touch alone, through the page's own
// controls and drags on the canvas (the DevTools protocol's touches), deciding from the game's
// record as the page shows it: where the enemy stands, when it strikes or shoots, when the gun
// is empty. No key, no cheat, no field set.
//
// The page runs in real time, so the decision is made in the page at every frame (no round trip
// between seeing a wind-up and deciding to step aside); only the touches that carry it out cross
// to the browser's input, as a player's thumbs would.
import assert from 'node:assert/strict';

// The fingers, each with a job of its own: the aim is held by one while the others tap.
const kFireFinger = 11;
const kAimFinger = 12;
const kDragFinger = 13;
const kDodgeFinger = 14;
const kOtherFinger = 15;

// Runs in the page: waits, frame by frame, until the player has something to do and says what,
// with where to do it. `aiming` says whether the aim finger is down. A second that passes
// without anything to do comes back as 'wait', so the caller can keep its own clock.
function nextMove(aiming) {
  // How the game stands its enemies: Z19 at 0.625 of its drift from the centre (up to its whole
  // drift as it winds up), VOK at 0.75. A shot hits within 80 canvas pixels of the reticle's
  // x; the player brings the enemy within a third of that and shoots within half of it.
  const kStalkerScale = 0.625;
  const kStalkerWindup = 0.55;
  const kGunmanScale = 0.75;
  const kTurnBeyond = 28;
  const kShootWithin = 40;
  // VOK's shot misses a step begun less than the step's 0.45 s before it, during his aim.
  const kStepBeforeShot = 0.42;
  const kRaised = 0.6;  // the sights well up (the game counts them raised from 0.45)

  const number = (name) => Number(Module.field(name));
  const centreOf = (id) => {
    const button = document.querySelector(`[data-control="${id}"]`);
    if (!button || button.hidden) return null;
    const box = button.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  };
  const canvasCentre = () => {
    const box = document.getElementById('game').getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2, box.width];
  };

  function enemyOffset(screen) {
    const mx = number('mx');
    let scale = kGunmanScale;
    if (screen === 'Level1') {
      const windup = number('windupTimer');
      scale = windup > 0 ? 0.5 + 0.5 * (1 - windup / kStalkerWindup) : kStalkerScale;
    }
    return {toCentre: scale * mx - number('viewOffset.x'), pan: scale * mx};
  }

  // A blow is coming that no running step turns aside.
  function mustStepAside(screen) {
    if (number('dodgeTimer') > 0) return false;
    if (screen === 'Level1') {
      return number('windupTimer') > 0 && number('strikePending') === 1 &&
             number('dodgeStartedAt') < number('windupStartedAt');
    }
    return number('gunmanAiming') === 1 && number('rt') < kStepBeforeShot &&
           number('dodgeStartedAt') < number('aimStartedAt');
  }

  function decide() {
    const screen = Module.ccall('qorScreenName', 'string');
    if (screen === 'LevelCleared') return {move: 'next', at: centreOf('next')};
    if (screen !== 'Level1' && screen !== 'Level2') return {move: 'left', screen};
    if (mustStepAside(screen)) return {move: 'dodge', at: centreOf('dodge')};
    if (screen === 'Level1' && number('flashlight') === 0) {
      return {move: 'light', at: centreOf('light')};
    }
    if (!aiming) return {move: 'aim', at: centreOf('aim')};
    if (number('aimHeld') !== 1) return null;
    const enemy = enemyOffset(screen);
    const down = screen === 'Level1' && number('stalkerDownTimer') > 0;
    if (!down && Math.abs(enemy.toCentre) > kTurnBeyond) {
      const [x, y, width] = canvasCentre();
      // The view turns by the sensitivity times the canvas pixels dragged.
      const canvasPixels = enemy.toCentre / number('sens');
      return {move: 'drag', at: [x, y], by: canvasPixels * width / Module._qorCanvasWidth()};
    }
    const ammo = number('ammo');
    const reloading = number('reloading') > 0;
    if (!reloading && ammo < 10 && (ammo === 0 || down)) {
      return {move: 'reload', at: centreOf('reload')};
    }
    if (!down && !reloading && ammo > 0 && number('pumpTimer') === 0 &&
        number('aimBlend') >= kRaised && Math.abs(enemy.toCentre) < kShootWithin) {
      return {move: 'fire', at: centreOf('fire')};
    }
    return null;
  }

  return new Promise((resolve) => {
    const until = performance.now() + 1000;
    const look = () => {
      const move = running ? decide() : {move: 'left', screen: 'ended'};
      if (move) resolve(move);
      else if (performance.now() > until) resolve({move: 'wait'});
      else requestAnimationFrame(look);
    };
    look();
  });
}

// A snapshot of what the player sees, for a failure's message.
const record = (page) => page.evaluate(() => Object.fromEntries(
    ['st', 'hearts', 'ammo', 'stalkerHp', 'stalkerDowns', 'gunmanHp', 'knockdowns', 'lv', 'mx',
     'viewOffset.x', 'aimHeld'].map((name) => [name, Module.field(name)])));

// Plays from a level to the ending screen, by touch only, through `fingers` (a set of fingers
// on the page's DevTools protocol). Returns how many times the player died and began again;
// fails after `deaths` deaths or `seconds` of play.
export async function playToTheEnding(page, fingers, {seconds = 300, deaths = 2} = {}) {
  let aiming = false;
  let died = 0;
  const moves = {};
  const started = Date.now();
  const deadline = started + seconds * 1000;
  const letGoOfTheAim = async () => {
    if (aiming) await fingers.up(kAimFinger);
    aiming = false;
  };
  const tapAt = async (finger, at) => {
    assert.ok(at, 'the control is shown');
    await fingers.down(finger, at);
    await fingers.up(finger);
  };
  for (;;) {
    assert.ok(Date.now() < deadline, `still playing after ${seconds} s: ` +
              `${JSON.stringify(await record(page))} ${JSON.stringify(moves)}`);
    const next = await page.evaluate(nextMove, aiming);
    moves[next.move] = (moves[next.move] ?? 0) + 1;
    switch (next.move) {
      case 'aim':
        assert.ok(next.at, 'AIM is shown');
        await fingers.down(kAimFinger, next.at);
        aiming = true;
        break;
      case 'drag': {
        // In steps, as a thumb slides; the view follows each one.
        const [x, y] = next.at;
        const steps = Math.max(1, Math.ceil(Math.abs(next.by) / 24));
        await fingers.down(kDragFinger, [x, y]);
        for (let step = 1; step <= steps; ++step) {
          await fingers.move(kDragFinger, [x + next.by * step / steps, y]);
        }
        await fingers.up(kDragFinger);
        break;
      }
      case 'fire':
        await tapAt(kFireFinger, next.at);
        break;
      case 'dodge':
        await tapAt(kDodgeFinger, next.at);
        break;
      case 'light':
      case 'reload':
        await tapAt(kOtherFinger, next.at);
        break;
      case 'next':
        await letGoOfTheAim();
        await tapAt(kOtherFinger, next.at);
        await page.waitForFunction(() => Module.ccall('qorScreenName', 'string') === 'Level2');
        break;
      case 'wait':
        break;
      case 'left':
        await letGoOfTheAim();
        if (next.screen === 'Ending') {
          const tookSeconds = Math.round((Date.now() - started) / 1000);
          console.log(`  touch player: the ending in ${tookSeconds} s, ${died} deaths, ` +
                      `${moves.fire} shots, ${moves.dodge ?? 0} steps aside`);
          return died;
        }
        assert.equal(next.screen, 'Dead', `the run left the levels: ${JSON.stringify(moves)}`);
        died += 1;
        assert.ok(died <= deaths, `died ${died} times: ${JSON.stringify(await record(page))}`);
        console.log(`  touch player: died (${JSON.stringify(moves)}), begins again`);
        await tapAt(kOtherFinger, await page.evaluate(() => {
          const box = document.querySelector('[data-control="again"]').getBoundingClientRect();
          return [box.left + box.width / 2, box.top + box.height / 2];
        }));
        await page.waitForFunction(() => Module.ccall('qorScreenName', 'string') === 'Level1');
        break;
      default:
        assert.fail(`unknown move ${next.move}`);
    }
  }
}
