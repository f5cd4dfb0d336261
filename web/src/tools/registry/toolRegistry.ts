// Every local tool by slug: a lazily imported module whose default export is the tool's
// component.
import type { ComponentType } from "react";
import type { ToolProps } from "@/tools/kit/toolContract";

export type ToolModule = { default: ComponentType<ToolProps> };
export type ToolLoader = () => Promise<ToolModule>;

export const toolRegistry: Readonly<Record<string, ToolLoader>> = {
  // calc-unit
  "unit-convert": () => import("@/tools/units/UnitConvertTool"),
  "percent": () => import("@/tools/units/PercentTool"),
  "data-size": () => import("@/tools/units/DataSizeTool"),
  "ratio": () => import("@/tools/units/RatioTool"),
  "angle": () => import("@/tools/units/AngleTool"),
  "cooking": () => import("@/tools/units/CookingTool"),
  // calc-finance
  "amount-cn": () => import("@/tools/finance/AmountCnTool"),
  "loan": () => import("@/tools/finance/LoanTool"),
  "compound": () => import("@/tools/finance/CompoundTool"),
  "mortgage": () => import("@/tools/finance/MortgageTool"),
  "income-tax": () => import("@/tools/finance/IncomeTaxTool"),
  "profit": () => import("@/tools/finance/ProfitTool"),
  "saving": () => import("@/tools/finance/SavingTool"),
  "installment": () => import("@/tools/finance/InstallmentTool"),
  "tax-price": () => import("@/tools/finance/TaxPriceTool"),
  "discount": () => import("@/tools/finance/DiscountTool"),
  "cagr": () => import("@/tools/finance/CagrTool"),
  // calc-health
  "bmi": () => import("@/tools/health/BmiTool"),
  "body-fat": () => import("@/tools/health/BodyFatTool"),
  "bmr": () => import("@/tools/health/BmrTool"),
  "tdee": () => import("@/tools/health/TdeeTool"),
  "heart-rate": () => import("@/tools/health/HeartRateTool"),
  "water": () => import("@/tools/health/WaterTool"),
  // calc-basic
  "calculator": () => import("@/tools/calculator/CalculatorTool"),
  "fraction": () => import("@/tools/calculator/FractionTool"),
  "gcd-lcm": () => import("@/tools/calculator/GcdLcmTool"),
  "stat-basic": () => import("@/tools/calculator/StatBasicTool"),
  // calc-science
  "scientific": () => import("@/tools/calculator/ScientificTool"),
  "ohm": () => import("@/tools/calculator/OhmTool"),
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
  "color": () => import("@/tools/colour/ColorTool"),
  "palette": () => import("@/tools/colour/PaletteTool"),
  "css-gradient": () => import("@/tools/colour/CssGradientTool"),
  "contrast": () => import("@/tools/colour/ContrastTool"),
  "image-picker": () => import("@/tools/colour/ImagePickerTool"),
  "harmony": () => import("@/tools/colour/HarmonyTool"),
  "color-blind": () => import("@/tools/colour/ColorBlindTool"),
  "color-mix": () => import("@/tools/colour/ColorMixTool"),
  "color-cmyk": () => import("@/tools/colour/ColorCmykTool"),
  "color-export": () => import("@/tools/colour/ColorExportTool"),
  // image-photo
  "image-compress": () => import("@/tools/image/ImageCompressTool"),
  "image-convert": () => import("@/tools/image/ImageConvertTool"),
  "image-crop": () => import("@/tools/image/ImageCropTool"),
  "image-rotate": () => import("@/tools/image/ImageRotateTool"),
  "image-watermark": () => import("@/tools/image/ImageWatermarkTool"),
  "image-exif": () => import("@/tools/image/ImageExifTool"),
  "image-base64": () => import("@/tools/image/ImageBase64Tool"),
  "image-size": () => import("@/tools/image/ImageSizeTool"),
  "image-grid": () => import("@/tools/imageLayout/ImageGridTool"),
  "image-favicon": () => import("@/tools/imageLayout/ImageFaviconTool"),
  "image-slice": () => import("@/tools/imageLayout/ImageSliceTool"),
  "image-frame": () => import("@/tools/imageLayout/ImageFrameTool"),
  "image-compare": () => import("@/tools/imageLayout/ImageCompareTool"),
  // image-qr
  "barcode": () => import("@/tools/qr/BarcodeTool"),
  "qrcode": () => import("@/tools/qr/QrcodeTool"),
  "qr-decode": () => import("@/tools/qr/QrDecodeTool"),
  "qr-wifi": () => import("@/tools/qr/QrWifiTool"),
  "qr-vcard": () => import("@/tools/qr/QrVcardTool"),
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
  "radix": () => import("@/tools/codec/RadixTool"),
  "base64": () => import("@/tools/codec/Base64Tool"),
  "url": () => import("@/tools/codec/UrlTool"),
  "jwt": () => import("@/tools/codec/JwtTool"),
  "morse": () => import("@/tools/codec/MorseTool"),
  "html-entity": () => import("@/tools/codec/HtmlEntityTool"),
  "unicode": () => import("@/tools/codec/UnicodeTool"),
  "garble": () => import("@/tools/codec/GarbleTool"),
  // encode-hash
  "hash-uuid": () => import("@/tools/hash/HashUuidTool"),
  "hmac": () => import("@/tools/hash/HmacTool"),
  "file-hash": () => import("@/tools/hash/FileHashTool"),
  "crc32": () => import("@/tools/hash/Crc32Tool"),
  "aes": () => import("@/tools/hash/AesTool"),
  // gen-secret
  "password": () => import("@/tools/random/PasswordTool"),
  "random-number": () => import("@/tools/random/RandomNumberTool"),
  "random-pick": () => import("@/tools/random/RandomPickTool"),
  "shuffle": () => import("@/tools/random/ShuffleTool"),
  // dev-data
  "json": () => import("@/tools/data/JsonTool"),
  "csv-json": () => import("@/tools/data/CsvJsonTool"),
  "yaml-json": () => import("@/tools/data/YamlJsonTool"),
  "json-ts": () => import("@/tools/data/JsonTsTool"),
  "xml-json": () => import("@/tools/markup/XmlJsonTool"),
  "sql-format": () => import("@/tools/markup/SqlFormatTool"),
  "url-params": () => import("@/tools/data/UrlParamsTool"),
  "json-diff": () => import("@/tools/data/JsonDiffTool"),
  "xml-format": () => import("@/tools/markup/XmlFormatTool"),
  "assets-minify": () => import("@/tools/markup/AssetsMinifyTool"),
  "px-rem": () => import("@/tools/markup/PxRemTool"),
  // dev-cron
  "cron": () => import("@/tools/cron/CronTool"),
  "cron-builder": () => import("@/tools/cron/CronBuilderTool"),
  // doc-convert
  "table-markdown": () => import("@/tools/docs/TableMarkdownTool"),
  "html-md": () => import("@/tools/docs/HtmlMdTool"),
  "csv-md": () => import("@/tools/docs/CsvMdTool"),
  "image-pdf": () => import("@/tools/docs/ImagePdfTool"),
  // doc-zip
  "zip": () => import("@/tools/docs/ZipTool"),
  "zip-preview": () => import("@/tools/docs/ZipPreviewTool"),
  // doc-excel
  "excel-compare": () => import("@/tools/sheet/ExcelCompareTool"),
  "excel-match": () => import("@/tools/sheet/ExcelMatchTool"),
  "excel-merge": () => import("@/tools/sheet/ExcelMergeTool"),
  "excel-split": () => import("@/tools/sheet/ExcelSplitTool"),
  "excel-dedupe": () => import("@/tools/sheet/ExcelDedupeTool"),
  "excel-summary": () => import("@/tools/sheet/ExcelSummaryTool"),
  "excel-clean": () => import("@/tools/sheet/ExcelCleanTool"),
  "excel-mask": () => import("@/tools/sheet/ExcelMaskTool"),
  // doc-pdf
  "pdf-merge": () => import("@/tools/pdf/PdfMergeTool"),
  "pdf-split": () => import("@/tools/pdf/PdfSplitTool"),
  "pdf-rotate": () => import("@/tools/pdf/PdfRotateTool"),
  "pdf-watermark": () => import("@/tools/pdf/PdfWatermarkTool"),
  "pdf-to-image": () => import("@/tools/pdf/PdfToImageTool"),
  "pdf-to-text": () => import("@/tools/pdf/PdfToTextTool"),
  "pdf-reader": () => import("@/tools/pdf/PdfReaderTool"),
  "pdf-metadata": () => import("@/tools/pdf/PdfMetadataTool"),
  "pdf-page-numbers": () => import("@/tools/pdf/PdfPageNumbersTool"),
};

export function hasToolComponent(slug: string): boolean {
  return Object.hasOwn(toolRegistry, slug);
}
