import { fail, type Outcome } from "../result";

export type SqlOptions = { indent: 2 | 4; keywordCase: "upper" | "lower" };

export const DEFAULT_SQL_OPTIONS: SqlOptions = { indent: 2, keywordCase: "upper" };
export const SQL_INTRO = "简化格式化器，不解析完整 SQL 方言";
export const SQL_SAMPLE = "select a,b from t where a=1 and b=2 order by a desc";

const MULTI_WORD = [
  "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "FULL OUTER JOIN", "INNER JOIN", "LEFT JOIN", "RIGHT JOIN",
  "FULL JOIN", "CROSS JOIN", "GROUP BY", "ORDER BY", "INSERT INTO",
];
const SINGLE_WORD = [
  "SELECT", "FROM", "WHERE", "HAVING", "LIMIT", "JOIN", "ON", "INSERT", "UPDATE", "DELETE", "VALUES", "SET",
  "AND", "OR", "AS", "DISTINCT", "UNION", "ALL", "INTO", "BY", "DESC", "ASC", "NULL", "NOT", "IN", "LIKE",
  "IS", "BETWEEN", "EXISTS", "CASE", "WHEN", "THEN", "ELSE", "END",
];
const CLAUSES = [
  "SELECT", "FROM", "WHERE", "GROUP BY", "ORDER BY", "HAVING", "LIMIT", "JOIN", "LEFT JOIN", "RIGHT JOIN",
  "INNER JOIN", "FULL JOIN", "CROSS JOIN", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "FULL OUTER JOIN", "ON",
  "INSERT", "INSERT INTO", "UPDATE", "DELETE", "VALUES", "SET",
].sort((a, b) => b.length - a.length);

const MARK = "\ue000";

type Protected = { text: string; lineComment: boolean };

/** Replaces quoted runs and comments by numbered marks so nothing below touches them. */
function protect(sql: string): { text: string; runs: Protected[] } {
  const runs: Protected[] = [];
  let out = "";
  let i = 0;
  const keep = (end: number, lineComment = false) => {
    out += MARK + runs.length + MARK;
    runs.push({ text: sql.slice(i, end), lineComment });
    i = end;
  };
  while (i < sql.length) {
    const c = sql[i];
    if (c === "'" || c === '"' || c === "`") {
      let j = i + 1;
      while (j < sql.length) {
        if (c !== "`" && sql[j] === "\\") j += 2;
        else if (c === "'" && sql[j] === "'" && sql[j + 1] === "'") j += 2;
        else if (sql[j] === c) break;
        else j++;
      }
      keep(Math.min(j + 1, sql.length));
    } else if (sql.startsWith("--", i)) {
      const nl = sql.indexOf("\n", i);
      keep(nl < 0 ? sql.length : nl, true);
    } else if (sql.startsWith("/*", i)) {
      const end = sql.indexOf("*/", i + 2);
      keep(end < 0 ? sql.length : end + 2);
    } else {
      out += c;
      i++;
    }
  }
  return { text: out, runs };
}

const words = (keyword: string) => keyword.split(" ").join("\\s+");

/** A simple formatter: keyword case, a line per clause, AND/OR indented, tidy spacing. */
export function formatSql(sql: string, options: SqlOptions): Outcome<{ output: string }> {
  if (!sql.trim()) return fail("请输入 SQL");
  const cased = (k: string) => (options.keywordCase === "upper" ? k : k.toLowerCase());
  const { text, runs } = protect(sql);
  let s = text.replace(/\s+/g, " ").trim();
  for (const k of [...MULTI_WORD, ...SINGLE_WORD]) s = s.replace(new RegExp(`\\b${words(k)}\\b`, "gi"), cased(k));
  // One pass, longest first, so JOIN inside LEFT JOIN stays with it.
  const clause = new RegExp(` (${CLAUSES.map(cased).join("|")})\\b`, "g");
  s = s.replace(clause, "\n$1");
  const pad = " ".repeat(options.indent);
  s = s.replace(new RegExp(`\\s*\\b(${cased("AND")}|${cased("OR")})\\b`, "g"), `\n${pad}$1`);
  s = s
    .split("\n")
    .map((line) => {
      const lead = /^ */.exec(line)![0];
      const body = line
        .slice(lead.length)
        .replace(/,\s*/g, ", ")
        .replace(/\s*([=<>!]+)\s*/g, " $1 ")
        .replace(/ {2,}/g, " ")
        .trim();
      return lead + body;
    })
    .join("\n")
    .trim();
  // A line comment ends at its line break: code that followed it must not join the comment.
  const broken = s.replace(new RegExp(`${MARK}(\\d+)${MARK} ?(?=[^\\n])`, "g"), (m, n: string) =>
    runs[Number(n)].lineComment ? `${MARK}${n}${MARK}\n` : m,
  );
  const restored = broken.replace(new RegExp(`${MARK}(\\d+)${MARK}`, "g"), (_, n: string) => runs[Number(n)].text);
  return { ok: true, output: restored };
}
