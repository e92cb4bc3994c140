export type { IconDrawing, IconKind } from "./drawing";
export * from "./interface-icons";
export * from "./area-icons";
export * from "./brand-icons";
