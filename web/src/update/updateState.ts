import { createStore } from "zustand/vanilla";

export type UpdatePhase = "idle" | "checking" | "downloading" | "installing" | "ready" | "up_to_date" | "error";

export type UpdateState = {
  phase: UpdatePhase;
  /** The running version as the last check found it. */
  currentVersion: string;
  availableVersion: string | null;
  message: string | null;
};

/** The one update state of the page; every change replaces it whole. */
export const updateStore = createStore<UpdateState>()(() => ({
  phase: "idle",
  currentVersion: "",
  availableVersion: null,
  message: null,
}));

export function setUpdateState(next: UpdateState): UpdateState {
  updateStore.setState(next, true);
  return next;
}
