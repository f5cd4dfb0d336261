import { useState } from "react";
import {
  downloadFile,
  FilePickButton,
  loadJsZip,
  ToolButtonRow,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  useToolAction,
  type ToolProps,
} from "@/tools/kit";

/** Packs the chosen files into "vantu.zip"; the archive library loads on the first packing. */
export default function SampleZipTool(_props: ToolProps) {
  const [files, setFiles] = useState<File[]>([]);
  const [note, setNote] = useState("");
  const { error, busy, run } = useToolAction();
  const pack = () =>
    run(async () => {
      setNote("");
      if (!files.length) throw new Error("请先选择文件");
      const JSZip = await loadJsZip();
      const zip = new JSZip();
      for (const file of files) zip.file(file.name, await file.arrayBuffer());
      downloadFile(await zip.generateAsync({ type: "blob" }), "application/zip", "vantu.zip");
      setNote(`已打包 ${files.length} 个文件`);
    }, "打包失败");
  return (
    <ToolFrame>
      <ToolNote>本机打包，不上传</ToolNote>
      <ToolButtonRow>
        <FilePickButton label="选择文件" multiple onFiles={setFiles} />
        <ToolPrimaryButton disabled={busy} onClick={pack}>
          {busy ? "打包中…" : "打包下载"}
        </ToolPrimaryButton>
      </ToolButtonRow>
      <ToolError message={error} />
      {note ? <ToolNote>{note}</ToolNote> : null}
    </ToolFrame>
  );
}
