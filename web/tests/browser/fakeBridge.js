// Injected before the page's own scripts: stands in for the desktop shell's bridge.
(() => {
  // The shell always hands the page its product site; here one where nothing listens, so the
  // catalogue is refused at once (a test that wants one serves it and sets its own).
  window.__vantuRuntime ??= { productSiteUrl: "http://127.0.0.1:9/" };
  const answers = window.__vantuAnswers || {};
  window.__vantuCalls = [];
  // Keys go to this window, as they do to the bar when it is in front.
  window.__vantuKeyWindow = true;
  // What the real shell answers for the page's window (the viewport) and the clipboard (the
  // browser's own), unless a test's table says otherwise.
  const standIns = {
    "window|scale_factor": () => window.devicePixelRatio,
    "window|outer_position": () => ({ x: 0, y: 0 }),
    "window|outer_size": () => ({
      width: window.innerWidth * window.devicePixelRatio,
      height: window.innerHeight * window.devicePixelRatio,
    }),
    "clipboard|read_text": () => navigator.clipboard.readText(),
    "clipboard|write_text": (args) => navigator.clipboard.writeText(args.text).then(() => null),
  };
  const standIn = (cmd, args) => (cmd in standIns ? standIns[cmd](args) : null);
  window.__vantuTestBridge = {
    async invoke(cmd, args) {
      window.__vantuCalls.push({ cmd, args });
      if (cmd === "window|set_size") {
        await window.__vantuSetWindowSize(args);
        return null;
      }
      if (!(cmd in answers)) return standIn(cmd, args);
      const answer = answers[cmd];
      if (answer && typeof answer === "object" && "$fail" in answer) throw answer.$fail;
      return answer;
    },
  };
})();
