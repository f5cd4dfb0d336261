// The record every fallible tool calculation yields: its fields, or one sentence to show.

export type Failure = { ok: false; error: string };
export type Outcome<T extends object> = ({ ok: true } & T) | Failure;

export function fail(error: string): Failure {
  return { ok: false, error };
}

export function succeed<T extends object>(value: T): { ok: true } & T {
  return { ok: true, ...value };
}
