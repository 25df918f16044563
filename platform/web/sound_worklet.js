// The page's sound on the browser's audio thread: the game's mixer (qor_sound.wasm, compiled by
// the page and handed over as the worklet starts) mixes each block as the browser asks for it,
// from the lists of cues the page posts as the game hands them over, each cue stamped with the
// page's clock (platform/web/worklet_sound.h). Nothing waits in a ring for the page's thread:
// a key's sound starts in the next block, and the sounds play on while the page's thread is held
// off. Nothing is shared, so the page needs no cross-origin isolation.
'use strict';

class SoundMixer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    // The module imports one helper of emscripten's setjmp, which the mixer never calls.
    const imports = {env: {setTempRet0: () => {}}};
    this.mixer = new WebAssembly.Instance(options.processorOptions.mixerCode, imports).exports;
    this.mixer._initialize();
    this.mixer.qorWorkletReset();
    const {buffer} = this.mixer.memory;
    this.cueList = new Float64Array(buffer, this.mixer.qorWorkletCueList(),
                                    this.mixer.qorWorkletCueListLength());
    this.mixedLeft = null;   // the mixer's last block, over its memory
    this.mixedRight = null;
    this.nextFrame = currentFrame;  // the first frame of the block to be mixed next
    this.quiet = false;  // the page is hidden: silence until it sends again
    this.port.onmessage = (event) => this.take(event.data);
  }

  // A list of cues (a Float64Array), or word that the page is hidden.
  take(message) {
    if (!(message instanceof Float64Array)) {
      this.quiet = true;
      return;
    }
    if (message.length > this.cueList.length) return;
    this.quiet = false;
    this.cueList.set(message);
    this.mixer.qorWorkletTakeCues(this.nextFrame);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    const frames = left.length;
    this.nextFrame = currentFrame + frames;
    if (this.quiet) return true;  // the outputs come filled with silence
    const at = this.mixer.qorWorkletMix(frames, currentFrame);
    if (!this.mixedLeft || this.mixedLeft.byteOffset !== at || this.mixedLeft.length !== frames) {
      this.mixedLeft = new Float32Array(this.mixer.memory.buffer, at, frames);
      this.mixedRight = new Float32Array(this.mixer.memory.buffer, at + 4 * frames, frames);
    }
    left.set(this.mixedLeft);
    right.set(this.mixedRight);
    return true;
  }
}

registerProcessor('qor-sound', SoundMixer);
