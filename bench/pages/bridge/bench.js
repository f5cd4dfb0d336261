// Times command round trips through the product's bridge against raw script-message round
// trips, with the steps in between: raw messages sent from the bridge's isolated world, the
// page's relay through that world alone (answered at once natively), a built-in window command
// (answered on the main thread) and `settings_ping` (a task of the asynchronous runtime). Marks go to the native side, which keeps the clock (the page's clock is
// coarse).
const query = new URLSearchParams(location.search);
const ROUNDS = Number(query.get("rounds") ?? 21);
const PER_ROUND = 300;
const BURST = 10000;
const handlers = window.webkit.messageHandlers;
const mark = (name, extra = {}) => handlers.mark.postMessage(JSON.stringify({ name, ...extra }));

let nextId = 1;
const waiting = new Map();
let repeated = 0;  // replies for a call already answered
// The same protocol as the page's bridge module.
const root = document.documentElement;
const listen = (type) =>
  root.addEventListener(type, (event) => {
    const reply = JSON.parse(event.detail);
    const done = waiting.get(reply.id);
    if (done) {
      waiting.delete(reply.id);
      done(reply.envelope);
    } else {
      repeated++;
    }
  });
listen("vantu-reply");
listen("bench-relay-reply");
const send = (type) => (cmd, args = {}) => {
  const id = nextId++;
  return new Promise((resolve) => {
    waiting.set(id, resolve);
    root.dispatchEvent(new CustomEvent(type, { detail: JSON.stringify({ id, cmd, args }) }));
  });
};
const invoke = send("vantu-call");
const relayed = send("bench-relay-call");

/** A round of raw messages that the isolated world sends itself, timed by its own marks. */
const isoRound = () =>
  new Promise((resolve) => {
    root.addEventListener("bench-iso-done", resolve, { once: true });
    root.dispatchEvent(new CustomEvent("bench-iso-round", { detail: PER_ROUND }));
  });
const PATHS = [
  ["raw", () => handlers.raw.postMessage("x")],
  ["relay", () => relayed("settings_ping")],
  ["window", () => invoke("window|scale_factor")],
  ["bridge", () => invoke(query.get("cmd") || "settings_ping")],
];

async function main() {
  // Warm every path up.
  for (let i = 0; i < 100; i++) for (const [, call] of PATHS) await call();
  for (let round = 0; round < ROUNDS; round++) {
    // Each round starts with another path, so none always follows the same one.
    await isoRound();
    for (let k = 0; k < PATHS.length; k++) {
      const [name, call] = PATHS[(round + k) % PATHS.length];
      mark(`${name}-start`);
      for (let i = 0; i < PER_ROUND; i++) await call();
      mark(`${name}-end`);
    }
  }
  mark("burst-start");
  const answers = await Promise.all(Array.from({ length: BURST }, () => invoke("settings_ping")));
  const ok = answers.filter((a) => a.ok && a.value === "pong").length;
  // A reply given twice would come in behind the others: let a few more round trips pass.
  for (let i = 0; i < 20; i++) await invoke("settings_ping");
  mark("burst-end", { answered: answers.length, ok, pending: waiting.size, repeated });
  mark("finished");
}
main();
