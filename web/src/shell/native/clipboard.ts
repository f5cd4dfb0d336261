// Plain text on the system clipboard.
import { invokeNative } from "@/shell/bridge";

/** The clipboard's text; rejects when it holds none. */
export const readText = () => invokeNative<string>("clipboard|read_text");
export const writeText = (text: string) => invokeNative<void>("clipboard|write_text", { text });
