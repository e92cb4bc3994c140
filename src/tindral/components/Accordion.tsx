import { Accordion as AccordionPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import { qvChevronRight } from "../icons/interface-icons";
import { Icon } from "./Icon";
import "./Accordion.css";

type SingleProps = Omit<AccordionPrimitive.AccordionSingleProps, "type"> & { type?: "single" };
type MultipleProps = AccordionPrimitive.AccordionMultipleProps;
export type AccordionProps = SingleProps | MultipleProps;

function AccordionRoot(props: AccordionProps) {
  if (props.type === "multiple") {
    const { className, ...rest } = props;
    return <AccordionPrimitive.Root className={cx("tindral-accordion", className)} {...rest} />;
  }
  const { className, collapsible = true, ...rest } = props;
  return (
    <AccordionPrimitive.Root
      className={cx("tindral-accordion", className)}
      {...rest}
      type="single"
      collapsible={collapsible}
    />
  );
}

function AccordionItem({
  className,
  ...rest
}: ComponentPropsWithRef<typeof AccordionPrimitive.Item>) {
  return <AccordionPrimitive.Item className={cx("tindral-accordion__item", className)} {...rest} />;
}

function AccordionTrigger({
  className,
  children,
  ...rest
}: ComponentPropsWithRef<typeof AccordionPrimitive.Trigger>) {
  return (
    <AccordionPrimitive.Header className="tindral-accordion__header">
      <AccordionPrimitive.Trigger className={cx("tindral-accordion__trigger", className)} {...rest}>
        {children}
        <Icon icon={qvChevronRight} size="small" className="tindral-accordion__chevron" />
      </AccordionPrimitive.Trigger>
    </AccordionPrimitive.Header>
  );
}

function AccordionContent({
  className,
  children,
  ...rest
}: ComponentPropsWithRef<typeof AccordionPrimitive.Content>) {
  return (
    <AccordionPrimitive.Content className={cx("tindral-accordion__content", className)} {...rest}>
      <div className="tindral-accordion__body">{children}</div>
    </AccordionPrimitive.Content>
  );
}

export const Accordion = Object.assign(AccordionRoot, {
  Item: AccordionItem,
  Trigger: AccordionTrigger,
  Content: AccordionContent,
});
