// A stand-in for the desktop shell as the window protocol sees it: one window with a physical
// size, position and scale, the monitor it is on, the shell's events, global shortcuts that another
// program may hold, and the program's own focus commands. Every call is recorded; any call can be
// made to fail or be held until the test lets it go.
import type { Monitor } from "@/shell/native";

export type Call = { cmd: string; args: Record<string, unknown> };

type Answer = (args: Record<string, unknown>) => unknown;

export type FakeShell = ReturnType<typeof installFakeShell>;

export function monitorWithWorkArea(height: number, scaleFactor = 1): Monitor {
  return {
    name: "Fake-1",
    position: { x: 0, y: 0 },
    size: { width: 1920 * scaleFactor, height: height * scaleFactor + 40 },
    workArea: { position: { x: 0, y: 0 }, size: { width: 1920 * scaleFactor, height: height * scaleFactor } },
    scaleFactor,
  };
}

export function installFakeShell(options: { scale?: number; monitor?: Monitor | null } = {}) {
  const scale = options.scale ?? 1;
  const win = {
    scale,
    /** Physical pixels, as the shell reports them. */
    size: { width: 466 * scale, height: 76 * scale },
    position: { x: 300 * scale, y: 40 * scale },
    monitor: options.monitor === undefined ? monitorWithWorkArea(1000, scale) : options.monitor,
  };
  const calls: Call[] = [];
  const failures = new Map<string, string>();
  const holds = new Map<string, Promise<void>>();
  const answers = new Map<string, Answer>();
  const shortcuts = new Set<string>();
  /** Shortcuts another program holds. */
  const heldElsewhere = new Set<string>();
  let nextListenId = 1;

  const builtIns: Record<string, Answer> = {
    "window|scale_factor": () => win.scale,
    "window|outer_position": () => ({ ...win.position }),
    "window|outer_size": () => ({ ...win.size }),
    "window|current_monitor": () => win.monitor,
    "window|set_size": (a) => {
      win.size = { width: Number(a.width) * win.scale, height: Number(a.height) * win.scale };
      return null;
    },
    "window|set_position": (a) => {
      win.position = { x: Number(a.x) * win.scale, y: Number(a.y) * win.scale };
      return null;
    },
    "event|listen": () => nextListenId++,
    "global_shortcut|is_registered": (a) => shortcuts.has(String(a.shortcut)),
    "global_shortcut|register": (a) => {
      const shortcut = String(a.shortcut);
      if (shortcuts.has(shortcut)) throw `${shortcut} is already registered`;
      if (heldElsewhere.has(shortcut))
        throw `${shortcut} cannot be registered: the key combination is held by another program`;
      shortcuts.add(shortcut);
      return null;
    },
    "global_shortcut|unregister": (a) => {
      shortcuts.delete(String(a.shortcut));
      return null;
    },
  };

  window.__vantuTestBridge = {
    async invoke(cmd, args) {
      calls.push({ cmd, args: JSON.parse(JSON.stringify(args)) });
      const hold = holds.get(cmd);
      if (hold) {
        holds.delete(cmd);
        await hold;
      }
      const failure = failures.get(cmd);
      if (failure !== undefined) throw failure;
      const answer = answers.get(cmd) ?? builtIns[cmd];
      return answer ? answer(args) : null;
    },
  };

  return {
    win,
    calls,
    shortcuts,
    heldElsewhere,
    names: (prefix = "") => calls.filter((c) => c.cmd.startsWith(prefix)).map((c) => c.cmd),
    sent: (cmd: string) => calls.filter((c) => c.cmd === cmd).map((c) => c.args),
    /** The window's size in logical points. */
    logicalSize: () => ({ width: win.size.width / win.scale, height: win.size.height / win.scale }),
    on(cmd: string, answer: Answer) {
      answers.set(cmd, answer);
    },
    fail(cmd: string, error = `${cmd} failed`) {
      failures.set(cmd, error);
    },
    /** Holds the next call of `cmd` until the returned function is called. */
    hold(cmd: string): () => void {
      let release!: () => void;
      holds.set(cmd, new Promise<void>((resolve) => (release = resolve)));
      return release;
    },
    /** Raises a shell event, as the native side delivers it to the page. */
    raise(name: string, payload: unknown = null) {
      window.dispatchEvent(new CustomEvent("vantu-native-event", { detail: { name, payload } }));
    },
    clear() {
      calls.length = 0;
    },
  };
}

export function removeFakeShell(): void {
  delete window.__vantuTestBridge;
}

/** Lets every pending promise chain of the page run to its end. */
export async function settle(rounds = 20): Promise<void> {
  for (let i = 0; i < rounds; i++) await new Promise<void>((resolve) => queueMicrotask(resolve));
}
