import { PlaceholderPage } from "./PlaceholderPage";

export default function ForgotPasswordPage() {
  return <PlaceholderPage title="Forgot Password" />;
}
