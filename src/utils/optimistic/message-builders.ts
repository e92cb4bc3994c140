// Optimistic results of messages and reactions.
import type { ApolloCache } from "@apollo/client";

import { REPLY_PARENT } from "../../js/queries/fragments";
import { randomUuid, tempId } from "./ids";
import { idOf, nowIso, refTo, userBrief } from "./shapes";

type Loose = Record<string, unknown>;

/** The parent of a reply as the cache holds it, or null when it is not cached. */
export function readParentMessage(cache: ApolloCache, parentId: string | null | undefined) {
  if (!parentId) return null;
  try {
    const key = cache.identify({ __typename: "Message", id: parentId });
    const parent = key ? cache.readFragment<Loose>({ fragment: REPLY_PARENT, id: key }) : null;
    if (!parent) return null;
    const author = (parent.author ?? {}) as Loose;
    return {
      __typename: "Message",
      id: parentId,
      body: parent.body ?? "",
      author: {
        __typename: "User",
        firstname: author.firstname ?? "",
        lastname: author.lastname ?? "",
      },
    };
  } catch {
    return null;
  }
}

function scopeShape(typename: "Project" | "Task", value: unknown) {
  const id = idOf(value);
  if (!id) return null;
  if (typeof value === "object" && value && "name" in value) {
    const record = value as Loose;
    return {
      __typename: typename,
      id,
      logo: record.logo ?? null,
      name: record.name ?? "",
      color: record.color ?? "",
    };
  }
  return { __typename: typename, id, logo: typename === "Task" ? null : "", name: "", color: "" };
}

/**
 * A new message. `variables.file` is the cached file record, `variables.project`/`task` the
 * cached scope record or its id, `parent` the parent read with `readParentMessage`.
 */
export function setMessage(
  variables: Loose,
  currentUser: Loose | null,
  parent: Loose | null = null,
) {
  const file = variables.file as Loose | null | undefined;
  return {
    setMessage: {
      __typename: "Message",
      id: idOf(variables.id) ?? tempId(),
      body: variables.body ?? "",
      type: variables.type ?? "text",
      author: userBrief(currentUser),
      file:
        file && idOf(file)
          ? {
              __typename: "File",
              id: idOf(file),
              name: file.name ?? "",
              base64: file.base64 ?? null,
              duration: file.duration ?? null,
              createdAt: file.createdAt ?? nowIso(),
              location: file.location ?? "",
              size: file.size ?? 0,
              type: file.type ?? "",
            }
          : null,
      createdAt: nowIso(),
      privat: refTo("Privat", variables.privat),
      project: scopeShape("Project", variables.project),
      task: scopeShape("Task", variables.task),
      meetingroom: refTo("Meetingroom", variables.meetingroom),
      entities: Array.isArray(variables.entities)
        ? variables.entities.map((entity) => ({
            __typename: "Entity",
            ...(entity as Loose),
            id: randomUuid(),
          }))
        : [],
      reactions: [],
      parent,
      parentId: variables.parentId ?? null,
      replies: [],
    },
  };
}

export function setReaction(variables: Loose, user: Loose | null) {
  return {
    setReaction: {
      __typename: "Reaction",
      id: tempId(),
      emoji: variables.emoji ?? "",
      createdAt: nowIso(),
      user: {
        __typename: "User",
        id: idOf(user) ?? "",
        firstname: user?.firstname ?? "",
        lastname: user?.lastname ?? "",
        profileImg: user?.profileImg ?? "",
      },
      message: { __typename: "Message", id: idOf(variables.messageId) ?? "" },
    },
  };
}

export function delReaction(variables: Loose) {
  return {
    delReaction: {
      __typename: "Reaction",
      id: idOf(variables.id),
      message: { __typename: "Message", id: "" },
    },
  };
}
