// Every local tool by slug: a lazily imported module whose default export is the tool's
// component. A tool whose screen is not built yet opens the kit's frame saying so.
import type { ComponentType } from "react";
import type { ToolProps } from "@/tools/kit/toolContract";

export type ToolModule = { default: ComponentType<ToolProps> };
export type ToolLoader = () => Promise<ToolModule>;

const pending: ToolLoader = () => import("@/tools/registry/PendingTool");

export const toolRegistry: Readonly<Record<string, ToolLoader>> = {
  // calc-unit
  "unit-convert": pending,
  "percent": pending,
  "data-size": pending,
  "ratio": pending,
  "angle": pending,
  "cooking": pending,
  // calc-finance
  "amount-cn": pending,
  "loan": pending,
  "compound": pending,
  "mortgage": pending,
  "income-tax": pending,
  "profit": pending,
  "saving": pending,
  "installment": pending,
  "tax-price": pending,
  "discount": pending,
  "cagr": pending,
  // calc-health
  "bmi": pending,
  "body-fat": pending,
  "bmr": pending,
  "tdee": pending,
  "heart-rate": pending,
  "water": pending,
  // calc-basic
  "calculator": pending,
  "fraction": pending,
  "gcd-lcm": pending,
  "stat-basic": pending,
  // calc-science
  "scientific": pending,
  "ohm": pending,
  // text-tidy
  "word-count": () => import("@/tools/text/WordCountTool"),
  "dedupe-sort": () => import("@/tools/text/DedupeSortTool"),
  "strip-blank": () => import("@/tools/text/StripBlankTool"),
  "space": () => import("@/tools/text/SpaceTool"),
  "case-convert": () => import("@/tools/text/CaseConvertTool"),
  "text-tradsimp": () => import("@/tools/text/TextTradsimpTool"),
  "text-pinyin": () => import("@/tools/text/TextPinyinTool"),
  "text-replace": () => import("@/tools/text/TextReplaceTool"),
  // text-match
  "text-diff": () => import("@/tools/compare/TextDiffTool"),
  "regex": () => import("@/tools/compare/RegexTool"),
  "similarity": () => import("@/tools/compare/SimilarityTool"),
  "keyword-density": () => import("@/tools/compare/KeywordDensityTool"),
  "dup-line": () => import("@/tools/compare/DupLineTool"),
  "text-regexvis": () => import("@/tools/compare/TextRegexvisTool"),
  // text-md
  "markdown-preview": () => import("@/tools/markdown/MarkdownPreviewTool"),
  "md-html": () => import("@/tools/markdown/MdHtmlTool"),
  "md-toc": () => import("@/tools/markdown/MdTocTool"),
  // image-color
  "color": pending,
  "palette": pending,
  "css-gradient": pending,
  "contrast": pending,
  "image-picker": pending,
  "harmony": pending,
  "color-blind": pending,
  "color-mix": pending,
  "color-cmyk": pending,
  "color-export": pending,
  // image-photo
  "image-compress": pending,
  "image-convert": pending,
  "image-crop": pending,
  "image-rotate": pending,
  "image-watermark": pending,
  "image-exif": pending,
  "image-base64": pending,
  "image-size": pending,
  "image-grid": pending,
  "image-favicon": pending,
  "image-slice": pending,
  "image-frame": pending,
  "image-compare": pending,
  // image-qr
  "barcode": pending,
  "qrcode": pending,
  "qr-decode": pending,
  "qr-wifi": pending,
  "qr-vcard": pending,
  // time-clock
  "timestamp": () => import("@/tools/clock/TimestampTool"),
  "world-clock": () => import("@/tools/clock/WorldClockTool"),
  "timer": () => import("@/tools/clock/TimerTool"),
  "tz-meeting": () => import("@/tools/clock/TzMeetingTool"),
  "ts-batch": () => import("@/tools/clock/TsBatchTool"),
  // time-date
  "date-timezone": () => import("@/tools/date/DateTimezoneTool"),
  "date-calc": () => import("@/tools/date/DateCalcTool"),
  "date-math": () => import("@/tools/date/DateMathTool"),
  "week-quarter": () => import("@/tools/date/WeekQuarterTool"),
  "workday": () => import("@/tools/date/WorkdayTool"),
  "age": () => import("@/tools/date/AgeTool"),
  "lunar": () => import("@/tools/date/LunarTool"),
  // encode-codec
  "radix": pending,
  "base64": pending,
  "url": pending,
  "jwt": pending,
  "morse": pending,
  "html-entity": pending,
  "unicode": pending,
  "garble": pending,
  // encode-hash
  "hash-uuid": pending,
  "hmac": pending,
  "file-hash": pending,
  "crc32": pending,
  "aes": pending,
  // gen-secret
  "password": pending,
  "random-number": pending,
  "random-pick": pending,
  "shuffle": pending,
  // dev-data
  "json": pending,
  "csv-json": pending,
  "yaml-json": pending,
  "json-ts": pending,
  "xml-json": pending,
  "sql-format": pending,
  "url-params": pending,
  "json-diff": pending,
  "xml-format": pending,
  "assets-minify": pending,
  "px-rem": pending,
  // dev-cron
  "cron": pending,
  "cron-builder": pending,
  // doc-convert
  "table-markdown": pending,
  "html-md": pending,
  "csv-md": pending,
  "image-pdf": pending,
  // doc-zip
  "zip": pending,
  "zip-preview": pending,
  // doc-excel
  "excel-compare": pending,
  "excel-match": pending,
  "excel-merge": pending,
  "excel-split": pending,
  "excel-dedupe": pending,
  "excel-summary": pending,
  "excel-clean": pending,
  "excel-mask": pending,
  // doc-pdf
  "pdf-merge": pending,
  "pdf-split": pending,
  "pdf-rotate": pending,
  "pdf-watermark": pending,
  "pdf-to-image": pending,
  "pdf-to-text": pending,
  "pdf-reader": pending,
  "pdf-metadata": pending,
  "pdf-page-numbers": pending,
};

export function hasToolComponent(slug: string): boolean {
  return Object.hasOwn(toolRegistry, slug);
}
