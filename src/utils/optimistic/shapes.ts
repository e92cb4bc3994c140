// Nested records in the shapes the catalogue selects, so an optimistic result writes into the
// cache exactly as the service's answer would.
type Loose = Record<string, unknown> | null | undefined;

export const nowIso = () => new Date().toISOString();
export const EPOCH_ISO = new Date(0).toISOString();

export function idOf(value: unknown): string | null {
  if (typeof value === "string") return value || null;
  if (value && typeof value === "object" && "id" in value) {
    const id = (value as { id: unknown }).id;
    return id === null || id === undefined ? null : String(id);
  }
  return null;
}

/** A reference of the given type, from an id or a record; null when neither names one. */
export function refTo(typename: string, value: unknown) {
  const id = idOf(value);
  return id ? { __typename: typename, id } : null;
}

export function userBrief(user: Loose) {
  if (!user || !idOf(user)) return null;
  return {
    __typename: "User",
    id: idOf(user) as string,
    firstname: (user.firstname as string | undefined) ?? "",
    lastname: (user.lastname as string | undefined) ?? "",
    profileImg: (user.profileImg as string | null | undefined) ?? null,
  };
}

export function usersBrief(users: unknown): ReturnType<typeof userBrief>[] {
  return Array.isArray(users)
    ? users.map((u) => userBrief(typeof u === "string" ? { id: u } : (u as Loose))).filter(Boolean)
    : [];
}

export function fileShape(file: Loose) {
  if (!file || !idOf(file)) return null;
  return {
    __typename: "File",
    id: idOf(file) as string,
    name: file.name ?? "",
    type: file.type ?? "",
    shared: file.shared ?? false,
    size: file.size ?? 0,
    url: file.url ?? "",
    base64: file.base64 ?? null,
    duration: file.duration ?? null,
    location: file.location ?? "",
    category: file.category ?? null,
    folder: refTo("Folder", file.folder),
    author: userBrief(file.author as Loose),
    project: refTo("Project", file.project),
    privat: refTo("Privat", file.privat),
    task: refTo("Task", file.task),
    createdAt: file.createdAt ?? nowIso(),
  };
}

export function lengthShape(...sources: Loose[]) {
  const part = (key: string) => {
    for (const source of sources) {
      const value = source?.[key];
      if (typeof value === "number") return value;
    }
    return 0;
  };
  return {
    __typename: "Length",
    minutes: part("minutes"),
    hours: part("hours"),
    days: part("days"),
    weeks: part("weeks"),
  };
}

export function trackingTimeShape(entry: Loose) {
  return {
    __typename: "TrackingTime",
    id: idOf(entry) as string,
    duration: entry?.duration ?? 0,
    startTime: entry?.startTime ?? nowIso(),
    description: entry?.description ?? null,
    createdAt: entry?.createdAt ?? nowIso(),
    user: userBrief(entry?.user as Loose),
  };
}

export function githubLinkShape(link: Loose) {
  return {
    __typename: "GithubLink",
    id: idOf(link) as string,
    type: link?.type ?? "PR",
    githubId: link?.githubId ?? "",
    number: link?.number ?? null,
    title: link?.title ?? "",
    url: link?.url ?? "",
    branch: link?.branch ?? "",
    state: link?.state ?? "",
    metadata: link?.metadata ?? null,
    createdAt: link?.createdAt ?? nowIso(),
  };
}

export function list<T>(value: unknown, map: (item: Loose) => T): T[] {
  return Array.isArray(value) ? value.map((item) => map(item as Loose)) : [];
}
