import * as kit from "..";
import { ICON_COLORS, ICON_SIZES, Icon, qvStar, type IconDrawing, type IconKind } from "..";
import { GallerySection, Row } from "./GallerySection";

const DRAWINGS = Object.entries(kit).filter((entry): entry is [string, IconDrawing] => {
  const [name, value] = entry;
  return name.startsWith("qv") && typeof value === "object" && value !== null && "body" in value;
});

const KIND_TITLES: Record<IconKind, string> = {
  line: "Interface icons",
  duo: "Area icons",
  multi: "Many-colour icons",
};

export function IconsSection() {
  return (
    <GallerySection title="Icon">
      <Row label="size">
        {Object.keys(ICON_SIZES).map((size) => (
          <Icon key={size} icon={qvStar} size={size as keyof typeof ICON_SIZES} />
        ))}
      </Row>
      <Row label="color">
        {ICON_COLORS.map((color) => (
          <Icon key={color} icon={qvStar} color={color} size="large" label={color} />
        ))}
        <Icon icon={kit.qvLoader} animate="spin" label="spinning" />
      </Row>
      {(Object.keys(KIND_TITLES) as IconKind[]).map((kind) => {
        const drawings = DRAWINGS.filter(([, drawing]) => drawing.kind === kind);
        return (
          <div key={kind}>
            <h3>
              {KIND_TITLES[kind]} ({drawings.length})
            </h3>
            <ul className="kit-gallery__icons">
              {drawings.map(([name, drawing]) => (
                <li key={name} title={name}>
                  <Icon icon={drawing} size="xlarge" />
                  <span>{name}</span>
                </li>
              ))}
            </ul>
          </div>
        );
      })}
    </GallerySection>
  );
}
