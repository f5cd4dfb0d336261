import { useRef, useState } from "react";
import { downloadFile, ToolLinkButton, ToolResultBox } from "@/tools/kit";
import type { Outcome } from "../result";
import { dataUrlBlob, renderQr } from "./qrImage";

/**
 * A drawn QR code at its display size, with "下载 PNG" saving it under the tool's file name, and
 * the payload it holds, when given, in monospace below.
 */
export function QrPicture({
  src,
  alt,
  size,
  fileName,
  payload,
}: {
  src: string;
  alt: string;
  size: number;
  fileName: string;
  payload?: { label: string; text: string };
}) {
  return (
    <>
      <div className="flex flex-col items-start gap-1">
        <img src={src} alt={alt} width={size} height={size} className="rounded-vantu-md" />
        <ToolLinkButton onClick={() => downloadFile(dataUrlBlob(src), "image/png", fileName)}>下载 PNG</ToolLinkButton>
      </div>
      {payload ? <ToolResultBox label={payload.label}>{payload.text}</ToolResultBox> : null}
    </>
  );
}

export type Payload = { payload: string; warning?: string };

/**
 * A payload made into a QR code (level M, 256 pixels). An error replaces the previous code and
 * payload; a warning shows beside a code that is still made. Only the latest request counts.
 */
export function usePayloadCode() {
  const [made, setMade] = useState<{ payload: string; image: string } | null>(null);
  const [message, setMessage] = useState("");
  const requests = useRef(0);
  const generate = async (outcome: Outcome<Payload>) => {
    const request = ++requests.current;
    setMessage("");
    if (!outcome.ok) {
      setMade(null);
      setMessage(outcome.error);
      return;
    }
    const image = await renderQr(outcome.payload, { level: "M", width: 256 });
    if (request !== requests.current) return;
    setMade(image.ok ? { payload: outcome.payload, image: image.dataUrl } : null);
    setMessage(image.ok ? (outcome.warning ?? "") : image.error);
  };
  return { made, message, generate };
}
