import { useEffect, useRef, useState, type ReactNode } from "react";

const SHOW_DELAY_MS = 350;

/** A one-line label under (or over) a control, shown after the pointer rests on it. */
export function Tooltip({
  label,
  children,
  placement = "bottom",
  showOnFocus = true,
  className = "",
}: {
  label: string;
  children: ReactNode;
  placement?: "bottom" | "top";
  showOnFocus?: boolean;
  className?: string;
}) {
  const [visible, setVisible] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);

  const showSoon = () => {
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setVisible(true), SHOW_DELAY_MS);
  };
  const hide = () => {
    clearTimeout(timer.current);
    setVisible(false);
  };
  useEffect(() => () => clearTimeout(timer.current), []);

  return (
    <span
      className={`relative inline-flex ${className}`}
      onPointerEnter={showSoon}
      onPointerLeave={hide}
      onFocus={showOnFocus ? showSoon : hide}
      onBlur={hide}
    >
      {children}
      {visible ? (
        <span
          role="tooltip"
          className={`vantu-tooltip pointer-events-none absolute left-1/2 z-40 -translate-x-1/2 whitespace-nowrap ${
            placement === "top" ? "bottom-full mb-0.5" : "top-full mt-0.5"
          }`}
        >
          {label}
        </span>
      ) : null}
    </span>
  );
}
