import { PlaceholderPage } from "./PlaceholderPage";

export default function SignInPage() {
  return <PlaceholderPage title="Sign In" />;
}
