import type { ReactNode } from "react";
import { ToolPrimaryButton, ToolSecondaryButton } from "../kit/buttons";
import { TextField } from "../kit/fields";
import { FileDropZone } from "../kit/files";
import { ToolNote } from "../kit/ToolFrame";
import { DOWNLOAD_JPEG_QUALITY, LOCAL_ONLY_NOTE } from "./picture";

/** The drop zone of a picture tool: the prompt until a picture is loaded, then what the tool says of it. */
export function PictureDropZone({
  accept,
  prompt,
  loaded,
  onFile,
}: {
  accept: string;
  prompt: string;
  loaded?: string | null;
  onFile: (file: File) => void;
}) {
  return (
    <FileDropZone accept={accept} onFiles={(files) => onFile(files[0])}>
      {loaded || prompt}
    </FileDropZone>
  );
}

/** A picture result, fitted into the tool's width; nothing while there is none. */
export function PicturePreview({ url, alt, checkerboard = false }: { url: string; alt: string; checkerboard?: boolean }) {
  if (!url) return null;
  return (
    <div className={`flex justify-center rounded-vantu-md p-2 ${checkerboard ? "vantu-checkerboard" : "bg-[var(--vantu-memo-input-bg)]"}`}>
      <img src={url} alt={alt} className="max-h-72 max-w-full object-contain" />
    </div>
  );
}

/** The closing line of the tools that work on files: nothing leaves the computer. */
export function LocalOnlyNote({ text = LOCAL_ONLY_NOTE }: { text?: string }) {
  return <ToolNote>{text}</ToolNote>;
}

/** "下载 PNG" and "下载 JPEG" (at the download quality) under the tool's two file names. */
export function PngJpegDownloads({
  files,
  onSave,
}: {
  files: { png: string; jpeg: string };
  onSave: (mime: "image/png" | "image/jpeg", fileName: string, quality?: number) => void;
}) {
  return (
    <>
      <ToolPrimaryButton onClick={() => onSave("image/png", files.png)}>下载 PNG</ToolPrimaryButton>
      <ToolSecondaryButton onClick={() => onSave("image/jpeg", files.jpeg, DOWNLOAD_JPEG_QUALITY)}>下载 JPEG</ToolSecondaryButton>
    </>
  );
}

/**
 * The two columns of a picture tool on a wide window: the controls on the left and the result
 * on the right, kept in view while the controls scroll; one column on a narrow one.
 */
export function PictureColumns({ children, result }: { children: ReactNode; result: ReactNode }) {
  return (
    <div className="grid min-w-0 grid-cols-1 items-start gap-4 min-[720px]:grid-cols-2">
      <div className="flex min-w-0 flex-col gap-3">{children}</div>
      <div className="flex min-w-0 flex-col gap-3 min-[720px]:sticky min-[720px]:top-0">{result}</div>
    </div>
  );
}

/** A label and a colour picker whose value is "#rrggbb". */
export function ColourField(props: { label: string; value: string; onChange: (colour: string) => void }) {
  return <TextField type="color" className="h-8 w-14 cursor-pointer p-0.5" {...props} />;
}

/** A plain, visible file input for pictures; choosing the same file again is a new choice. */
export function PlainPictureInput({ onFile }: { onFile: (file: File) => void }) {
  return (
    <input
      type="file"
      accept="image/*"
      aria-label="选择图片"
      className="vantu-field text-vantu-t4"
      onChange={(event) => {
        const file = event.target.files?.[0];
        event.target.value = "";
        if (file) onFile(file);
      }}
    />
  );
}
