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
import { DEFAULT_DRAW_REQUEST, drawFromList } from "./randomPick";
import { ListField } from "./ListField";
import { useDraw } from "./RandomParts";

/** 随机抽取: draws names from a list, optionally without repeats. */
export default function RandomPickTool(_props: ToolProps) {
  const [request, setRequest] = useState(DEFAULT_DRAW_REQUEST);
  const { text, error, show, copyStatus } = useDraw();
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
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => show(drawFromList(request))}>抽取</ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => copyStatus.copy(text)}>复制</ToolSecondaryButton>
        <ToolCopyNote status={copyStatus.status} />
      </ToolButtonRow>
      <ToolError message={error} />
      {text ? <ToolResultBox label="结果">{text}</ToolResultBox> : null}
    </ToolFrame>
  );
}
