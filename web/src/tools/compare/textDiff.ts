// Diff 对比: line-by-line difference of two texts.
import { diffLines } from "diff";

export type DiffKind = "add" | "remove" | "equal";
export interface DiffChunk {
  kind: DiffKind;
  /** The chunk's lines, each with its line break. */
  value: string;
}
export interface DiffBlock {
  kind: DiffKind;
  text: string;
}

const PREFIX: Record<DiffKind, string> = { add: "+ ", remove: "- ", equal: "  " };

export function lineDiff(a: string, b: string): DiffChunk[] {
  return diffLines(a, b).map((c) => ({ kind: c.added ? "add" : c.removed ? "remove" : "equal", value: c.value }));
}

/** A chunk as shown: each line prefixed by its mark, the chunk's final line break kept after it. */
export function diffBlock(chunk: DiffChunk): DiffBlock {
  const endsWithBreak = chunk.value.endsWith("\n");
  const body = endsWithBreak ? chunk.value.slice(0, -1) : chunk.value;
  const text = body.split("\n").map((line) => PREFIX[chunk.kind] + line).join("\n") + (endsWithBreak ? "\n" : "");
  return { kind: chunk.kind, text };
}

export function diffBlocks(a: string, b: string): DiffBlock[] {
  return lineDiff(a, b).map(diffBlock);
}
