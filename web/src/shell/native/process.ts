// Ending or restarting the application.
import { invokeNative } from "@/shell/bridge";

/** Restarts the application: this page goes away and a fresh bar comes up. */
export const relaunch = () => invokeNative<void>("process|restart");
export const exit = (code = 0) => invokeNative<void>("process|exit", { code });
