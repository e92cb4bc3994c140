import { PlaceholderPage } from "./PlaceholderPage";

export default function RedirectPage() {
  return <PlaceholderPage title="Redirect" />;
}
