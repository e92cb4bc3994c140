import { create } from "zustand";
import { createJSONStorage, persist } from "zustand/middleware";

export type TimedTask = { id: string; name: string; color?: string | null };

interface TimerData {
  activeTask: TimedTask | null;
  startTime: number | null;
  elapsedTime: number;
  isRunning: boolean;
}

interface TimerState extends TimerData {
  startTimer: (task: TimedTask) => void;
  pauseTimer: () => void;
  resumeTimer: () => void;
  stopTimer: () => void;
  resetTimer: () => void;
}

const idle: TimerData = { activeTask: null, startTime: null, elapsedTime: 0, isRunning: false };

export const TIMER_STORAGE_KEY = "timer-storage";

/** Milliseconds shown: earlier periods plus the running one. */
export function timerElapsed(state: TimerData, now = Date.now()): number {
  return state.elapsedTime + (state.isRunning && state.startTime ? now - state.startTime : 0);
}

export const useTimerStore = create<TimerState>()(
  persist(
    (set, get) => ({
      ...idle,
      startTimer: (task) => {
        const { activeTask, isRunning } = get();
        if (isRunning && activeTask?.id === task.id) return;
        set({
          activeTask: { id: task.id, name: task.name, color: task.color },
          startTime: Date.now(),
          elapsedTime: 0,
          isRunning: true,
        });
      },
      pauseTimer: () => {
        const { isRunning, startTime, elapsedTime } = get();
        if (!isRunning) return;
        set({
          elapsedTime: elapsedTime + (startTime ? Date.now() - startTime : 0),
          startTime: null,
          isRunning: false,
        });
      },
      resumeTimer: () => {
        // A running timer keeps its start; restarting it would drop the time since then.
        const { isRunning, activeTask } = get();
        if (isRunning || !activeTask) return;
        set({ startTime: Date.now(), isRunning: true });
      },
      stopTimer: () => set(idle),
      resetTimer: () => set(idle),
    }),
    {
      name: TIMER_STORAGE_KEY,
      version: 0,
      storage: createJSONStorage(() => localStorage),
      partialize: ({ activeTask, startTime, elapsedTime, isRunning }) => ({
        activeTask,
        startTime,
        elapsedTime,
        isRunning,
      }),
    },
  ),
);
