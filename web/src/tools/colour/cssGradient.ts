export const DEFAULT_GRADIENT = { from: "#3366FF", to: "#F5C16C", angle: "90" };

/** Nothing is validated: the texts go into the CSS as typed. */
export function linearGradient(from: string, to: string, angle: string): string {
  return `linear-gradient(${angle}deg, ${from}, ${to})`;
}

export function gradientCopyText(gradient: string): string {
  return `background: ${gradient};`;
}
