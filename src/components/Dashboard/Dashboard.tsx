import { useQuery } from "@apollo/client/react";
import { Suspense, useCallback, type ReactNode } from "react";
import { useLocation } from "react-router";
import { GET_USER } from "../../js/queries/accounts";
import { lazyWithRetry } from "../../utils/startup/lazy-with-retry";
import { useParams } from "../../routes/use-route-params";
import { AreaSkeleton, ChatSkeleton, type SkeletonArea } from "./AreaSkeleton";
import { useOneTimeQueryParams } from "./use-one-time-query-params";
import "./Dashboard.css";

const TaskBoard = lazyWithRetry(() => import("./Mainscreen/Tasks/TaskBoard"));
const DocsArea = lazyWithRetry(() => import("./Mainscreen/Docs/DocsArea"));
const FilesArea = lazyWithRetry(() => import("./Mainscreen/Files/FilesArea"));
const MeetsArea = lazyWithRetry(() => import("./Mainscreen/Meets/MeetsArea"));
const ProfileArea = lazyWithRetry(() => import("./Mainscreen/Profile/ProfileArea"));
const ChatArea = lazyWithRetry(() => import("./Chat/ChatArea"));

function Area({ skeleton, children }: { skeleton: SkeletonArea; children: ReactNode }) {
  return <Suspense fallback={<AreaSkeleton area={skeleton} />}>{children}</Suspense>;
}

function MainArea({ category }: { category?: string }) {
  switch (category) {
    case "tasks":
      return (
        <Area skeleton="tasks">
          <TaskBoard />
        </Area>
      );
    case "docs":
      return (
        <Area skeleton="docs">
          <DocsArea />
        </Area>
      );
    case "files":
      return (
        <Area skeleton="files">
          <FilesArea />
        </Area>
      );
    case "meets":
      return (
        <Area skeleton="meets">
          <MeetsArea />
        </Area>
      );
    case "profile":
      return (
        <Area skeleton="profile">
          <ProfileArea />
        </Area>
      );
    default:
      return (
        <>
          <Area skeleton="tasks">
            <TaskBoard />
          </Area>
          <Area skeleton="overviewDocs">
            <DocsArea />
          </Area>
          <Area skeleton="files">
            <FilesArea />
          </Area>
          <Area skeleton="meets">
            <MeetsArea />
          </Area>
        </>
      );
  }
}

/** The signed-in workspace: the main area chosen by the address, and the chat beside it. */
export default function Dashboard() {
  const { category } = useParams();
  const { pathname } = useLocation();
  // The calendar panel and its sync dialog open here once the calendar views exist.
  const onCalendarSynced = useCallback(() => {}, []);
  useOneTimeQueryParams(onCalendarSynced);

  const { data } = useQuery<{
    getUser: { firstname?: string | null; lastname?: string | null } | null;
  }>(GET_USER);
  const user = data?.getUser;
  const userName = [user?.firstname, user?.lastname].filter(Boolean).join(" ");

  const showsChat = pathname.includes("/chats");
  return (
    <div className="dashboard">
      <header className="dashboard__header">{userName}</header>
      {showsChat ? (
        <Suspense fallback=<ChatSkeleton />>
          <ChatArea />
        </Suspense>
      ) : (
        <MainArea category={category} />
      )}
    </div>
  );
}
