import { useState } from "react";
import { DecimalField, ToolCheckbox, ToolFrame, type ToolProps } from "@/tools/kit";
import { DEFAULT_RANDOM_NUMBER_REQUEST, randomNumbers } from "./randomNumber";
import { DrawControls, useDraw } from "./RandomParts";

/** 随机数: secure random integers or decimals in a range, optionally without repeats. */
export default function RandomNumberTool(_props: ToolProps) {
  const [request, setRequest] = useState(DEFAULT_RANDOM_NUMBER_REQUEST);
  const draw = useDraw();
  const field = (key: "min" | "max" | "count" | "decimals") => ({
    value: request[key],
    onChange: (value: string) => setRequest({ ...request, [key]: value }),
  });
  return (
    <ToolFrame>
      <DecimalField label="最小值" {...field("min")} />
      <DecimalField label="最大值" {...field("max")} />
      <DecimalField label="个数 (1–100)" {...field("count")} />
      <DecimalField label="小数位 (0–6)" {...field("decimals")} />
      <ToolCheckbox label="不允许重复" checked={request.unique} onChange={(unique) => setRequest({ ...request, unique })} />
      <DrawControls action="生成" onDraw={() => draw.show(randomNumbers(request))} draw={draw} />
    </ToolFrame>
  );
}
