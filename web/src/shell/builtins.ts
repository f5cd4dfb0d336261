import { invokeNative } from "@/shell/bridge";

/**
 * Calls one of the desktop shell's built-in operations (windows, events, opener, shortcuts, …),
 * named "<service>|<operation>". Outside the desktop shell every call rejects.
 */
export function callBuiltin<T = unknown>(
  service: string,
  operation: string,
  args?: Record<string, unknown>,
): Promise<T> {
  return invokeNative<T>(`${service}|${operation}`, args);
}
