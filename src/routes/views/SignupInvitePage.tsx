import { PlaceholderPage } from "./PlaceholderPage";

export default function SignupInvitePage() {
  return <PlaceholderPage title="Signup Invite" />;
}
