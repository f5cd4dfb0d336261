import type { ToolsModel } from "@/tools/panel/toolsModel";

export type Selection = { group: string; subGroup: string | null };

function firstSubGroup(model: ToolsModel, group: string): string | null {
  return model.subGroups.find((s) => s.l1 === group)?.id ?? null;
}

/** The selection when the panel opens: the site model's first group, else "calc". */
export function initialSelection(model: ToolsModel): Selection {
  if (model.source === "site") {
    const group = model.groups[0].id;
    return { group, subGroup: firstSubGroup(model, group) };
  }
  return { group: "calc", subGroup: firstSubGroup(model, "calc") ?? "calc-unit" };
}

/**
 * The selection kept valid for a (possibly new) model: a site model without the selected group
 * selects its first group; a sub-group outside the selected group gives way to the group's first.
 * Answers the same object when nothing changes.
 */
export function reconcileSelection(model: ToolsModel, selection: Selection): Selection {
  let { group, subGroup } = selection;
  if (model.source === "site" && !model.groups.some((g) => g.id === group)) {
    group = model.groups[0].id;
    subGroup = firstSubGroup(model, group);
  }
  if (!model.subGroups.some((s) => s.l1 === group && s.id === subGroup)) subGroup = firstSubGroup(model, group);
  return group === selection.group && subGroup === selection.subGroup ? selection : { group, subGroup };
}

export function selectGroup(model: ToolsModel, group: string): Selection {
  return { group, subGroup: firstSubGroup(model, group) };
}
