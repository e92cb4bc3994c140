// What the space form sends: `users` is the whole set of chosen members (the service lets the
// joined members left out of it go), `newusers` the addresses to invite.
import type {
  EdiProjectMutationVariables,
  SetProjectMutationVariables,
} from "../../../js/queries/generated/graphql";
import type { Project, User } from "../../../js/types";
import { rcolor } from "../../../utils/helpers/palette";
import type { NewContact } from "../Invite/new-contacts";

/** The colour of every space this page creates: drawn once, when the client starts. */
export const NEW_SPACE_COLOUR = rcolor();

export interface SpaceFormValues {
  name: string;
  /** A PNG data URL, an address, or "" for none. */
  logo: string;
  members: readonly Pick<User, "id">[];
  contacts: readonly Pick<NewContact, "email">[];
}

/** The name to send, or null when there is none worth sending. */
export function spaceName(name: string): string | null {
  const trimmed = name.trim();
  return trimmed === "" ? null : trimmed;
}

function people(values: SpaceFormValues) {
  return {
    users: values.members.map((member) => member.id),
    newusers: values.contacts.map((contact) => ({ email: contact.email })),
  };
}

export function createVariables(
  values: SpaceFormValues,
  name: string,
  color: string = NEW_SPACE_COLOUR,
): SetProjectMutationVariables {
  return { name, ...people(values), color, logo: values.logo };
}

export function editVariables(
  project: Pick<Project, "id">,
  values: SpaceFormValues,
  name: string,
): EdiProjectMutationVariables {
  return { id: project.id, name, ...people(values), logo: values.logo };
}

/** The people a form starts with: a space's joined members, or the user alone for a new one. */
export function initialPeople(
  project: Pick<Project, "users"> | undefined,
  me: User | null,
): { members: User[]; pending: User[] } {
  if (!project) return { members: me ? [me] : [], pending: [] };
  const users = project.users ?? [];
  return {
    members: users.filter((member) => member.isAuth !== false),
    pending: users.filter((member) => member.isAuth === false),
  };
}
