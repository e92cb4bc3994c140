/** The parts of a user record that analytics reads. */
export interface AnalyticsUser {
  id?: string;
  email?: string | null;
  firstname?: string | null;
  lastname?: string | null;
  login?: string | null;
  profileImg?: string | null;
  language?: string | null;
  deviceId?: string | null;
  settings?: ReadonlyArray<{ name?: string | null; active?: boolean | null }> | null;
}

export interface AnalyticsTeam {
  id: string;
  users?: ReadonlyArray<unknown> | null;
  storage?: number | string | null;
}

type CustomValue = string | number | boolean;

/** The user record of the feature-flag service. */
export interface FeatureFlagUser {
  userID?: string;
  email?: string;
  userAgent?: string;
  locale?: string;
  country?: string;
  appVersion?: string;
  custom?: Record<string, CustomValue>;
}

/** What the browser tells about the person's device and settings. */
export interface BrowserFacts {
  userAgent: string;
  language: string;
  languages: readonly string[];
  standalone: boolean;
  timeZone: string;
  screenWidth: number;
  screenHeight: number;
  platform: string;
}

export function readBrowserFacts(): BrowserFacts {
  return {
    userAgent: navigator.userAgent,
    language: navigator.language,
    languages: navigator.languages ?? [],
    standalone: window.matchMedia?.("(display-mode: standalone)").matches ?? false,
    timeZone: Intl.DateTimeFormat().resolvedOptions().timeZone,
    screenWidth: window.screen?.width ?? 0,
    screenHeight: window.screen?.height ?? 0,
    platform: navigator.platform,
  };
}

function defaults(
  user: AnalyticsUser | null,
  facts: BrowserFacts,
  appVersion: string,
): FeatureFlagUser & { custom: Record<string, CustomValue> } {
  const locale = facts.language || facts.languages[0] || undefined;
  const dash = facts.language.indexOf("-");
  const record = {
    userID: user?.id || undefined,
    email: user?.email || undefined,
    userAgent: facts.userAgent,
    locale,
    country: dash >= 0 ? facts.language.slice(dash + 1) : undefined,
    appVersion,
    custom: compact({
      displayMode: facts.standalone ? "standalone" : "browser",
      timezone: facts.timeZone,
      screenResolution: `${facts.screenWidth}x${facts.screenHeight}`,
      platform: facts.platform,
    }),
  };
  if (!record.userID) delete record.userID;
  if (!record.email) delete record.email;
  if (!record.locale) delete record.locale;
  if (!record.country) delete record.country;
  return record;
}

/** The record sent when the current user becomes known, or an empty user at sign-out. */
export function buildUserRecord(
  user: AnalyticsUser | null,
  facts: BrowserFacts,
  appVersion: string,
): FeatureFlagUser {
  const record = defaults(user, facts, appVersion);
  const settings = Object.fromEntries(
    (user?.settings ?? [])
      .filter((setting) => setting.name)
      .map((setting) => [`setting_${setting.name}`, setting.active === true]),
  );
  record.custom = compact({
    ...record.custom,
    id: user?.id,
    email: user?.email,
    firstname: user?.firstname,
    lastname: user?.lastname,
    login: user?.login,
    profileImg: user?.profileImg,
    language: user?.language,
    deviceId: user?.deviceId,
    ...settings,
  });
  return record;
}

/** The record sent when the current team or the team list changes. */
export function buildTeamRecord(
  team: AnalyticsTeam | null,
  teams: ReadonlyArray<AnalyticsTeam>,
  user: AnalyticsUser | null,
  facts: BrowserFacts,
  appVersion: string,
): FeatureFlagUser {
  const record = defaults(user, facts, appVersion);
  record.custom = compact({
    ...record.custom,
    currentTeamId: team?.id,
    numberOfTeams: teams.length,
    numberOfUsers: team?.users?.length ?? 0,
  });
  return record;
}

/** Drops empty entries: the service takes only strings, numbers and booleans. */
function compact(
  entries: Record<string, CustomValue | null | undefined>,
): Record<string, CustomValue> {
  return Object.fromEntries(
    Object.entries(entries).filter(
      (entry): entry is [string, CustomValue] => entry[1] !== undefined && entry[1] !== null,
    ),
  );
}
