// Which rows of the space list are unfolded. The route decides on every change of space or
// category; the expand controls change it in between.

/** Rows unfold only on a category page other than the meetings. */
export function canExpand(category: string | undefined): boolean {
  return !!category && category !== "meets";
}

/** The rows unfolded when the route changes: the open space's, when its category allows. */
export function expandedForRoute(project: string | undefined, category: string | undefined) {
  return project && canExpand(category) ? [project] : [];
}
