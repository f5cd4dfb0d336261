// Injected before the page's own scripts: stands in for the desktop shell's bridge.
(() => {
  // The shell always hands the page its product site; here one where nothing listens, so the
  // catalogue is refused at once (a test that wants one serves it and sets its own).
  window.__vantuRuntime ??= { productSiteUrl: "http://127.0.0.1:9/" };
  const answers = window.__vantuAnswers || {};
  window.__vantuCalls = [];
  // Keys go to this window, as they do to the bar when it is in front.
  window.__vantuKeyWindow = true;
  // The window keeps within the bounds the page set, as a real one does: a size asked outside
  // them, or bounds set around the size it has (a panel closed while its opening's resize is
  // still on the way), end within them.
  const bounds = { min: null, max: null };
  const within = (size) => ({
    width: Math.min(bounds.max?.width ?? Infinity, Math.max(bounds.min?.width ?? 0, size.width)),
    height: Math.min(bounds.max?.height ?? Infinity, Math.max(bounds.min?.height ?? 0, size.height)),
  });
  const resizeTo = (size) => window.__vantuSetWindowSize(within(size)).then(() => null);
  const bound = (which) => (args) => {
    bounds[which] = "width" in args ? { width: args.width, height: args.height } : null;
    return resizeTo({ width: window.innerWidth, height: window.innerHeight });
  };
  // What the real shell answers for the page's window (the viewport) and the clipboard (the
  // browser's own), unless a test's table says otherwise.
  const standIns = {
    "window|set_min_size": bound("min"),
    "window|set_max_size": bound("max"),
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
      if (cmd === "window|set_size") return resizeTo(args);
      if (!(cmd in answers)) return standIn(cmd, args);
      const answer = answers[cmd];
      if (answer && typeof answer === "object" && "$fail" in answer) throw answer.$fail;
      return answer;
    },
  };
})();
