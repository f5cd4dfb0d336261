// Times command round trips through the product's bridge against raw script-message round
// trips. Marks go to the native side, which keeps the clock (the page's clock is coarse).
const query = new URLSearchParams(location.search);
window.BENCH_CMD = query.get("cmd");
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
root.addEventListener("vantu-reply", (event) => {
  const reply = JSON.parse(event.detail);
  const done = waiting.get(reply.id);
  if (done) {
    waiting.delete(reply.id);
    done(reply.envelope);
  } else {
    repeated++;
  }
});
function invoke(cmd, args = {}) {
  const id = nextId++;
  return new Promise((resolve) => {
    waiting.set(id, resolve);
    root.dispatchEvent(new CustomEvent("vantu-call", { detail: JSON.stringify({ id, cmd, args }) }));
  });
}

async function main() {
  // Warm both paths up.
  for (let i = 0; i < 100; i++) {
    await handlers.raw.postMessage("x");
    await invoke("settings_ping");
  }
  for (let round = 0; round < ROUNDS; round++) {
    mark("raw-start");
    for (let i = 0; i < PER_ROUND; i++) await handlers.raw.postMessage("x");
    mark("raw-end");
    mark("bridge-start");
    for (let i = 0; i < PER_ROUND; i++) await invoke(window.BENCH_CMD || "settings_ping");
    mark("bridge-end");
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
