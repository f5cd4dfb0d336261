// Which nodes fill the first two columns of the navigation panel.
import { compareNodes } from "@/navigation/categoryIndex";
import type { CategoryNode } from "@/navigation/types";

const isSeed = (node: CategoryNode) => node.id.startsWith("svc-");

/** Level-1 "service" nodes of the catalogue; the built-in ones when it has none. */
export function pickLevelOneNodes(nodes: readonly CategoryNode[]): CategoryNode[] {
  const levelOne = nodes.filter((n) => n.level === 1);
  const own = levelOne.filter((n) => n.type === "service" && !isSeed(n));
  return (own.length > 0 ? own : levelOne.filter(isSeed)).sort(compareNodes);
}

export function childrenOf(nodes: readonly CategoryNode[], parentId: string | null, level: number): CategoryNode[] {
  if (!parentId) return [];
  return nodes.filter((n) => n.level === level && n.parentId === parentId).sort(compareNodes);
}

export type CategoryColumn = { levelOne: CategoryNode; levelTwo: CategoryNode[] };

/** Each picked level-1 node with its level-2 children, both in display order. */
export function groupCategoryColumns(nodes: readonly CategoryNode[]): CategoryColumn[] {
  return pickLevelOneNodes(nodes).map((levelOne) => ({ levelOne, levelTwo: childrenOf(nodes, levelOne.id, 2) }));
}
