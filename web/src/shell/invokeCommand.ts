import { invokeNative } from "@/shell/bridge";

/**
 * Invokes one of the program's own commands. Settles exactly as the bridge does: resolves with
 * the command's answer, rejects with its error string (not an Error).
 */
export function invokeCommand<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  return invokeNative<T>(cmd, args ?? {});
}
