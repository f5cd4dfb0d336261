// Updates as the shell sees them. The update checker fills this in.

export type UpdatePhase = "idle" | "checking" | "downloading" | "installing" | "ready" | "up_to_date" | "error";

export type UpdateState = {
  phase: UpdatePhase;
  currentVersion: string;
  availableVersion: string | null;
  message: string | null;
};

const idle: UpdateState = { phase: "idle", currentVersion: "", availableVersion: null, message: null };

/** The update state for the shell, with the automatic checks' outcomes reported through the callbacks. */
export function useUpdater(
  _onReady: (state: UpdateState) => void,
  _onError: (state: UpdateState) => void,
): UpdateState {
  return idle;
}

export function checkForUpdate(_silent = false): Promise<UpdateState> {
  return Promise.reject("该功能尚未接入");
}

/** Turns a manual check's outcome into the banner or a message. */
export function dispatchUpdateResult(state: UpdateState, sink: (message: string) => void): void {
  if (state.message) sink(state.message);
}

export function restartApp(): Promise<void> {
  return Promise.reject("该功能尚未接入");
}
