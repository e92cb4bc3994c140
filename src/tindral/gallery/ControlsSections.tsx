import { useState } from "react";
import {
  Badge,
  Button,
  ButtonIcon,
  Checkbox,
  Input,
  Switch,
  qvBell,
  qvPlus,
  qvSearch,
  qvSettings,
  qvArrowRight,
  qvCalendar,
  Icon,
  type BadgeVariant,
  type ButtonIconVariant,
  type ButtonVariant,
} from "..";
import { GallerySection, Row } from "./GallerySection";

const BUTTON_VARIANTS: ButtonVariant[] = [
  "primary",
  "secondary",
  "cancel",
  "ghost",
  "hover",
  "link",
];
const ICON_BUTTON_VARIANTS: ButtonIconVariant[] = ["primary", "secondary", "ghost", "dark"];
const ICON_BUTTON_SIZES = ["2xsmall", "xsmall", "small", "medium", "large"] as const;
const BADGE_VARIANTS: BadgeVariant[] = ["default", "blue", "red", "grey", "green", "yellow"];
const BADGE_SIZES = ["2xsmall", "xsmall", "small", "medium", "large"] as const;

export function ButtonSection() {
  const [loading, setLoading] = useState(false);
  return (
    <GallerySection title="Button">
      <Row label="variant">
        {BUTTON_VARIANTS.map((variant) => (
          <Button key={variant} variant={variant}>
            {variant}
          </Button>
        ))}
      </Row>
      <Row label="size">
        <Button size="small">Small</Button>
        <Button size="medium">Medium</Button>
        <Button size="large">Large</Button>
      </Row>
      <Row label="version, fit">
        <Button version="squared" variant="secondary">
          Squared
        </Button>
        <Button fit="loose">Loose</Button>
        <Button isActive variant="ghost">
          Active
        </Button>
        <Button disabled>Disabled</Button>
      </Row>
      <Row label="adornments">
        <Button startAdornment={<Icon icon={qvPlus} />}>New task</Button>
        <Button variant="secondary" endAdornment={<Icon icon={qvArrowRight} />}>
          Continue
        </Button>
        <Button variant="ghost" display startAdornment={<Icon icon={qvCalendar} size="large" />}>
          Stacked
        </Button>
      </Row>
      <Row label="loading">
        <Button isLoading={loading} onClick={() => setLoading(true)}>
          Save changes
        </Button>
        <Button variant="secondary" onClick={() => setLoading(false)}>
          Reset
        </Button>
        <Button isLoading variant="cancel">
          Delete
        </Button>
      </Row>
      <Row label="width">
        <div className="kit-gallery__stack">
          <Button width="full">Full width</Button>
        </div>
      </Row>
    </GallerySection>
  );
}

export function ButtonIconSection() {
  return (
    <GallerySection title="ButtonIcon">
      {ICON_BUTTON_VARIANTS.map((variant) => (
        <Row key={variant} label={variant}>
          {ICON_BUTTON_SIZES.map((size) => (
            <ButtonIcon
              key={size}
              variant={variant}
              size={size}
              icon={qvSettings}
              aria-label={`Settings, ${variant} ${size}`}
            />
          ))}
        </Row>
      ))}
      <Row label="badge, loading">
        <ButtonIcon variant="secondary" icon={qvBell} badge={3} aria-label="Notifications" />
        <ButtonIcon variant="secondary" icon={qvBell} badge="9+" aria-label="Many notifications" />
        <ButtonIcon isLoading aria-label="Searching" icon={qvSearch} />
        <ButtonIcon variant="ghost" shadow={false} icon={qvSearch} aria-label="Search" />
      </Row>
    </GallerySection>
  );
}

export function BadgeSection() {
  return (
    <GallerySection title="Badge">
      <Row label="variant">
        {BADGE_VARIANTS.map((variant) => (
          <Badge key={variant} variant={variant}>
            {variant}
          </Badge>
        ))}
      </Row>
      <Row label="size">
        {BADGE_SIZES.map((size) => (
          <Badge key={size} size={size} variant="blue">
            {size}
          </Badge>
        ))}
      </Row>
    </GallerySection>
  );
}

export function InputSection() {
  const [value, setValue] = useState("Quarterly planning");
  return (
    <GallerySection title="Input">
      <div className="kit-gallery__fields">
        <Input fontSize="small" placeholder="Small field" aria-label="Small field" />
        <Input
          value={value}
          onChange={(event) => setValue(event.target.value)}
          clear={() => setValue("")}
          aria-label="Field with clear button"
        />
        <Input fontSize="large" placeholder="Large field" aria-label="Large field" />
        <Input isLoading placeholder="Searching..." aria-label="Loading field" />
        <Input type="password" placeholder="Password" aria-label="Password" />
        <Input disabled placeholder="Disabled" aria-label="Disabled field" />
      </div>
    </GallerySection>
  );
}

export function CheckboxSwitchSection() {
  return (
    <GallerySection title="Checkbox and Switch">
      <Row label="Checkbox">
        <Checkbox size="small" aria-label="Small checkbox" defaultChecked />
        <Checkbox aria-label="Medium checkbox" />
        <Checkbox aria-label="Checked checkbox" defaultChecked />
        <Checkbox size="large" aria-label="Large checkbox" defaultChecked />
        <Checkbox aria-label="Disabled checkbox" disabled />
      </Row>
      <Row label="Switch">
        <Switch size="small" aria-label="Small switch" defaultChecked />
        <Switch aria-label="Medium switch" />
        <Switch aria-label="Checked switch" defaultChecked />
        <Switch size="large" aria-label="Large switch" shadow={false} defaultChecked />
        <Switch aria-label="Disabled switch" disabled />
      </Row>
    </GallerySection>
  );
}
