import { useId, useState, type ChangeEvent } from "react";
import { ToolError, ToolFrame, useObjectUrl, useToolAction, type ToolProps } from "@/tools/kit";
import { checkArchiveSize, listArchive, packFiles, ZIP_ACCEPT, ZIP_FILE_NAME } from "./zip";
import { orThrow } from "../result";

const chosenFiles = (event: ChangeEvent<HTMLInputElement>) => {
  const files = Array.from(event.target.files ?? []);
  event.target.value = "";
  return files;
};

/** Packs chosen files into an archive, or lists what an archive holds; nothing is extracted. */
export default function ZipTool(_props: ToolProps) {
  const [names, setNames] = useState<string[]>([]);
  const [url, setUrl] = useObjectUrl();
  const { error, run } = useToolAction();
  const packId = useId();
  const openId = useId();

  const pack = (files: File[]) =>
    run(async () => {
      if (files.length === 0) return;
      const read = await Promise.all(files.map(async (f) => ({ name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) })));
      const packed = orThrow(await packFiles(read));
      setUrl(new Blob([packed.bytes as BlobPart], { type: "application/zip" }));
      setNames(packed.names);
    }, "");

  const open = ([file]: File[]) =>
    run(async () => {
      if (!file) return;
      orThrow(checkArchiveSize(file));
      const paths = await listArchive(new Uint8Array(await file.arrayBuffer()));
      // An archive that cannot be read leaves everything as it was.
      if (!paths) return;
      setUrl(null);
      setNames(paths);
    }, "");

  return (
    <ToolFrame>
      <div className="flex flex-col gap-1">
        <label htmlFor={packId} className="text-vantu-t2">
          打包
        </label>
        <input id={packId} type="file" multiple className="text-vantu-t4" onChange={(e) => void pack(chosenFiles(e))} />
      </div>
      <div className="flex flex-col gap-1">
        <label htmlFor={openId} className="text-vantu-t2">
          解开
        </label>
        <input id={openId} type="file" accept={ZIP_ACCEPT} className="text-vantu-t4" onChange={(e) => void open(chosenFiles(e))} />
      </div>
      <ToolError message={error} />
      {url ? (
        <a href={url} download={ZIP_FILE_NAME} className="vantu-btn vantu-btn-primary self-start no-underline">
          下载 ZIP
        </a>
      ) : null}
      {names.length > 0 ? (
        <ul aria-label="文件列表" className="m-0 flex list-none flex-col gap-1 p-0 font-mono text-vantu-t4">
          {names.map((name, i) => (
            <li key={i} className="break-all">
              {name}
            </li>
          ))}
        </ul>
      ) : null}
    </ToolFrame>
  );
}
