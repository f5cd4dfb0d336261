// The shared kit every local tool builds its screen from.
export { ToolFrame, ToolButtonRow, ToolNote, ToolError, ToolCopyStatus } from "@/tools/kit/ToolFrame";
export { ToolPrimaryButton, ToolSecondaryButton, ToolOptionButton, ToolOptions, ToolLinkButton } from "@/tools/kit/buttons";
export {
  ToolTextArea,
  TextAreaField,
  ToolFieldStack,
  ToolResultBox,
  TextField,
  NumberField,
  DecimalField,
  DateField,
  RadixField,
  ToolSelect,
  SelectField,
  GrowingTextAreaField,
} from "@/tools/kit/fields";
export { ToolCheckbox, ToolCheckboxes, ToolSlider } from "@/tools/kit/choices";
export { ToolTable, type ToolTableRow } from "@/tools/kit/ToolTable";
export { useObjectUrl } from "@/tools/kit/objectUrl";
export { ToolCopyButton } from "@/tools/kit/CopyButton";
export { useNow } from "@/tools/kit/useNow";
export { SliderField } from "@/tools/kit/SliderField";
export { copyWithStatus, useCopyStatus, type CopyStatus } from "@/tools/kit/copyWithStatus";
export { ToolCopyResult } from "@/tools/kit/ToolCopyResult";
export { ToolCopyList, type ToolCopyItem } from "@/tools/kit/ToolCopyList";
export { readClipboardText, writeClipboardText } from "@/tools/kit/clipboard";
export { usePrefilledInput, type ToolProps, type ToolLayout, type ToolChoice } from "@/tools/kit/toolContract";
// Number conversion and writing: the standard conversion, "可空" fields, halves up, fixed and shortest forms.
export { toNumber, isBlank, round, fixed, shortest } from "@/tools/numberFormat";
export { downloadFile } from "@/tools/kit/download";
export { useFilePicker, FilePickButton, FileDropZone } from "@/tools/kit/files";
export { useToolAction, useBusy, failureText } from "@/tools/kit/useToolAction";
export {
  loadPdfJs,
  loadPdfLib,
  loadSheetJs,
  loadJsZip,
  loadExifr,
  loadJsQr,
  loadQrCode,
  loadJsBarcode,
} from "@/tools/kit/libraries";
export { decodeImageFile, fitToWidth, drawImageInto } from "@/tools/kit/images";
