// The browser half of bench/board.bench.mjs: the task board's own components over a real Apollo
// cache (the client's cache settings) holding one project's 2,000 tasks in six state columns.
// It mounts the board, then drops cards through the board's drop handler, and reports what it
// measured. The Node half bundles this page twice: as the client builds it, and with the
// board's column paging and rebuild scheduling swapped for the plain versions (the baseline).
import "../src/tindral/styles/index.css";
import "../src/components/Dashboard/Dashboard.css";

import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { ApolloProvider } from "@apollo/client/react";
import type { DropResult } from "@hello-pangea/dnd";
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes } from "react-router";
import { Observable } from "rxjs";
import { ThemeProvider } from "~/tindral";

import TaskBoard from "../src/components/Dashboard/Mainscreen/Tasks/TaskBoard";
import { resolveEditInputs } from "../src/hooks/tasks/use-task-update";
import { GET_PROJECTS } from "../src/js/queries/projects";
import { GET_STATES_PROJECT } from "../src/js/queries/states";
import { GET_TASKS } from "../src/js/queries/tasks";
import type { Task } from "../src/js/types";
import { findTaskInCache } from "../src/utils/cache-utils";
import { i18n } from "../src/utils/i18n";
import { ediTask } from "../src/utils/optimistic";
import { cacheOptions } from "../src/utils/startup/apollo/cache-options";
import { boardDropHandler } from "./board-seams/drag-area";

const TASKS = 2000;
const MEMBERS = 12;
const CREATED_AT = "2026-01-05T09:00:00.000Z";
const STATE_NAMES = ["Backlog", "To do", "In progress", "Review", "Testing", "Shipped"];
/** A column shows this many cards before paging in the client build; drops stay among them. */
const DROP_RANGE = 15;

const hexId = (kind: number, n: number) => kind.toString(16) + n.toString(16).padStart(23, "0");
const PROJECT_ID = hexId(1, 1);
const stateId = (n: number) => hexId(4, n);
const taskId = (n: number) => hexId(2, n);

function member(n: number) {
  return {
    __typename: "User" as const,
    id: hexId(3, n),
    firstname: `Member${n}`,
    lastname: "Example",
    profileImg: null,
  };
}

function stateRecord(n: number) {
  return {
    __typename: "StateProject" as const,
    id: stateId(n),
    position: n + 1,
    icon: (n % 12) + 1,
    value: STATE_NAMES[n],
  };
}

/** A task as the service sends it with the client's task selection; a day's deadline in three. */
function taskRecord(n: number) {
  const state = stateRecord(n % STATE_NAMES.length);
  const users = n % 5 === 0 ? [] : [member(n % MEMBERS), member((n + 3) % MEMBERS)];
  return {
    __typename: "Task",
    id: taskId(n),
    idCode: String(n + 1),
    name: `Task ${n + 1}: check the board with many cards`,
    letter: "Ta",
    hasYjsState: false,
    route: null,
    color: "#4f46e5",
    positionSection: n,
    positionDuedate: n,
    positionAsignee: n,
    userPosition: n,
    updated: null,
    unread: 0,
    updatedAt: CREATED_AT,
    cover: null,
    description: null,
    lastMessage: null,
    length: null,
    deadline: n % 3 === 0 ? new Date(Date.UTC(2026, 11, 1 + (n % 60))).toISOString() : null,
    parentTask: null,
    sprint: null,
    tags: [],
    priority: null,
    state: "todo",
    stateProject: {
      __typename: "StateProject",
      id: state.id,
      icon: state.icon,
      value: state.value,
    },
    files: [],
    users,
    followers: [member((n + 1) % MEMBERS)],
    project: { __typename: "Project", id: PROJECT_ID, name: "Quorvia board" },
    completedAt: null,
    recurrentFrequency: null,
    recurrentAmount: null,
    createdAt: CREATED_AT,
    githubLinks: [],
    trackingTimes: [],
    totalTrackedTime: 0,
  } as unknown as Task;
}

function projectRecord() {
  return {
    __typename: "Project" as const,
    id: PROJECT_ID,
    name: "Quorvia board",
    isPersonal: false,
    logo: null,
    color: "#4f46e5",
    position: 1,
    updated: null,
    unread: 0,
    lastMessage: null,
    createdAt: CREATED_AT,
    users: Array.from({ length: MEMBERS }, (_, n) => ({
      ...member(n),
      email: `member${n}@example.test`,
      isAuth: true,
    })),
  };
}

/** EdiTask answers delivered so far: a drop has settled only once its answer is in. */
let answeredEdits = 0;

/**
 * Answers each EdiTask as the service would, with the edited task, on a later task as a reply
 * from a near service arrives; any other operation fails the run, since the cache holds all the
 * board reads.
 */
function localServiceLink(cache: InMemoryCache) {
  return new ApolloLink(
    (operation) =>
      new Observable((observer) => {
        if (operation.operationName !== "EdiTask") {
          const error = new Error(`the bench has no answer for ${operation.operationName}`);
          console.error(error.message);
          observer.error(error);
          return;
        }
        const variables = operation.variables as Record<string, unknown> & { id: string };
        const cached = findTaskInCache(cache, variables.id);
        const data = ediTask(resolveEditInputs(cache, variables, cached), cached);
        const timer = setTimeout(() => {
          answeredEdits += 1;
          observer.next({ data });
          observer.complete();
        }, 0);
        return () => clearTimeout(timer);
      }),
  );
}

function buildClient() {
  const cache = new InMemoryCache(cacheOptions);
  cache.writeQuery({ query: GET_PROJECTS, data: { getProjects: [projectRecord()] } });
  cache.writeQuery({
    query: GET_STATES_PROJECT,
    variables: { project: PROJECT_ID },
    data: { getStatesProject: STATE_NAMES.map((_, n) => stateRecord(n)) },
  });
  cache.writeQuery({
    query: GET_TASKS,
    variables: { project: PROJECT_ID },
    data: { getTasks: Array.from({ length: TASKS }, (_, n) => taskRecord(n)) },
  });
  return new ApolloClient({ cache, link: localServiceLink(cache) });
}

// ---- timing ----

interface CommitLog {
  times: number[];
}

/** Commit times, from the hook React calls after each commit (the one developer tools use). */
function commitLog(): CommitLog {
  const log = (window as unknown as { __boardBenchCommits?: CommitLog }).__boardBenchCommits;
  if (!log) throw new Error("the page did not install the commit hook before React loaded");
  return log;
}

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
const percentile = (sorted: number[], p: number) =>
  sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

/** Resolves once React has committed nothing for `quietMs` and `ready()` holds. */
async function settle(quietMs: number, ready: () => boolean = () => true, limitMs = 20000) {
  const { times } = commitLog();
  const started = performance.now();
  for (;;) {
    const last = times.length > 0 ? times[times.length - 1] : started;
    const now = performance.now();
    if (ready() && now - Math.max(last, started) >= quietMs) return;
    if (now - started > limitMs) throw new Error("the board did not settle in time");
    await pause(10);
  }
}

function watchLongTasks() {
  const entries: PerformanceEntry[] = [];
  const observer = new PerformanceObserver((list) => entries.push(...list.getEntries()));
  observer.observe({ type: "longtask" });
  return {
    /** The long tasks that started at or after `from`. */
    since(from: number) {
      entries.push(...observer.takeRecords());
      return entries.filter((entry) => entry.startTime >= from).map((entry) => entry.duration);
    },
    stop: () => observer.disconnect(),
  };
}

/** Resolves when the first card shows in the first column, with the time it showed. */
function firstColumnCards(container: HTMLElement, limitMs = 30000): Promise<number> {
  return new Promise((resolve, reject) => {
    const observer = new MutationObserver(() => {
      if (container.querySelector(".board-column")?.querySelector(".task-card")) {
        observer.disconnect();
        clearTimeout(timer);
        resolve(performance.now());
      }
    });
    const timer = setTimeout(() => {
      observer.disconnect();
      const shown = (container.textContent ?? "").slice(0, 300);
      reject(new Error(`no card showed in the first column; the page shows: ${shown}`));
    }, limitMs);
    observer.observe(container, { childList: true, subtree: true });
  });
}

// ---- the drops ----

/** A small seeded generator, so both boards get the same drops. */
function random(seed: number) {
  let state = seed;
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** One card move as the drag kit reports it, chosen among the cards the board shows. */
function nextDrop(container: HTMLElement, next: () => number, turn: number): DropResult {
  const columns = [...container.querySelectorAll<HTMLElement>(".board-column")];
  const from = turn % columns.length;
  const to = (from + 1 + Math.floor(next() * (columns.length - 1))) % columns.length;
  const cards = [...columns[from].querySelectorAll<HTMLElement>(".task-card")];
  const targetCards = columns[to].querySelectorAll(".task-card").length;
  const index = Math.floor(next() * Math.min(DROP_RANGE, cards.length));
  return {
    draggableId: cards[index].dataset.taskId ?? "",
    type: "task",
    source: { droppableId: columns[from].dataset.columnId ?? "", index },
    destination: {
      droppableId: columns[to].dataset.columnId ?? "",
      index: Math.floor(next() * Math.min(DROP_RANGE, targetCards + 1)),
    },
    reason: "DROP",
    mode: "FLUID",
    combine: null,
  };
}

export interface BoardFigures {
  tasks: number;
  columns: number;
  cardsShown: number;
  fillMs: number;
  /** One read of the task list from a cache that has not been read yet. */
  firstReadMs: number;
  firstBuild: {
    firstCardsMs: number;
    settledMs: number;
    longestTaskMs: number;
    tasksOver50: number;
  };
  drops: {
    count: number;
    /** The drop handler's own call: the decision, the optimistic cache write and its broadcast. */
    handlerMedianMs: number;
    shownMedianMs: number;
    shownP95Ms: number;
    shownLongestMs: number;
    settledMedianMs: number;
    settledP95Ms: number;
    settledLongestMs: number;
    longTasks: number;
    longestTaskMs: number;
  };
  /** Every task's column and position after the drops, to check both boards agree. */
  fingerprint: string;
}

function fingerprint(client: ApolloClient): string {
  const data = client.cache.readQuery({ query: GET_TASKS, variables: { project: PROJECT_ID } });
  return (data?.getTasks ?? [])
    .map((task) => `${task.id}:${task.stateProject?.id}:${task.positionSection}`)
    .sort()
    .join(",");
}

async function runBoard(dropCount: number): Promise<BoardFigures> {
  const fillStarted = performance.now();
  const client = buildClient();
  const fillMs = performance.now() - fillStarted;
  // What the board's first read of its task list costs on its own, on a second cache filled the
  // same way, so the board's own cache stays unread until the board mounts.
  const readCache = buildClient().cache;
  const readStarted = performance.now();
  readCache.readQuery({ query: GET_TASKS, variables: { project: PROJECT_ID } });
  const firstReadMs = performance.now() - readStarted;
  await pause(50);

  const container = document.getElementById("root");
  if (!container) throw new Error("the page has no root element");
  const longTasks = watchLongTasks();
  const cardsShown = firstColumnCards(container);

  // First build: from the mount until the board has stopped committing.
  const mounted = performance.now();
  createRoot(container).render(
    <ApolloProvider client={client}>
      <I18nextProvider i18n={i18n}>
        <MemoryRouter initialEntries={[`/${PROJECT_ID}/tasks`]}>
          <ThemeProvider>
            <Routes>
              <Route
                path="/:project/:category?"
                element={
                  <div className="dashboard">
                    <div className="dashboard__column">
                      <main className="dashboard__main">
                        <TaskBoard />
                      </main>
                    </div>
                  </div>
                }
              />
            </Routes>
          </ThemeProvider>
        </MemoryRouter>
      </I18nextProvider>
    </ApolloProvider>,
  );
  const firstCardsAt = await cardsShown;
  await settle(500);
  const { times } = commitLog();
  const firstBuildEnd = times[times.length - 1];
  const firstBuildTasks = longTasks.since(mounted);
  const columnCount = container.querySelectorAll(".board-column").length;
  if (columnCount !== STATE_NAMES.length) {
    throw new Error(`the board shows ${columnCount} columns, not ${STATE_NAMES.length}`);
  }
  const cardCount = container.querySelectorAll(".task-card").length;

  // The drops, one at a time: each from the call until its last commit, after the answer.
  const next = random(7);
  const handler: number[] = [];
  const shown: number[] = [];
  const settled: number[] = [];
  const dropsStarted = performance.now();
  for (let turn = 0; turn < dropCount; turn += 1) {
    const report = nextDrop(container, next, turn);
    const answersBefore = answeredEdits;
    const commitsBefore = times.length;
    const started = performance.now();
    boardDropHandler()(report);
    handler.push(performance.now() - started);
    await settle(150, () => answeredEdits > answersBefore);
    if (times.length === commitsBefore) throw new Error(`drop ${turn + 1} committed nothing`);
    shown.push(times[commitsBefore] - started);
    settled.push(times[times.length - 1] - started);
    const moved = findTaskInCache(client, report.draggableId);
    if (moved?.stateProject?.id !== report.destination?.droppableId) {
      throw new Error(`drop ${turn + 1} did not move its card to the new column`);
    }
  }
  const dropTasks = longTasks.since(dropsStarted);
  longTasks.stop();

  const sortedHandler = handler.slice().sort((a, b) => a - b);
  const sortedShown = shown.slice().sort((a, b) => a - b);
  const sortedSettled = settled.slice().sort((a, b) => a - b);
  return {
    tasks: TASKS,
    columns: columnCount,
    cardsShown: cardCount,
    fillMs,
    firstReadMs,
    firstBuild: {
      firstCardsMs: firstCardsAt - mounted,
      settledMs: firstBuildEnd - mounted,
      longestTaskMs: Math.max(0, ...firstBuildTasks),
      tasksOver50: firstBuildTasks.length,
    },
    drops: {
      count: dropCount,
      handlerMedianMs: percentile(sortedHandler, 0.5),
      shownMedianMs: percentile(sortedShown, 0.5),
      shownP95Ms: percentile(sortedShown, 0.95),
      shownLongestMs: sortedShown[sortedShown.length - 1],
      settledMedianMs: percentile(sortedSettled, 0.5),
      settledP95Ms: percentile(sortedSettled, 0.95),
      settledLongestMs: sortedSettled[sortedSettled.length - 1],
      longTasks: dropTasks.length,
      longestTaskMs: Math.max(0, ...dropTasks),
    },
    fingerprint: fingerprint(client),
  };
}

declare global {
  interface Window {
    runBoard: typeof runBoard;
  }
}
window.runBoard = runBoard;
