import { PlaceholderPage } from "./PlaceholderPage";

export default function MeetingroomPage() {
  return <PlaceholderPage title="Meetingroom" />;
}
