import { PlaceholderPage } from "./PlaceholderPage";

export default function RecoverPasswordPage() {
  return <PlaceholderPage title="Recover Password" />;
}
