import { invokeCommand } from "@/shell/invokeCommand";

/** Lifts the bar above other windows before an action; never waits, never fails. */
export function floatWindow(): void {
  invokeCommand("window_float").catch(() => {});
}
