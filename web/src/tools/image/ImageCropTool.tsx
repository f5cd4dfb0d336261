import type { ToolProps } from "../kit/toolContract";
import { CompressScreen } from "./CompressScreen";

export default function ImageCropTool(_props: ToolProps) {
  return <CompressScreen mode="crop" />;
}
