/** A tool calculation that can fail: its result fields, or one sentence to show instead. */
export type Failure = { ok: false; error: string };
export type Outcome<T extends object> = ({ ok: true } & T) | Failure;

export function fail(error: string): Failure {
  return { ok: false, error };
}
