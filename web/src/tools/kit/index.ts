// The shared kit every local tool builds its screen from.
export { ToolFrame, ToolButtonRow, ToolNote, ToolError } from "@/tools/kit/ToolFrame";
export { ToolPrimaryButton, ToolSecondaryButton, ToolOptionButton } from "@/tools/kit/buttons";
export {
  ToolTextArea,
  ToolResultBox,
  NumberField,
  DecimalField,
  DateField,
  RadixField,
  readNumber,
  readOptionalNumber,
} from "@/tools/kit/fields";
export { copyWithStatus, useCopyStatus, type CopyStatus } from "@/tools/kit/copyWithStatus";
export { readClipboardText, writeClipboardText } from "@/tools/kit/clipboard";
export { usePrefilledInput, type ToolProps, type ToolLayout } from "@/tools/kit/toolContract";
export { roundHalfUp, fixedText, shortestText, byteSizeText } from "@/tools/kit/numbers";
export { downloadFile } from "@/tools/kit/download";
export { useFilePicker, FilePickButton, FileDropZone } from "@/tools/kit/files";
export { useToolAction, failureText } from "@/tools/kit/useToolAction";
export {
  loadPdfJs,
  loadPdfLib,
  loadSheetJs,
  loadJsZip,
  loadExifr,
  loadJsQr,
  loadOpenCC,
  loadPinyin,
  loadLunar,
} from "@/tools/kit/libraries";
