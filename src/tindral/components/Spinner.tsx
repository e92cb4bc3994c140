import { qvLoader } from "../icons/interface-icons";
import { Icon, type IconSize } from "./Icon";

/** The spinning icon shown in place of the content of a loading control. */
export function Spinner({ size = "medium" }: { size?: IconSize }) {
  return <Icon icon={qvLoader} size={size} animate="spin" className="tindral-spinner" />;
}
