import { useState } from "react";
import { DecimalField, ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import { DEFAULT_SHUFFLE_LIST, shuffleList, type Shuffled } from "./shuffle";
import { ListField } from "./ListField";
import { DrawControls, useDraw } from "./RandomParts";

/** 随机排序: a random order of a list, or a reproducible one from a seed. */
export default function ShuffleTool(_props: ToolProps) {
  const [listRaw, setListRaw] = useState(DEFAULT_SHUFFLE_LIST);
  const [seed, setSeed] = useState("");
  const [count, setCount] = useState<number | null>(null);
  const draw = useDraw<Shuffled>();
  const shuffle = () => setCount(draw.show(shuffleList({ listRaw, seed }))?.count ?? null);
  return (
    <ToolFrame>
      <ListField label="列表（每行一个，或逗号分隔）· 共 " unit=" 条" value={listRaw} onChange={setListRaw} />
      <DecimalField label="可复现种子（数字，留空=真随机）" inputMode="numeric" placeholder="例如 42" value={seed} onChange={setSeed} />
      <DrawControls action="洗牌" onDraw={shuffle} draw={draw} note={count !== null ? <ToolNote>输出 {count} 条</ToolNote> : null} />
    </ToolFrame>
  );
}
