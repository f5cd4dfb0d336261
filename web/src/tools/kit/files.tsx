import { useRef, useState, type DragEvent, type KeyboardEvent, type ReactNode } from "react";
import { ToolPrimaryButton, ToolSecondaryButton } from "@/tools/kit/buttons";

type PickOptions = { accept?: string; multiple?: boolean; onFiles: (files: File[]) => void };

/**
 * A hidden file input and the function that opens it. The input is emptied after every choice,
 * so choosing the same file again is a new choice.
 */
export function useFilePicker({ accept, multiple = false, onFiles }: PickOptions) {
  const ref = useRef<HTMLInputElement>(null);
  const input = (
    <input
      ref={ref}
      type="file"
      hidden
      accept={accept}
      multiple={multiple}
      onChange={(event) => {
        const files = Array.from(event.target.files ?? []);
        event.target.value = "";
        if (files.length) onFiles(files);
      }}
    />
  );
  return { input, open: () => ref.current?.click() };
}

/** A button that opens the file picker and then shows the chosen file's name (or `value`). */
export function FilePickButton({
  label,
  value,
  primary = false,
  disabled,
  ...pick
}: PickOptions & { label: string; value?: string; primary?: boolean; disabled?: boolean }) {
  const [chosen, setChosen] = useState<string | null>(null);
  const { input, open } = useFilePicker({
    ...pick,
    onFiles: (files) => {
      setChosen(files[0].name);
      pick.onFiles(files);
    },
  });
  const Button = primary ? ToolPrimaryButton : ToolSecondaryButton;
  return (
    <>
      {input}
      <Button disabled={disabled} onClick={open} className="max-w-full truncate">
        {value ?? chosen ?? label}
      </Button>
    </>
  );
}

/**
 * A bordered box that opens the file picker when clicked and takes what is dropped on it (the
 * first file, or all with `multiple`); its border takes the primary colour while dragging over.
 */
export function FileDropZone({ children, ...pick }: PickOptions & { children: ReactNode }) {
  const [over, setOver] = useState(false);
  const { input, open } = useFilePicker(pick);
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    setOver(false);
    const files = Array.from(event.dataTransfer?.files ?? []);
    if (files.length) pick.onFiles(pick.multiple ? files : files.slice(0, 1));
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      open();
    }
  };
  return (
    <div
      role="button"
      tabIndex={0}
      data-dragging={over ? "true" : undefined}
      className={`flex min-h-24 cursor-pointer flex-col items-center justify-center gap-1 rounded-vantu-md border-2 border-dashed bg-[var(--vantu-memo-input-bg)] p-4 text-center text-vantu-t2 text-vantu-memo-ink-muted transition-colors ${
        over ? "border-[var(--vantu-primary)]" : "border-[var(--vantu-memo-border)]"
      }`}
      onClick={open}
      onKeyDown={onKeyDown}
      onDragOver={(event) => {
        event.preventDefault();
        setOver(true);
      }}
      onDragLeave={() => setOver(false)}
      onDrop={onDrop}
    >
      {input}
      {children}
    </div>
  );
}
