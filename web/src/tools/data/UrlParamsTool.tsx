import { useState, type Dispatch, type SetStateAction } from "react";
import { ToolOptionButton, ToolSecondaryButton } from "../kit/buttons";
import { ToolCheckbox, ToolCopyButton } from "@/tools/kit";
import { ToolResultBox, ToolTextArea } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import { buildQuery, DEFAULT_BUILDER_ROWS, parseQuery, URL_PARAMS_SAMPLE, type BuilderRow } from "./urlParams";

type Mode = "parse" | "build";

/** Parses a web address's query into rows, or builds a query from rows. */
export default function UrlParamsTool({ initialInput }: ToolProps) {
  const [mode, setMode] = useState<Mode>("parse");
  const [text, setText] = usePrefilledInput(initialInput);
  const [rows, setRows] = useState<BuilderRow[]>(DEFAULT_BUILDER_ROWS);
  const [encode, setEncode] = useState(true);
  return (
    <ToolFrame>
      <ToolButtonRow>
        <ToolOptionButton selected={mode === "parse"} onClick={() => setMode("parse")}>
          解析
        </ToolOptionButton>
        <ToolOptionButton selected={mode === "build"} onClick={() => setMode("build")}>
          构建
        </ToolOptionButton>
      </ToolButtonRow>
      {mode === "parse" ? (
        <QueryParser text={text} setText={setText} />
      ) : (
        <QueryBuilder rows={rows} setRows={setRows} encode={encode} setEncode={setEncode} />
      )}
    </ToolFrame>
  );
}

function QueryParser({ text, setText }: { text: string; setText: (text: string) => void }) {
  const parsed = parseQuery(text);
  return (
    <>
      <ToolNote>支持完整 URL 或 query；`+` 按空格解码</ToolNote>
      <ToolTextArea
        aria-label="URL 或查询串"
        placeholder="粘贴 URL 或 a=1&b=2"
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setText(URL_PARAMS_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolSecondaryButton onClick={() => setText("")}>清空</ToolSecondaryButton>
        <ToolCopyButton text={parsed.ok ? parsed.copyText : ""} label="复制解析结果" />
      </ToolButtonRow>
      {parsed.ok ? (
        <table className="w-full border-collapse text-left font-mono text-vantu-t4 select-text">
          <thead className="text-vantu-memo-ink-muted">
            <tr>
              <th className="py-1 font-medium">键</th>
              <th className="py-1 font-medium">值</th>
              <th className="py-1 font-medium">解码后</th>
            </tr>
          </thead>
          <tbody>
            {parsed.rows.map((r, i) => (
              <tr key={i} className="border-t border-[var(--vantu-border-subtle)]">
                <td className="py-1 pr-2 break-all">{r.key}</td>
                <td className="py-1 pr-2 break-all">{r.value}</td>
                <td className="py-1 break-all">{r.decoded}</td>
              </tr>
            ))}
          </tbody>
        </table>
      ) : (
        <ToolError message={parsed.error} />
      )}
    </>
  );
}

function QueryBuilder({
  rows,
  setRows,
  encode,
  setEncode,
}: {
  rows: BuilderRow[];
  setRows: Dispatch<SetStateAction<BuilderRow[]>>;
  encode: boolean;
  setEncode: (encode: boolean) => void;
}) {
  const built = buildQuery(rows, encode);
  const change = (i: number, patch: Partial<BuilderRow>) => setRows((list) => list.map((r, j) => (j === i ? { ...r, ...patch } : r)));
  return (
    <>
      <ToolNote>空格编码为 +（application/x-www-form-urlencoded）</ToolNote>
      {rows.map((r, i) => (
        <div key={i} className="grid grid-cols-2 gap-2">
          <input
            aria-label={`键 ${i + 1}`}
            className="vantu-field font-mono"
            placeholder="键"
            value={r.key}
            onChange={(e) => change(i, { key: e.target.value })}
          />
          <input
            aria-label={`值 ${i + 1}`}
            className="vantu-field font-mono"
            placeholder="值"
            value={r.value}
            onChange={(e) => change(i, { value: e.target.value })}
          />
        </div>
      ))}
      <ToolButtonRow>
        <ToolSecondaryButton onClick={() => setRows((list) => [...list, { key: "", value: "" }])}>加一行</ToolSecondaryButton>
        <ToolCheckbox label="URL 编码" checked={encode} onChange={setEncode} />
        <ToolCopyButton text={built.ok ? built.query : ""} label="复制生成结果" />
      </ToolButtonRow>
      {built.ok ? <ToolResultBox label="生成结果">{built.query}</ToolResultBox> : <ToolError message={built.error} />}
    </>
  );
}
