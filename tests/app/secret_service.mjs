// A real Secret Service for the whole-app tests: a private D-Bus session bus and a
// gnome-keyring-daemon on it whose login keyring is unlocked with an empty password, keeping its
// keyrings under the test's HOME. It outlives the bars started on it, as a desktop session does.
//
//   const keyring = await startSecretService({ home });   // in a whole-app test: app.keyring({ home })
//   launchBar({ ..., home, env: keyring.env });
//   keyring.lookup({ service: "vantudesk", account: "auth-session" });
import { execFileSync, spawn } from "node:child_process";
import { accessSync, chmodSync, constants, mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { stopChild, tempDir, waitFor } from "./harness.mjs";

const PROGRAMS = ["dbus-daemon", "gnome-keyring-daemon", "secret-tool"];

function onPath(program) {
  return (process.env.PATH ?? "").split(":").some((dir) => {
    try {
      accessSync(path.join(dir, program), constants.X_OK);
      return true;
    } catch {
      return false;
    }
  });
}

/** Why no Secret Service can be started here (a skip reason), or null when it can. */
export function secretServiceMissing() {
  const missing = PROGRAMS.filter((p) => !onPath(p));
  return missing.length ? `not installed: ${missing.join(", ")}` : null;
}

// A session bus that starts no service on demand: otherwise a request that came before the
// unlocked keyring had taken its name would start a second, locked one, and the bar's other
// requests would start desktop services that outlive the test.
function busConfig(address) {
  return `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>${address}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;
}

/** Collects a child's output for the failure text. */
function collect(child) {
  const out = { text: "" };
  for (const stream of [child.stdout, child.stderr]) {
    stream?.setEncoding("utf8");
    stream?.on("data", (chunk) => (out.text += chunk));
  }
  return out;
}

/**
 * Starts the bus and the keyring for `home`. Answers { env, lookup(attributes), stop() }: `env`
 * is what a process needs to reach them (the bus address and a private XDG_RUNTIME_DIR).
 */
export async function startSecretService({ home }) {
  const runtime = tempDir("vantu-runtime-");
  chmodSync(runtime, 0o700);
  const address = `unix:path=${path.join(runtime, "bus")}`;
  const config = path.join(runtime, "bus.conf");
  writeFileSync(config, busConfig(address));
  const bus = spawn("dbus-daemon", [`--config-file=${config}`, "--nofork", "--print-address=1"], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  const busOutput = collect(bus);
  const env = {
    DBUS_SESSION_BUS_ADDRESS: address,
    XDG_RUNTIME_DIR: runtime,
  };
  const daemonEnv = {
    ...process.env,
    ...env,
    HOME: home,
    XDG_DATA_HOME: path.join(home, ".local/share"),
    XDG_CONFIG_HOME: path.join(home, ".config"),
    XDG_CACHE_HOME: path.join(home, ".cache"),
  };
  // No prompt may reach a display.
  delete daemonEnv.DISPLAY;
  delete daemonEnv.WAYLAND_DISPLAY;
  delete daemonEnv.GNOME_KEYRING_CONTROL;
  mkdirSync(daemonEnv.XDG_DATA_HOME, { recursive: true });

  let keyring = null;
  let keyringOutput = { text: "" };
  const stop = async () => {
    if (keyring) await stopChild(keyring);
    await stopChild(bus);
  };

  const secretTool = (args, input) =>
    execFileSync("secret-tool", args, { env: daemonEnv, input, encoding: "utf8", timeout: 10000, stdio: ["pipe", "pipe", "ignore"] });
  const lookup = (attributes) => {
    try {
      return secretTool(["lookup", ...Object.entries(attributes).flat()]);
    } catch {
      return null;
    }
  };

  try {
    await waitFor(() => busOutput.text.includes("unix:") || bus.exitCode !== null, { timeout: 15000, what: "dbus-daemon" });
    if (bus.exitCode !== null) throw new Error(`dbus-daemon ended: ${busOutput.text}`);

    // An empty line on stdin unlocks (and first creates) the login keyring with an empty password.
    keyring = spawn("gnome-keyring-daemon", ["--unlock", "--components=secrets", "--foreground"], {
      env: daemonEnv,
      stdio: ["pipe", "pipe", "pipe"],
    });
    keyringOutput = collect(keyring);
    keyring.stdin.end("\n");

    await waitFor(
      () => {
        if (keyring.exitCode !== null) return true;
        try {
          secretTool(["store", "--label=probe", "vantu-probe", "ready"], "probe");
          return lookup({ "vantu-probe": "ready" }) === "probe";
        } catch {
          return false;
        }
      },
      { timeout: 30000, interval: 100, what: "gnome-keyring-daemon on the private bus" },
    );
    if (keyring.exitCode !== null) throw new Error(`gnome-keyring-daemon ended: ${keyringOutput.text}`);
    secretTool(["clear", "vantu-probe", "ready"]);
  } catch (error) {
    await stop();
    error.message += `\n--- dbus-daemon:\n${busOutput.text}\n--- gnome-keyring-daemon:\n${keyringOutput.text}`;
    throw error;
  }

  return {
    env,
    /** The secret stored under these attributes, or null when there is none. */
    lookup,
    stop,
  };
}
