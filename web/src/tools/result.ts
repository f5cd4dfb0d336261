// The record every fallible tool calculation yields: its fields, or one sentence to show.

export type Failure = { ok: false; error: string };
export type Outcome<T extends object> = ({ ok: true } & T) | Failure;

export function fail(error: string): Failure {
  return { ok: false, error };
}

export function succeed<T extends object>(value: T): { ok: true } & T {
  return { ok: true, ...value };
}

/** The fields of a success; a failure is thrown with its sentence, for a screen's error line. */
export function orThrow<T extends object>(outcome: Outcome<T>): { ok: true } & T {
  if (!outcome.ok) throw new Error(outcome.error);
  return outcome;
}
