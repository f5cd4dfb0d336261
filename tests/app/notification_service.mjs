// A recording notification service of our own for the whole-app tests: notification_service.py
// owning org.freedesktop.Notifications on a private session bus (the Secret Service's, as on a
// desktop). It records every Notify and CloseNotification call and emits the signals a person's
// click on a notification makes the desktop send.
//
//   const service = await startNotificationService({ env: keyring.env });
//   await service.waitForNotifies(1);   // [{id, app, summary, body, actions, ...}]
//   service.click(id);                  // ActionInvoked "default", then NotificationClosed
import { execFileSync, spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { setTimeout as sleep } from "node:timers/promises";
import { waitFor } from "./harness.mjs";

const PYTHON = "/usr/bin/python3";
const SCRIPT = path.join(path.dirname(fileURLToPath(import.meta.url)), "notification_service.py");

/** Why the service cannot run here (a skip reason), or null when it can. */
export function notificationServiceMissing() {
  try {
    execFileSync(PYTHON, ["-c", "import gi; gi.require_version('Gio', '2.0')"], { stdio: "ignore", timeout: 30000 });
    return null;
  } catch {
    return "python3-gi is not installed";
  }
}

/** Starts the service on the bus that `env` (DBUS_SESSION_BUS_ADDRESS) names. */
export async function startNotificationService({ env }) {
  const child = spawn(PYTHON, [SCRIPT], { env: { ...process.env, ...env }, stdio: ["pipe", "pipe", "pipe"] });
  const records = [];
  let output = "";
  let rest = "";
  child.stdout.setEncoding("utf8");
  child.stdout.on("data", (chunk) => {
    output += chunk;
    rest += chunk;
    const lines = rest.split("\n");
    rest = lines.pop();
    for (const line of lines) if (line.trim()) records.push(JSON.parse(line));
  });
  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (chunk) => (output += chunk));
  const exited = new Promise((resolve) => child.on("exit", resolve));

  const ended = () => child.exitCode !== null || child.signalCode !== null;
  await waitFor(() => records.some((r) => r.ready) || ended(), { what: "the notification service" });
  if (!records.some((r) => r.ready)) throw new Error(`the notification service did not start:\n${output}`);

  const calls = (name) => records.filter((r) => r.call === name);
  const emit = async (command) => {
    const emitted = records.filter((r) => r.emitted).length;
    child.stdin.write(`${JSON.stringify(command)}\n`);
    await waitFor(() => records.filter((r) => r.emitted).length > emitted, { what: `${command.signal} emitted` });
  };
  return {
    /** The Notify calls so far, in order. */
    notifies: () => calls("Notify"),
    /** The CloseNotification calls so far, in order. */
    closes: () => calls("CloseNotification"),
    /** Waits until `count` Notify calls came; answers them all. */
    async waitForNotifies(count, { timeout } = {}) {
      return waitFor(() => (calls("Notify").length >= count ? calls("Notify") : null), {
        timeout,
        interval: 200,
        what: () => `${count} Notify call(s); so far ${JSON.stringify(calls("Notify"))}`,
      });
    },
    /** A click on notification `id`: its default action, then it closes (reason 2, dismissed). */
    async click(id) {
      await emit({ signal: "ActionInvoked", id, action: "default" });
      await emit({ signal: "NotificationClosed", id, reason: 2 });
    },
    /** Leaves the bus: the desktop has no notification service from then on. */
    async stop() {
      if (ended()) return;
      child.stdin.end();
      await Promise.race([exited, sleep(5000).then(() => child.kill("SIGKILL"))]);
    },
  };
}
