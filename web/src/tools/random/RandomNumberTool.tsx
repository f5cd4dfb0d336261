import { useState } from "react";
import {
  DecimalField,
  ToolButtonRow,
  ToolCheckbox,
  ToolCopyNote,
  ToolError,
  ToolFrame,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  type ToolProps,
} from "@/tools/kit";
import { DEFAULT_RANDOM_NUMBER_REQUEST, randomNumbers } from "./randomNumber";
import { useDraw } from "./RandomParts";

/** 随机数: secure random integers or decimals in a range, optionally without repeats. */
export default function RandomNumberTool(_props: ToolProps) {
  const [request, setRequest] = useState(DEFAULT_RANDOM_NUMBER_REQUEST);
  const { text, error, show, copyStatus } = useDraw();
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
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => show(randomNumbers(request))}>生成</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => copyStatus.copy(text)}>复制</ToolSecondaryButton>
        <ToolCopyNote status={copyStatus.status} />
      </ToolButtonRow>
      <ToolError message={error} />
      {text ? <ToolResultBox label="结果">{text}</ToolResultBox> : null}
    </ToolFrame>
  );
}
