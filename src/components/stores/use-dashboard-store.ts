import { create } from "zustand";

import type { ChatValues } from "../../js/types";

export type ModalName =
  | "project"
  | "privat"
  | "inviteTeam"
  | "inviteUser"
  | "task"
  | "phone"
  | "figma"
  | "event"
  | "newStory"
  | "syncCalendar"
  | "welcomeuser"
  | "search";

export type Gallery = { fileId?: string; category?: ChatValues };
export type Modal = { type: ModalName | string; file?: unknown };

interface DashboardState {
  chatId?: string;
  gallery?: Gallery;
  modal?: Modal;
  isSidebarActive: boolean;
  step: number;
  slidebar?: "calendar";
  setChat: (chatId?: string) => void;
  setGallery: (fileId?: string, category?: ChatValues) => void;
  setModal: (type?: ModalName | string, file?: unknown) => void;
  setIsSidebarActive: (active: boolean) => void;
  setStep: (step: number) => void;
  setSlidebar: (slidebar?: "calendar") => void;
}

export const useDashboardStore = create<DashboardState>()((set) => ({
  chatId: undefined,
  gallery: undefined,
  modal: undefined,
  isSidebarActive: true,
  step: 0,
  slidebar: undefined,
  setChat: (chatId) => set({ chatId }),
  setGallery: (fileId, category) => set({ gallery: { fileId, category } }),
  setModal: (type, file) => set({ modal: type ? { type, file } : undefined }),
  setIsSidebarActive: (isSidebarActive) => set({ isSidebarActive }),
  setStep: (step) => set({ step }),
  setSlidebar: (slidebar) => set({ slidebar }),
}));
