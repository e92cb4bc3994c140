import { Suspense } from "react";

import { useParams } from "../../../../routes/use-route-params";
import { AreaSkeleton } from "../../AreaSkeleton";
import { profilePage } from "./profile-pages";
import { ProfileNav } from "./ProfileNav";
import "./ProfileArea.css";

/** The profile area: its navigation beside the page the route's `id` names. */
export default function ProfileArea() {
  const { id } = useParams();
  const page = profilePage(id);
  return (
    <div className="dashboard-area profile-area">
      <ProfileNav shown={id} />
      <div className="profile-area__page">
        {/* An `id` no page answers to leaves the page empty. */}
        {page && <Suspense fallback={<AreaSkeleton area="profile" />}>{page}</Suspense>}
      </div>
    </div>
  );
}
