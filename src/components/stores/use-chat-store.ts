import { create } from "zustand";

import type { Message, MessageWithPartialFile } from "../../js/types";

interface ChatState {
  previewMessages: MessageWithPartialFile[];
  draftMessage?: Message;
  loadingStatus?: string;
  activeThread?: Message;
  setPreviewMessages: (
    next:
      MessageWithPartialFile[] | ((current: MessageWithPartialFile[]) => MessageWithPartialFile[]),
  ) => void;
  setDraftMessage: (message?: Message) => void;
  setLoadingStatus: (status?: string) => void;
  setActiveThread: (message?: Message) => void;
}

export const useChatStore = create<ChatState>()((set) => ({
  previewMessages: [],
  draftMessage: undefined,
  loadingStatus: undefined,
  activeThread: undefined,
  setPreviewMessages: (next) =>
    set((state) => ({
      previewMessages: typeof next === "function" ? next(state.previewMessages) : next,
    })),
  setDraftMessage: (draftMessage) => set({ draftMessage }),
  setLoadingStatus: (loadingStatus) => set({ loadingStatus }),
  setActiveThread: (activeThread) => set({ activeThread }),
}));
