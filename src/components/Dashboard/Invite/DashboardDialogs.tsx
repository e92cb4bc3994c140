import { useDashboardStore } from "../../stores";
import { SpaceFormDialog, spaceIdOf } from "../Spaces/SpaceForm";
import { InviteProjectDialog } from "./InviteProjectDialog";
import { InviteTeamDialog } from "./InviteTeamDialog";

/** The dashboard's invite and space dialogs, opened through the dashboard store's dialog state. */
export function DashboardDialogs() {
  const modal = useDashboardStore((state) => state.modal);
  const setModal = useDashboardStore((state) => state.setModal);
  const close = () => setModal();
  return (
    <>
      <InviteTeamDialog open={modal?.type === "inviteTeam"} onClose={close} />
      <InviteProjectDialog
        open={modal?.type === "inviteUser"}
        projectId={typeof modal?.file === "string" ? modal.file : undefined}
        onClose={close}
      />
      <SpaceFormDialog
        open={modal?.type === "project"}
        projectId={modal?.type === "project" ? spaceIdOf(modal.file) : undefined}
        onClose={close}
      />
    </>
  );
}
