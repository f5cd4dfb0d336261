// The desktop shell's updater, application identity and process services, as the update checker
// uses them.
import { callBuiltin } from "@/shell/builtins";

export type FoundUpdate = {
  version: string;
  download(): Promise<void>;
  install(): Promise<void>;
};

type CheckAnswer = { rid: number; version: string } | null;

/** Asks the update feed; null when there is no newer version. */
export async function findUpdate(): Promise<FoundUpdate | null> {
  const found = await callBuiltin<CheckAnswer>("updater", "check");
  if (!found) return null;
  const { rid, version } = found;
  return {
    version,
    download: () => callBuiltin("updater", "download", { rid }).then(() => undefined),
    install: () => callBuiltin("updater", "install", { rid }).then(() => undefined),
  };
}

export function shellVersion(): Promise<unknown> {
  return callBuiltin("app", "version");
}

export function restartProcess(): Promise<unknown> {
  return callBuiltin("process", "restart");
}
