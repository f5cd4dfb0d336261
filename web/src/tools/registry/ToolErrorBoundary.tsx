import { Component, type ErrorInfo, type ReactNode } from "react";
import { ToolError, ToolFrame } from "@/tools/kit/ToolFrame";

type Props = { slug: string; children: ReactNode };

/** Keeps a failing tool (or a tool whose code cannot be fetched) from blanking the panel. */
export class ToolErrorBoundary extends Component<Props, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError(): { failed: boolean } {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(`[tools] ${this.props.slug} failed`, error, info.componentStack);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <ToolFrame>
        <ToolError message="这个工具出错了，请返回列表后再打开试试" />
      </ToolFrame>
    );
  }
}
