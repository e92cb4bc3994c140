import { PlaceholderPage } from "./PlaceholderPage";

export default function ShareDocPage() {
  return <PlaceholderPage title="Share Doc" />;
}
