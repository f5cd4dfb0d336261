// The application's identity.
import { invokeNative } from "@/shell/bridge";

/** The running application's version, for example "0.2.6". */
export const getVersion = () => invokeNative<string>("app|version");
export const getName = () => invokeNative<string>("app|name");
export const getIdentifier = () => invokeNative<string>("app|identifier");
