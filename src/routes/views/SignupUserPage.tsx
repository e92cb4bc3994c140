import { PlaceholderPage } from "./PlaceholderPage";

export default function SignupUserPage() {
  return <PlaceholderPage title="Signup User" />;
}
