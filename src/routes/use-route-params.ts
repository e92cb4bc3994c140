import { useParams as useRouterParams } from "react-router";

export interface RouteParams {
  /** The open project; absent on the all-projects overview. */
  project?: string;
  category?: string;
  id?: string;
  id2?: string;
  chatid?: string;
  docId?: string;
  fileId?: string;
  meetingroom?: string;
}

/** The route parameters, with the project "overview" reported as no project. */
export function useParams(): RouteParams {
  const params = useRouterParams() as RouteParams;
  return params.project === "overview" ? { ...params, project: undefined } : params;
}
