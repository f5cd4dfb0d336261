/** A fresh temporary id: what the store calls a record the cloud has not created yet. */
export function newTmpId(): string {
  const random = globalThis.crypto?.randomUUID?.bind(globalThis.crypto);
  if (random) return `tmp_${random()}`;
  return `tmp_${Date.now()}_${Math.random().toString(16).slice(2)}`;
}

export function isTmpId(id: string): boolean {
  return id.startsWith("tmp_");
}
