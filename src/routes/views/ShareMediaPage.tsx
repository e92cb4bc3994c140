import { PlaceholderPage } from "./PlaceholderPage";

export default function ShareMediaPage() {
  return <PlaceholderPage title="Share Media" />;
}
