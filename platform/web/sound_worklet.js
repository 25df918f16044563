// The page's sound on the browser's audio thread: plays the game's mix from a short ring that the
// page keeps topped up, posting stretches of samples to the port (no shared memory, so the page
// needs no cross-origin isolation). Every few blocks it tells the page how much it has played, so
// the page knows how full the ring is. An empty ring plays silence until the page catches up.
'use strict';

class SoundRing extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const {capacity, reportFrames} = options.processorOptions;
    this.left = new Float32Array(capacity);
    this.right = new Float32Array(capacity);
    this.readAt = 0;     // the next frame to play
    this.held = 0;       // frames waiting from readAt on
    this.played = 0;     // frames ever played from the ring
    this.starved = 0;    // frames of silence played for want of samples
    this.unreported = 0;
    this.reportFrames = reportFrames;
    this.port.onmessage = (event) => this.take(event.data);
  }

  // A stretch of the mix: its left samples, then as many right ones. The page never sends more
  // than fits; what would not fit is dropped rather than played over what waits.
  take(stretch) {
    const frames = stretch.length / 2;
    const capacity = this.left.length;
    const fits = Math.min(frames, capacity - this.held);
    for (let i = 0; i < fits; ++i) {
      const at = (this.readAt + this.held + i) % capacity;
      this.left[at] = stretch[i];
      this.right[at] = stretch[frames + i];
    }
    this.held += fits;
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    const frames = left.length;
    const taken = Math.min(frames, this.held);
    const capacity = this.left.length;
    for (let i = 0; i < taken; ++i) {
      left[i] = this.left[this.readAt];
      right[i] = this.right[this.readAt];
      this.readAt = (this.readAt + 1) % capacity;
    }
    left.fill(0, taken);
    right.fill(0, taken);
    this.held -= taken;
    this.played += taken;
    this.starved += frames - taken;
    this.unreported += frames;
    // Said at once when the ring ran dry, so the page refills it at once; playedAt is the
    // context's frame just past the last sample played, which times every sample since the last
    // report that ran dry.
    if (this.unreported >= this.reportFrames || taken < frames) {
      this.unreported = 0;
      this.port.postMessage({played: this.played, starved: this.starved,
                             playedAt: currentFrame + taken});
    }
    return true;
  }
}

registerProcessor('qor-sound', SoundRing);
