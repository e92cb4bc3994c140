import { Icon, qvUser, cx } from "~/tindral";

import type { Project } from "../../../js/types";
import "./Spaces.css";

/** The letter a space shows without a logo: its name's first, upper case; "P" for no name. */
export function spaceLetter(name: string | null | undefined): string {
  const letter = (name ?? "").trim().charAt(0);
  return letter === "" ? "P" : letter.toUpperCase();
}

/** The colour a space shows without a logo. */
export const spaceColour = (project: Pick<Project, "color">) => project.color || "var(--blue)";

/**
 * A space's picture: the personal space's icon, else its logo, else its first letter on its
 * colour. Decorative: the space's name always stands beside it.
 */
export function SpaceMark({
  project,
  size = "small",
  className,
}: {
  project: Pick<Project, "name" | "logo" | "color" | "isPersonal">;
  size?: "small" | "large";
  className?: string;
}) {
  const classes = cx("space-mark", `space-mark--${size}`, className);
  if (project.isPersonal) {
    return (
      <span className={cx(classes, "space-mark--personal")} aria-hidden>
        <Icon icon={qvUser} size={size === "large" ? "large" : "small"} />
      </span>
    );
  }
  if (project.logo) return <img className={classes} src={project.logo} alt="" />;
  return (
    <span className={classes} style={{ background: spaceColour(project) }} aria-hidden>
      {spaceLetter(project.name)}
    </span>
  );
}
