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
  "word-count": pending,
  "dedupe-sort": pending,
  "strip-blank": pending,
  "space": pending,
  "case-convert": pending,
  "text-tradsimp": pending,
  "text-pinyin": pending,
  "text-replace": pending,
  // text-match
  "text-diff": pending,
  "regex": pending,
  "similarity": pending,
  "keyword-density": pending,
  "dup-line": pending,
  "text-regexvis": pending,
  // text-md
  "markdown-preview": pending,
  "md-html": pending,
  "md-toc": pending,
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
  "timestamp": pending,
  "world-clock": pending,
  "timer": pending,
  "tz-meeting": pending,
  "ts-batch": pending,
  // time-date
  "date-timezone": pending,
  "date-calc": pending,
  "date-math": pending,
  "week-quarter": pending,
  "workday": pending,
  "age": pending,
  "lunar": pending,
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
};

export function hasToolComponent(slug: string): boolean {
  return Object.hasOwn(toolRegistry, slug);
}
