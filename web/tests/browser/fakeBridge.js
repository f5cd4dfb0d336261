// Injected before the page's own scripts: stands in for the desktop shell's bridge.
(() => {
  const answers = window.__vantuAnswers || {};
  window.__vantuCalls = [];
  // Keys go to this window, as they do to the bar when it is in front.
  window.__vantuKeyWindow = true;
  window.__vantuTestBridge = {
    async invoke(cmd, args) {
      window.__vantuCalls.push({ cmd, args });
      if (cmd === "window|set_size") {
        await window.__vantuSetWindowSize(args);
        return null;
      }
      if (!(cmd in answers)) return null;
      const answer = answers[cmd];
      if (answer && typeof answer === "object" && "$fail" in answer) throw answer.$fail;
      return answer;
    },
  };
})();
