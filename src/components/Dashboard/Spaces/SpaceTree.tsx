import type { ComponentType } from "react";

import type { Project } from "../../../js/types";

/**
 * What an unfolded space row holds, by category: the space's lists on "tasks", its folder tree
 * on "files" and "docs". Each area registers its own view here as it arrives; a category
 * without one (like "profile") unfolds to nothing.
 */
export const SPACE_TREES: Partial<Record<string, ComponentType<{ project: Project }>>> = {};

export function SpaceTree({ project, category }: { project: Project; category: string }) {
  const Tree = SPACE_TREES[category];
  if (!Tree) return null;
  return (
    <div className="space-tree">
      <Tree project={project} />
    </div>
  );
}
