import { useRef, useState } from "react";
import {
  ToolButtonRow,
  ToolError,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolSecondaryButton,
  ToolTextArea,
  usePrefilledInput,
  type ToolProps,
} from "@/tools/kit";
import { QR_LEVELS, type QrLevel } from "./qrcode";
import { renderQr } from "./qrImage";
import { QrPicture } from "./QrParts";

const LEVELS = QR_LEVELS.map((id) => ({ id, label: id }));

/** 二维码生成: a QR image of a link or text, at the chosen error correction level. */
export default function QrcodeTool({ initialInput }: ToolProps) {
  const [text, setText] = usePrefilledInput(initialInput);
  const [level, setLevel] = useState<QrLevel>("M");
  const [image, setImage] = useState("");
  const [error, setError] = useState("");
  const requests = useRef(0);
  const generate = async () => {
    const request = ++requests.current;
    setError("");
    const drawn = await renderQr(text, { level, width: 280, margin: 2 });
    if (request !== requests.current) return;
    setImage(drawn.ok ? drawn.dataUrl : "");
    setError(drawn.ok ? "" : drawn.error);
  };
  const clear = () => {
    requests.current++;
    setText("");
    setImage("");
    setError("");
  };
  return (
    <ToolFrame>
      <ToolTextArea aria-label="内容" placeholder="链接或文本" value={text} onChange={(e) => setText(e.target.value)} />
      <ToolButtonRow>
        <span className="text-vantu-t2">纠错</span>
        <ToolOptions label="纠错" options={LEVELS} value={level} onChange={setLevel} />
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={generate}>生成</ToolPrimaryButton>
        <ToolSecondaryButton onClick={clear}>清空</ToolSecondaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      {image ? <QrPicture src={image} alt="二维码" size={280} fileName="qrcode.png" /> : null}
    </ToolFrame>
  );
}
