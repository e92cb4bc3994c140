// Conversation rules: private chats, messages with their unread counters, reactions, last-viewed
// marks and assistant messages.
import type { StoreObject } from "@apollo/client";

import type { Message, MessageAi, Privat, Reaction } from "../../../js/types";
import {
  type CacheLike,
  type ListEntry,
  type ModifierTools,
  idOf,
  indexOfId,
  modifyListVariants,
  referenceTo,
  toCache,
} from "../cache-core";
import { type AnyRecord, type Loose, upsertIntoLists } from "./shared";

export function updatePrivatCache(target: CacheLike, privat: Loose<Privat>): void {
  try {
    if (!privat?.id) {
      console.warn("[updatePrivatCache] Missing required id field:", privat);
      return;
    }
    const cache = toCache(target);
    upsertIntoLists(cache, "getPrivats", "Privat", privat as AnyRecord);
  } catch (error) {
    console.error("Error updating privat cache:", error);
  }
}

export type MessageScopeKey = "privat" | "task" | "project" | "meetingroom";
export type MessageScope = { key: MessageScopeKey; id: string };
const SCOPE_KEYS: MessageScopeKey[] = ["privat", "task", "project", "meetingroom"];
const SCOPE_TYPENAMES: Record<MessageScopeKey, string> = {
  privat: "Privat",
  task: "Task",
  project: "Project",
  meetingroom: "Meetingroom",
};

function messageScope(message: Loose<Message>): MessageScope | null {
  for (const key of SCOPE_KEYS) {
    const id = idOf(message[key]);
    if (id) return { key, id };
  }
  return null;
}

/** The message as a store object whose related records are references. */
function messageStoreObject(message: Loose<Message>, toReference: ModifierTools["toReference"]) {
  const object: AnyRecord = { ...message, __typename: "Message" };
  const refs: [string, string][] = [
    ["author", "User"],
    ["privat", "Privat"],
    ["project", "Project"],
    ["task", "Task"],
    ["meetingroom", "Meetingroom"],
    ["file", "File"],
  ];
  for (const [key, typename] of refs) {
    const id = idOf(message[key as keyof Message]);
    if (id) object[key] = referenceTo(toReference, typename, id);
  }
  return object as StoreObject;
}

export function updateMessageCache(
  target: CacheLike,
  message: Loose<Message>,
  scope?: MessageScope | null,
  currentUserId?: string | null,
): void {
  try {
    const cache = toCache(target);
    const resolved = scope ?? messageScope(message);
    if (!resolved) return;
    const id = message.id ? String(message.id) : null;
    if (id) {
      modifyListVariants(cache, "getMessages", (list, args, tools) => {
        if (!args || args[resolved.key] !== resolved.id) return list;
        if (indexOfId(list, id, tools.readField) !== -1) return list;
        const existing = tools.toReference({ __typename: "Message", id });
        // Write the whole message only when the store does not have it yet, so an optimistic
        // or earlier copy is never overwritten with a thinner one.
        const ref =
          existing && tools.readField("id", existing)
            ? existing
            : tools.toReference(messageStoreObject(message, tools.toReference), true);
        return ref ? [ref, ...list] : list;
      });
    }
    if (message.createdAt && message.type !== "Activity" && message.type !== "videoactivity") {
      const authorId = idOf(message.author);
      const fromOther = !!currentUserId && authorId !== String(currentUserId);
      const key = cache.identify({ __typename: SCOPE_TYPENAMES[resolved.key], id: resolved.id });
      if (key) {
        cache.modify({
          id: key,
          fields: {
            lastMessage: () => message.createdAt,
            unread: (value: unknown) => (fromOther ? (Number(value) || 0) + 1 : value),
          },
        });
      }
    }
  } catch (error) {
    console.error("Error updating message cache:", error);
  }
}

export function updateLastViewedCache(
  target: CacheLike,
  ids: {
    privat?: string | null;
    task?: string | null;
    project?: string | null;
    meetingroom?: string | null;
  },
): void {
  try {
    const cache = toCache(target);
    const key = SCOPE_KEYS.find((k) => ids[k]);
    if (!key) return;
    const entity = cache.identify({ __typename: SCOPE_TYPENAMES[key], id: String(ids[key]) });
    if (!entity) return;
    const now = new Date().toISOString();
    cache.modify({ id: entity, fields: { updated: () => now, unread: () => 0 } });
  } catch (error) {
    console.error("Error updating last viewed cache:", error);
  }
}

/** A reaction names its message as a record or, from some callers, by id alone. */
type ReactionInput = Loose<Omit<Reaction, "message">> & { message?: Reaction["message"] | string };

export function updateReactionCache(target: CacheLike, reaction: ReactionInput): void {
  try {
    if (!reaction?.message) {
      console.warn("updateReactionCache: Invalid reaction data - missing message");
      return;
    }
    const messageId = idOf(reaction.message);
    if (!messageId) {
      console.warn("updateReactionCache: Invalid reaction data - no message ID");
      return;
    }
    if (!reaction.id) return;
    const cache = toCache(target);
    const id = String(reaction.id);
    const key = cache.identify({ __typename: "Message", id: messageId });
    if (!key) return;
    cache.modify({
      id: key,
      fields: {
        reactions: (value: unknown, { readField, toReference }) => {
          if (!Array.isArray(value)) return value;
          const list = value as ListEntry[];
          if (indexOfId(list, id, readField as ModifierTools["readField"]) !== -1) return value;
          const ref = referenceTo(toReference, "Reaction", id);
          return ref ? [...list, ref] : value;
        },
      },
    });
  } catch (error) {
    console.error("Error updating reaction cache:", error);
  }
}

export function updateMessageAICache(
  target: CacheLike,
  message: Loose<MessageAi>,
  conversationId: string,
): void {
  try {
    const cache = toCache(target);
    if (message?.id) {
      const id = String(message.id);
      modifyListVariants(cache, "getAiMessages", (list, args, tools) => {
        if (args?.aiconversation !== conversationId) return list;
        if (indexOfId(list, id, tools.readField) !== -1) return list;
        const ref = tools.toReference(
          { ...message, __typename: "MessageAi", id } as StoreObject,
          true,
        );
        return ref ? [ref, ...list] : list;
      });
    }
    if (message?.createdAt) {
      let listed = false;
      modifyListVariants(cache, "getAiConversations", (list, _args, { readField }) => {
        if (indexOfId(list, conversationId, readField) !== -1) listed = true;
        return list;
      });
      const key = cache.identify({ __typename: "ConversationAi", id: conversationId });
      if (listed && key) {
        cache.modify({ id: key, fields: { lastMessage: () => message.createdAt } });
      }
    }
  } catch (error) {
    console.error("[SET_AI_MESSAGE] Error updating cache:", error);
  }
}
