import { isDesktopShell } from "@/shell/bridge";
import { app, process as shellProcess, updater } from "@/shell/native";
import { updateErrorMessage } from "@/update/updateErrorMessage";
import { setUpdateState, updateStore, type UpdateState } from "@/update/updateState";

export const UPDATE_READY_EVENT = "vantu-update-ready";

/** The running version: "0.0.0-web" in a plain browser, "未知" when the shell cannot say. */
export async function getAppVersion(): Promise<string> {
  if (!isDesktopShell()) return "0.0.0-web";
  try {
    const version = await app.getVersion();
    return typeof version === "string" && version ? version : "未知";
  } catch {
    return "未知";
  }
}

function failureText(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

async function runCheck(silent: boolean): Promise<UpdateState> {
  const version = await getAppVersion();
  let state = setUpdateState({ ...updateStore.getState(), phase: "checking", currentVersion: version, message: null });
  try {
    const update = await updater.check();
    if (!update) {
      return setUpdateState({
        ...state,
        phase: "up_to_date",
        availableVersion: null,
        message: silent ? null : "已是最新版本",
      });
    }
    state = setUpdateState({ ...state, phase: "downloading", availableVersion: update.version });
    await update.download();
    state = setUpdateState({ ...state, phase: "installing" });
    await update.install();
    return setUpdateState({ ...state, phase: "ready", message: `新版本 ${update.version} 已就绪，重启后生效` });
  } catch (error) {
    // The available version stays as it stood when the failure happened.
    return setUpdateState({ ...updateStore.getState(), phase: "error", message: updateErrorMessage(failureText(error)) });
  }
}

let running: Promise<UpdateState> | null = null;

/**
 * Checks for an update and, when there is one, downloads and installs it. One check at a time:
 * a request while one runs gets that check's result.
 */
export function checkForUpdate(silent = false): Promise<UpdateState> {
  if (!isDesktopShell()) {
    return Promise.resolve(
      setUpdateState({
        ...updateStore.getState(),
        phase: "up_to_date",
        message: silent ? null : "当前为网页预览，无法检查桌面更新",
      }),
    );
  }
  if (running) return running;
  const check = runCheck(silent).finally(() => {
    running = null;
  });
  running = check;
  return check;
}

/** Turns a manual check's outcome into the banner (an update is ready) or a message. */
export function dispatchUpdateResult(state: UpdateState, sink: (message: string) => void): void {
  if (state.phase === "ready" && state.availableVersion) {
    window.dispatchEvent(new CustomEvent(UPDATE_READY_EVENT, { detail: { version: state.availableVersion } }));
  } else if (state.phase === "up_to_date") {
    // A manual check that joined the silent automatic one has no message of its own.
    sink(state.message ?? "已是最新版本");
  } else if (state.phase === "error" && state.message) {
    sink(state.message);
  }
}

/** The manual check of the menus and the shell's event: its outcome, or "检查更新失败". */
export function runManualUpdateCheck(sink: (message: string) => void): Promise<void> {
  return checkForUpdate(false)
    .then((state) => dispatchUpdateResult(state, sink))
    .catch(() => sink("检查更新失败"));
}

/** Restarts the application to start the installed update; nothing happens in a plain browser. */
export async function restartApp(): Promise<void> {
  if (!isDesktopShell()) return;
  await shellProcess.relaunch();
}
