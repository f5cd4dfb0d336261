import type { ToolProps } from "../kit/toolContract";
import { CompressScreen } from "./CompressScreen";

export default function ImageConvertTool(_props: ToolProps) {
  return <CompressScreen mode="convert" />;
}
