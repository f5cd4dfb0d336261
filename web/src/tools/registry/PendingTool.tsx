import { ToolFrame, ToolNote } from "@/tools/kit/ToolFrame";

/** What a tool shows until its own screen is built. */
export default function PendingTool() {
  return (
    <ToolFrame>
      <ToolNote>这个工具还没有上线，敬请期待</ToolNote>
    </ToolFrame>
  );
}
