import { useState } from "react";
import {
  TextField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolPrimaryButton,
  ToolSecondaryButton,
  SelectField,
  ToolSlider,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { BLEND_MODES, DEFAULT_COLOR_MIX, mixColors, type BlendMode } from "./colorMix";
import { Swatch } from "./Swatch";

/** 颜色混合/透明度叠加: a foreground over a background at an opacity, in a blend mode. */
export default function ColorMixTool({ initialInput }: ToolProps) {
  const [foreground, setForeground] = useState(() => initialInput || DEFAULT_COLOR_MIX.foreground);
  const [background, setBackground] = useState(DEFAULT_COLOR_MIX.background);
  const [opacity, setOpacity] = useState(DEFAULT_COLOR_MIX.opacity);
  const [mode, setMode] = useState<BlendMode>(DEFAULT_COLOR_MIX.mode);
  const { status, copy } = useCopyStatus();
  const mix = mixColors(foreground, background, opacity, mode);
  return (
    <ToolFrame>
      <TextField label="前景 HEX" className="font-mono" value={foreground} onChange={setForeground} />
      <TextField label="背景 HEX" className="font-mono" value={background} onChange={setBackground} />
      <ToolSlider label={`透明度 ${opacity}%`} min={0} max={100} value={opacity} onChange={setOpacity} />
      <ToolButtonRow>
        <SelectField label="混合模式" options={BLEND_MODES} value={mode} onChange={setMode} />
      </ToolButtonRow>
      {mix.ok ? (
        <>
          <div className="flex items-center gap-3">
            <Swatch colour={mix.hex} label="混合结果" className="h-14 w-20 shrink-0" />
            <div className="flex flex-col font-mono text-vantu-t2 select-text">
              <span>{mix.hex}</span>
              <span>{mix.rgbText}</span>
              <span className="font-sans text-vantu-memo-ink-muted">{mix.contrastText}</span>
            </div>
          </div>
          <ToolButtonRow>
            <ToolPrimaryButton onClick={() => copy(mix.hex)}>复制 HEX</ToolPrimaryButton>
            <ToolSecondaryButton onClick={() => copy(mix.rgbText)}>复制 RGB</ToolSecondaryButton>
            <ToolCopyStatus status={status} tone="primary" />
          </ToolButtonRow>
        </>
      ) : (
        <ToolError message={mix.error} />
      )}
    </ToolFrame>
  );
}
