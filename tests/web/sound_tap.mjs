// Before the page loads, in the page: a tap of the test's own on the browser's audio thread,
// between the sound worklet and the output, notes each block the worklet mixed in
// window.soundChunks: its peak, the first sample louder than `loud` (-1 for none) and that
// sample's audio frame (frameAt), and the block's first frame. It reports every few blocks from
// the audio thread, whatever the page's thread is doing. An init script: page.addInitScript(
// tapWorkletSound, loud), after the script that makes window.soundChunks.
export function tapWorkletSound(loud) {
  const tap = `registerProcessor('test-tap', class extends AudioWorkletProcessor {
    constructor() { super(); this.blocks = []; }
    process([[left, right]]) {
      let peak = 0;
      let firstLoud = -1;
      for (let i = 0; left && i < left.length; ++i) {
        const size = Math.max(Math.abs(left[i]), Math.abs(right[i]));
        peak = Math.max(peak, size);
        if (size > ${loud} && firstLoud < 0) firstLoud = i;
      }
      this.blocks.push({peak, firstLoud, frame: currentFrame});
      if (this.blocks.length >= 4) {
        this.port.postMessage(this.blocks);
        this.blocks = [];
      }
      return true;
    }
  });`;
  const tapUrl = URL.createObjectURL(new Blob([tap], {type: 'text/javascript'}));
  const addModule = AudioWorklet.prototype.addModule;
  AudioWorklet.prototype.addModule = function(...args) {
    return addModule.apply(this, args).then(() => addModule.call(this, tapUrl));
  };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function(target, ...rest) {
    if (this instanceof AudioWorkletNode && target === this.context.destination && !this.tapped) {
      const tapNode = new AudioWorkletNode(this.context, 'test-tap', {outputChannelCount: [2]});
      tapNode.tapped = true;
      tapNode.port.onmessage = (event) => {
        for (const {peak, firstLoud, frame} of event.data) {
          window.soundChunks.push({peak, firstLoud, worklet: true,
                                   frameAt: firstLoud < 0 ? -1 : frame + firstLoud, frame});
        }
      };
      connect.call(this, tapNode);
      connect.call(tapNode, target);
    }
    return connect.call(this, target, ...rest);
  };
}
