import { PlaceholderPage } from "./PlaceholderPage";

export default function SignupFinishPage() {
  return <PlaceholderPage title="Signup Finish" />;
}
