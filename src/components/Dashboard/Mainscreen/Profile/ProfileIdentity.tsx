import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Icon, qvCamera, Tooltip } from "~/tindral";

import { useCurrentUser } from "../../../../hooks/users/use-current-user";
import { useUserUpdate } from "../../../../hooks/users/use-user-update";
import { ImageUpdate } from "../../../basics/ImageUpdate/ImageUpdate";
import { usePictureChooser } from "../../../basics/ImageUpdate/use-picture-chooser";
import { PersonAvatar } from "../../Frame/PersonAvatar";

const logFailure = (what: string) => (error: unknown) =>
  console.error(`[ProfileNav] ${what} failed:`, error);

/** The user's picture, which a click replaces through the cropper, over their name and address. */
export function ProfileIdentity() {
  const { t } = useTranslation();
  const { user } = useCurrentUser();
  const { updateUser } = useUserUpdate();
  const [pending, setPending] = useState<string | null>(null);
  const { open: openChooser, chooser } = usePictureChooser(setPending, "profile-photo-file");
  if (!user) return <div className="profile-identity" aria-hidden />;

  const name = [user.firstname, user.lastname].filter(Boolean).join(" ");
  const label = t("profile.change_photo");
  return (
    <div className="profile-identity">
      <Tooltip>
        <Tooltip.Trigger asChild>
          <button
            type="button"
            className="profile-identity__photo"
            aria-label={label}
            onClick={openChooser}
          >
            <PersonAvatar person={user} className="profile-identity__avatar" variant="primary" />
            <span className="profile-identity__veil" aria-hidden>
              <Icon icon={qvCamera} size="large" color="white" />
            </span>
          </button>
        </Tooltip.Trigger>
        <Tooltip.Content side="right">{label}</Tooltip.Content>
      </Tooltip>
      {chooser}
      <div className="profile-identity__text">
        <span className="profile-identity__name">{name}</span>
        <span className="profile-identity__email">{user.email}</span>
      </div>
      <ImageUpdate
        image={pending}
        aspect={1}
        onAccept={(png) => void updateUser({ profileImg: png }).catch(logFailure("EdiUser"))}
        onClear={() => setPending(null)}
      />
    </div>
  );
}
