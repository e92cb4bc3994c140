import { Collapsible as CollapsiblePrimitive } from "radix-ui";
import type { ComponentPropsWithRef, MouseEvent } from "react";
import { cx } from "../class-names";
import { qvChevronRight } from "../icons/interface-icons";
import { Icon } from "./Icon";
import "./Collapsible.css";

export interface CollapsibleTriggerProps extends ComponentPropsWithRef<
  typeof CollapsiblePrimitive.Trigger
> {
  /** Where the chevron sits. */
  position?: "left" | "right";
  /** While hovered, the trigger's content gives way to the chevron. */
  replace?: boolean;
  /** Off: no chevron, and pressing the trigger does not open the content. */
  expandable?: boolean;
}

function CollapsibleTrigger({
  position = "right",
  replace = false,
  expandable = true,
  className,
  children,
  onClick,
  ...rest
}: CollapsibleTriggerProps) {
  const handleClick = (event: MouseEvent<HTMLButtonElement>) => {
    onClick?.(event);
    if (!expandable) event.preventDefault();
  };
  return (
    <CollapsiblePrimitive.Trigger
      className={cx("tindral-collapsible__trigger", className)}
      data-position={position}
      data-replace={replace || undefined}
      onClick={handleClick}
      {...rest}
    >
      <span className="tindral-collapsible__label">{children}</span>
      {expandable && (
        <Icon icon={qvChevronRight} size="small" className="tindral-collapsible__chevron" />
      )}
    </CollapsiblePrimitive.Trigger>
  );
}

function CollapsibleContent({
  className,
  ...rest
}: ComponentPropsWithRef<typeof CollapsiblePrimitive.Content>) {
  return (
    <CollapsiblePrimitive.Content
      className={cx("tindral-collapsible__content", className)}
      {...rest}
    />
  );
}

export const Collapsible = Object.assign(
  (props: ComponentPropsWithRef<typeof CollapsiblePrimitive.Root>) => (
    <CollapsiblePrimitive.Root {...props} />
  ),
  { Trigger: CollapsibleTrigger, Content: CollapsibleContent },
);
