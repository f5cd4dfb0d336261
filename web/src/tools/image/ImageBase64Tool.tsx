import { useState } from "react";
import { ToolOptionButton, ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { ToolCopyButton } from "@/tools/kit";
import { downloadFile } from "../kit/download";
import { ToolResultBox, ToolTextArea } from "../kit/fields";
import { useObjectUrl } from "../kit/objectUrl";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { useToolAction } from "../kit/useToolAction";
import {
  BASE64_DIRECTIONS,
  BASE64_FORMS,
  BASE64_PLACEHOLDER,
  BASE64_READ_FAILED,
  base64DownloadName,
  decodeBase64Input,
  encodedForms,
  encodedInfoLine,
  type Base64Direction,
  type Base64Form,
} from "./imageBase64";
import { checkImageType } from "./picture";
import { PicturePreview, PlainPictureInput } from "./PictureControls";

function readDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(new Error(BASE64_READ_FAILED));
    reader.readAsDataURL(file);
  });
}

type Encoded = { raw: string; dataUrl: string; info: string };

/** A picture read as Base64 or a data URL, and pasted Base64 decoded back into a picture. */
export default function ImageBase64Tool({ initialInput }: ToolProps) {
  const [text, setText] = usePrefilledInput(initialInput);
  const [direction, setDirection] = useState<Base64Direction>(() => (initialInput ? "toImg" : "toB64"));
  const [encoded, setEncoded] = useState<Encoded | null>(null);
  const [form, setForm] = useState<Base64Form>("raw");
  const [previewUrl, setPreview] = useObjectUrl();
  const [copyKey, setCopyKey] = useState(0);
  const { error, setError, run } = useToolAction();

  const switchTo = (next: Base64Direction) => {
    setDirection(next);
    setError("");
    setCopyKey((k) => k + 1);
  };

  const encode = (file: File) =>
    run(async () => {
      const type = checkImageType(file.type);
      if (!type.ok) throw new Error(type.error);
      const read = await readDataUrl(file);
      const forms = encodedForms(read, file.type);
      setEncoded({ ...forms, info: encodedInfoLine(file.size, forms.raw.length, file.type) });
    }, BASE64_READ_FAILED);

  const decode = (source: string) => {
    const decoded = decodeBase64Input(source);
    if (!decoded.ok) throw new Error(decoded.error);
    return decoded;
  };

  const previewDecoded = () =>
    run(() => {
      setPreview(null);
      const { mime, bytes } = decode(text);
      setPreview(new Blob([bytes], { type: mime }));
    }, "Base64 内容无效");

  const save = () =>
    run(() => {
      const { mime, bytes } = decode(text.trim() ? text : (encoded?.dataUrl ?? ""));
      downloadFile(new Blob([bytes], { type: mime }), mime, base64DownloadName(mime));
    }, "Base64 内容无效");

  const shown = encoded ? (form === "raw" ? encoded.raw : encoded.dataUrl) : "";
  return (
    <ToolFrame>
      <ToolButtonRow>
        {BASE64_DIRECTIONS.map((d) => (
          <ToolOptionButton key={d.id} selected={direction === d.id} onClick={() => switchTo(d.id)}>
            {d.label}
          </ToolOptionButton>
        ))}
      </ToolButtonRow>
      {direction === "toB64" ? (
        <>
          <PlainPictureInput onFile={(file) => void encode(file)} />
          {encoded ? <ToolNote>{encoded.info}</ToolNote> : null}
          <ToolButtonRow>
            {BASE64_FORMS.map((f) => (
              <ToolOptionButton key={f.id} selected={form === f.id} onClick={() => setForm(f.id)}>
                {f.label}
              </ToolOptionButton>
            ))}
            <ToolCopyButton key={copyKey} text={shown} tone="primary" />
          </ToolButtonRow>
          <ToolError message={error} />
          {shown ? (
            <ToolResultBox label="Base64" className="max-h-48 overflow-auto">
              {shown}
            </ToolResultBox>
          ) : null}
        </>
      ) : (
        <>
          <ToolTextArea
            aria-label="Base64"
            placeholder={BASE64_PLACEHOLDER}
            value={text}
            onChange={(event) => setText(event.target.value)}
          />
          <ToolButtonRow>
            <ToolPrimaryButton onClick={previewDecoded}>解析预览</ToolPrimaryButton>
            <ToolSecondaryButton disabled={!previewUrl} onClick={save}>
              下载图片
            </ToolSecondaryButton>
          </ToolButtonRow>
          <ToolError message={error} />
          <PicturePreview url={previewUrl} alt="解码预览" />
        </>
      )}
    </ToolFrame>
  );
}
