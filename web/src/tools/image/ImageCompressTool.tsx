import type { ToolProps } from "../kit/toolContract";
import { CompressScreen } from "./CompressScreen";

export default function ImageCompressTool(_props: ToolProps) {
  return <CompressScreen mode="compress" />;
}
