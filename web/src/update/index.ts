// Updates: the shared update state, the checks, the wording of their outcomes and the restart.
export type { UpdatePhase, UpdateState } from "@/update/updateState";
export { updateStore } from "@/update/updateState";
export { updateErrorMessage } from "@/update/updateErrorMessage";
export {
  checkForUpdate,
  dispatchUpdateResult,
  getAppVersion,
  restartApp,
  runManualUpdateCheck,
  UPDATE_READY_EVENT,
} from "@/update/checkForUpdate";
export { CHECK_INTERVAL_MS, FIRST_CHECK_DELAY_MS, useUpdater } from "@/update/useUpdater";
