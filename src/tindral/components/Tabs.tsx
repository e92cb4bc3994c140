import { Tabs as TabsPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import "./Tabs.css";

function TabsList({ className, ...rest }: ComponentPropsWithRef<typeof TabsPrimitive.List>) {
  return <TabsPrimitive.List className={cx("tindral-tabs__list", className)} {...rest} />;
}

function TabsTrigger({ className, ...rest }: ComponentPropsWithRef<typeof TabsPrimitive.Trigger>) {
  return <TabsPrimitive.Trigger className={cx("tindral-tabs__trigger", className)} {...rest} />;
}

function TabsContent({ className, ...rest }: ComponentPropsWithRef<typeof TabsPrimitive.Content>) {
  return <TabsPrimitive.Content className={cx("tindral-tabs__content", className)} {...rest} />;
}

export const Tabs = Object.assign(
  ({ className, ...rest }: ComponentPropsWithRef<typeof TabsPrimitive.Root>) => (
    <TabsPrimitive.Root className={cx("tindral-tabs", className)} {...rest} />
  ),
  { List: TabsList, Trigger: TabsTrigger, Content: TabsContent },
);
