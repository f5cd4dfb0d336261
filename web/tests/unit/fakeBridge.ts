// A stand-in for the desktop shell's bridge: records every call and answers from a table.
import { authStore, type AuthUser } from "@/auth/authStore";
import { uiStore } from "@/shell/uiStore";

export type Call = { cmd: string; args: Record<string, unknown> };
type Handler = (args: Record<string, unknown>) => unknown;

export type FakeBridge = {
  calls: Call[];
  /** Answers a command with a value, or with a handler's result; a thrown value rejects. */
  on(cmd: string, answer: Handler | unknown): void;
  /** Makes a command reject with this error string. */
  fail(cmd: string, error: string): void;
  names(): string[];
};

export function installFakeBridge(): FakeBridge {
  const calls: Call[] = [];
  const handlers = new Map<string, Handler>();
  window.__vantuTestBridge = {
    invoke(cmd, args) {
      calls.push({ cmd, args });
      const handler = handlers.get(cmd);
      if (!handler) return Promise.resolve(null);
      try {
        return Promise.resolve(handler(args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
  };
  return {
    calls,
    on(cmd, answer) {
      handlers.set(cmd, typeof answer === "function" ? (answer as Handler) : () => answer);
    },
    fail(cmd, error) {
      handlers.set(cmd, () => {
        throw error;
      });
    },
    names: () => calls.map((c) => c.cmd),
  };
}

/** Leaves the desktop shell: the page behaves as in a plain browser. */
export function removeFakeBridge(): void {
  delete window.__vantuTestBridge;
}

export function resetStores(user: AuthUser | null = null): void {
  uiStore.setState(uiStore.getInitialState(), true);
  authStore.setState({ ...authStore.getInitialState(), user, isLoading: false }, true);
}

export const testUser: AuthUser = { uid: "u-1", email: "ada@example.com", isNewUser: false };
