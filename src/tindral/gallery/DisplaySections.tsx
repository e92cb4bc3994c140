import {
  Accordion,
  Avatar,
  Collapsible,
  Icon,
  Progress,
  Separator,
  Skeleton,
  Tabs,
  qvFolder,
  type AvatarSize,
  type AvatarVariant,
} from "..";
import { GallerySection, Row } from "./GallerySection";

const AVATAR_SIZES: AvatarSize[] = [
  "3xsmall",
  "2xsmall",
  "xsmall",
  "small",
  "medium",
  "large",
  "xlarge",
];
const AVATAR_VARIANTS: AvatarVariant[] = ["default", "primary", "secondary"];
const UNDECODABLE_PICTURE = "data:image/png;base64,AAAA";

export function AvatarSection() {
  return (
    <GallerySection title="Avatar">
      <Row label="size">
        {AVATAR_SIZES.map((size) => (
          <Avatar key={size} size={size}>
            <Avatar.Image src="/logo.svg" alt="Quorvia" />
            <Avatar.Fallback>Q</Avatar.Fallback>
          </Avatar>
        ))}
      </Row>
      <Row label="variant, fallback">
        {AVATAR_VARIANTS.map((variant) => (
          <Avatar key={variant} variant={variant} size="large">
            <Avatar.Fallback style={{ background: "#c26edc" }}>M</Avatar.Fallback>
          </Avatar>
        ))}
        <Avatar size="large">
          {/* A picture that cannot be decoded, to show the fallback without asking the server
              for a file that does not exist. */}
          <Avatar.Image src={UNDECODABLE_PICTURE} alt="Ada" />
          <Avatar.Fallback style={{ background: "#0fc8ef" }}>A</Avatar.Fallback>
        </Avatar>
      </Row>
    </GallerySection>
  );
}

export function DisclosureSection() {
  return (
    <GallerySection title="Tabs, Accordion and Collapsible">
      <Tabs defaultValue="board">
        <Tabs.List aria-label="Views">
          <Tabs.Trigger value="board">Board</Tabs.Trigger>
          <Tabs.Trigger value="list">List</Tabs.Trigger>
          <Tabs.Trigger value="calendar">Calendar</Tabs.Trigger>
        </Tabs.List>
        <Tabs.Content value="board">The board groups tasks by state.</Tabs.Content>
        <Tabs.Content value="list">The list shows every task in one column.</Tabs.Content>
        <Tabs.Content value="calendar">The calendar places tasks on their due dates.</Tabs.Content>
      </Tabs>
      <Accordion>
        <Accordion.Item value="first">
          <Accordion.Trigger>What is a space?</Accordion.Trigger>
          <Accordion.Content>A project with its board, documents and files.</Accordion.Content>
        </Accordion.Item>
        <Accordion.Item value="second">
          <Accordion.Trigger>Who can see it?</Accordion.Trigger>
          <Accordion.Content>The members the space is shared with.</Accordion.Content>
        </Accordion.Item>
      </Accordion>
      <Row label="Collapsible">
        <div className="kit-gallery__stack">
          <Collapsible defaultOpen>
            <Collapsible.Trigger>Design</Collapsible.Trigger>
            <Collapsible.Content className="kit-gallery__nested">Brand refresh</Collapsible.Content>
          </Collapsible>
          <Collapsible>
            <Collapsible.Trigger position="left" replace>
              <Icon icon={qvFolder} /> Engineering
            </Collapsible.Trigger>
            <Collapsible.Content className="kit-gallery__nested">Release 2.0</Collapsible.Content>
          </Collapsible>
          <Collapsible>
            <Collapsible.Trigger expandable={false}>Empty folder</Collapsible.Trigger>
          </Collapsible>
        </div>
      </Row>
    </GallerySection>
  );
}

export function ProgressSection() {
  return (
    <GallerySection title="Progress, Skeleton and Separator">
      <Row label="Bar">
        <div className="kit-gallery__stack">
          <Progress aria-label="Upload, half done" />
          <Progress.Bar value={80} aria-label="Upload, mostly done" />
        </div>
      </Row>
      <Row label="Balls, Ring">
        <Progress.Balls />
        <Progress.Ring value={42} aria-label="Storage used" />
        <Progress.Ring
          value={3}
          max={4}
          size={48}
          strokeWidth={4}
          percent={false}
          aria-label="Steps"
        />
      </Row>
      <Row label="Skeleton">
        <div className="kit-gallery__skeletons">
          <Skeleton width={40} height={40} style={{ borderRadius: "50%" }} />
          <div className="kit-gallery__stack">
            <Skeleton width="60%" height={12} />
            <Skeleton width="90%" height={12} />
          </div>
          <div style={{ width: 120, height: 48 }}>
            <Skeleton full />
          </div>
        </div>
      </Row>
      <Row label="Separator">
        <div className="kit-gallery__separators">
          <span>Left</span>
          <Separator orientation="vertical" />
          <span>Right</span>
          <Separator thickness="2px" color="blue" />
        </div>
      </Row>
    </GallerySection>
  );
}
