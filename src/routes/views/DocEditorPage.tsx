import { PlaceholderPage } from "./PlaceholderPage";

export default function DocEditorPage() {
  return <PlaceholderPage title="Doc Editor" />;
}
