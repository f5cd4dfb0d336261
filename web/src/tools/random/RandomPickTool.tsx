import { useState } from "react";
import { DecimalField, ToolCheckbox, ToolFrame, type ToolProps } from "@/tools/kit";
import { DEFAULT_DRAW_REQUEST, drawFromList } from "./randomPick";
import { ListField } from "./ListField";
import { DrawControls, useDraw } from "./RandomParts";

/** 随机抽取: draws names from a list, optionally without repeats. */
export default function RandomPickTool(_props: ToolProps) {
  const [request, setRequest] = useState(DEFAULT_DRAW_REQUEST);
  const draw = useDraw();
  return (
    <ToolFrame>
      <ListField
        label="候选名单（每行一个，或逗号分隔）· 共 "
        unit=" 人"
        value={request.listRaw}
        onChange={(listRaw) => setRequest({ ...request, listRaw })}
      />
      <DecimalField label="抽取个数" inputMode="numeric" value={request.count} onChange={(count) => setRequest({ ...request, count })} />
      <ToolCheckbox label="不允许重复" checked={request.unique} onChange={(unique) => setRequest({ ...request, unique })} />
      <DrawControls action="抽取" onDraw={() => draw.show(drawFromList(request))} draw={draw} />
    </ToolFrame>
  );
}
