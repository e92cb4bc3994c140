// The browser half of bench/data-layer.bench.mjs: builds a page-sized Apollo cache of tasks and
// folds live task events into it, either with the client's own rule or with the naive
// read-the-list, write-the-list fold. The Node half bundles this file and reads the figures.
import { InMemoryCache } from "@apollo/client";

import { TASK_DATA } from "../src/js/queries/fragments";
import { GET_TASKS } from "../src/js/queries/tasks";
import type { Task } from "../src/js/types";
import { updateTaskCache } from "../src/utils/cache-utils/update-utils";
import { cacheOptions } from "../src/utils/startup/apollo/cache-options";

export type FoldName = "rule" | "naive";

export interface FoldFigures {
  tasks: number;
  variants: number;
  setupMs: number;
  events: number;
  medianMs: number;
  p95Ms: number;
  burstEvents: number;
  burstMs: number;
  medianSliceMs: number;
  p99SliceMs: number;
  longestSliceMs: number;
  longTasks: number;
  longestLongTaskMs: number;
  /** Task ids of every variant after all events, so both folds can be checked for agreement. */
  fingerprint: string;
}

const PROJECTS = 50;
const TASKS_PER_PROJECT = 200;
const MEMBERS = 20;
const CREATED_AT = "2026-01-05T09:00:00.000Z";

type TaskRecord = Task & { __typename: "Task"; project: { __typename: "Project"; id: string } };

const hexId = (kind: number, n: number) => kind.toString(16) + n.toString(16).padStart(23, "0");
const projectId = (p: number) => hexId(1, p);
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

/** A task as the service sends it with the client's task selection. */
function taskRecord(n: number, project: number, name = `Task ${n}`): TaskRecord {
  return {
    __typename: "Task",
    id: taskId(n),
    idCode: `QV-${n}`,
    name,
    letter: "Q",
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
    deadline: null,
    parentTask: null,
    sprint: null,
    tags: [],
    priority: null,
    state: "todo",
    stateProject: {
      __typename: "StateProject",
      id: hexId(4, project * 4 + (n % 4)),
      icon: 1,
      value: "To do",
    },
    files: [],
    users: [member(n % MEMBERS)],
    followers: [member((n + 1) % MEMBERS)],
    project: { __typename: "Project", id: projectId(project), name: `Project ${project}` },
    completedAt: null,
    recurrentFrequency: null,
    recurrentAmount: null,
    createdAt: CREATED_AT,
    githubLinks: [],
    trackingTimes: [],
    totalTrackedTime: 0,
  } as TaskRecord;
}

/** The cache with every project's list, and the open board watching its list as a view does. */
function buildCache(): InMemoryCache {
  const cache = new InMemoryCache(cacheOptions);
  for (let p = 0; p < PROJECTS; p += 1) {
    const tasks = [];
    for (let i = 0; i < TASKS_PER_PROJECT; i += 1) {
      tasks.push(taskRecord(p * TASKS_PER_PROJECT + i, p));
    }
    cache.writeQuery({
      query: GET_TASKS,
      variables: { project: projectId(p) },
      data: { getTasks: tasks },
    });
  }
  cache.watch({
    query: GET_TASKS,
    variables: { project: projectId(0) },
    optimistic: true,
    callback: () => {},
  });
  return cache;
}

/** A small seeded generator, so both folds see the same events. */
function random(seed: number) {
  let state = seed;
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/**
 * Live task events: mostly edits in place, some new tasks, some moves to another project.
 * `where` follows each task's project so moves and later edits stay consistent.
 */
function makeEvents(count: number, seed: number, where: Map<number, number>): TaskRecord[] {
  const next = random(seed);
  const events: TaskRecord[] = [];
  for (let e = 0; e < count; e += 1) {
    const roll = next();
    const known = [...where.keys()];
    if (roll < 0.2) {
      const n = PROJECTS * TASKS_PER_PROJECT + where.size;
      const project = Math.floor(next() * PROJECTS);
      where.set(n, project);
      events.push(taskRecord(n, project, `New task ${n}`));
    } else {
      const n = known[Math.floor(next() * known.length)];
      const project = roll < 0.3 ? Math.floor(next() * PROJECTS) : where.get(n)!;
      where.set(n, project);
      events.push(taskRecord(n, project, `Task ${n} edit ${e}`));
    }
  }
  return events;
}

/** The obvious fold: every variant read whole, changed, and written back whole. */
function naiveFold(cache: InMemoryCache, task: TaskRecord) {
  for (let p = 0; p < PROJECTS; p += 1) {
    const variables = { project: projectId(p) };
    const data = cache.readQuery<{ getTasks: TaskRecord[] }>({ query: GET_TASKS, variables });
    if (!data) continue;
    const list = data.getTasks.filter((entry) => entry.id !== task.id);
    const index = data.getTasks.findIndex((entry) => entry.id === task.id);
    if (task.project.id === variables.project) {
      list.splice(index === -1 ? 0 : index, 0, task);
    }
    cache.writeQuery({ query: GET_TASKS, variables, data: { getTasks: list } });
  }
}

function fold(name: FoldName, cache: InMemoryCache, task: TaskRecord) {
  if (name === "rule") updateTaskCache(cache, task);
  else naiveFold(cache, task);
}

function arrive(cache: InMemoryCache, task: TaskRecord) {
  // The entity write that Apollo makes when a subscription result arrives, before the handler.
  cache.writeFragment({ fragment: TASK_DATA, fragmentName: "TaskData", data: task });
}

const percentile = (sorted: number[], p: number) =>
  sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

/** Each event in its own task, as socket messages arrive; resolves with each handler's time. */
function foldAsTasks(name: FoldName, cache: InMemoryCache, events: TaskRecord[]) {
  return new Promise<number[]>((resolve) => {
    const slices: number[] = [];
    const channel = new MessageChannel();
    let index = 0;
    channel.port1.onmessage = () => {
      const started = performance.now();
      arrive(cache, events[index]);
      fold(name, cache, events[index]);
      slices.push(performance.now() - started);
      index += 1;
      if (index < events.length) channel.port2.postMessage(null);
      else {
        channel.port1.close();
        resolve(slices);
      }
    };
    channel.port2.postMessage(null);
  });
}

function fingerprint(cache: InMemoryCache): string {
  const lists: string[] = [];
  for (let p = 0; p < PROJECTS; p += 1) {
    const data = cache.readQuery<{ getTasks: { id: string }[] }>({
      query: GET_TASKS,
      variables: { project: projectId(p) },
    });
    lists.push((data?.getTasks ?? []).map((task) => task.id).join(","));
  }
  return lists.join("|");
}

export interface FoldCounts {
  warmUp: number;
  events: number;
  burst: number;
}

async function runFold(name: FoldName, counts: FoldCounts): Promise<FoldFigures> {
  const setupStarted = performance.now();
  const cache = buildCache();
  const setupMs = performance.now() - setupStarted;
  const where = new Map<number, number>();
  for (let n = 0; n < PROJECTS * TASKS_PER_PROJECT; n += 1) {
    where.set(n, Math.floor(n / TASKS_PER_PROJECT));
  }

  // Warm-up, then one event at a time: the entity write is outside the timed fold.
  const warmUp = makeEvents(counts.warmUp, 1, where);
  for (const task of warmUp) {
    arrive(cache, task);
    fold(name, cache, task);
  }
  const single = makeEvents(counts.events, 2, where);
  const times: number[] = [];
  for (const task of single) {
    arrive(cache, task);
    const started = performance.now();
    fold(name, cache, task);
    times.push(performance.now() - started);
  }
  times.sort((a, b) => a - b);

  // A burst, one event per task as the socket delivers them. The set-up above is one long task
  // of its own: let it end first, and count only long tasks that start with the burst.
  const burst = makeEvents(counts.burst, 3, where);
  await new Promise((resolve) => setTimeout(resolve, 0));
  const longTasks: PerformanceEntry[] = [];
  const observer = new PerformanceObserver((list) => longTasks.push(...list.getEntries()));
  observer.observe({ type: "longtask" });
  const burstStarted = performance.now();
  const slices = await foldAsTasks(name, cache, burst);
  const burstMs = performance.now() - burstStarted;
  await new Promise((resolve) => setTimeout(resolve, 200));
  longTasks.push(...observer.takeRecords());
  observer.disconnect();
  const burstLongTasks = longTasks.filter((entry) => entry.startTime >= burstStarted);
  const sortedSlices = slices.slice().sort((a, b) => a - b);

  return {
    tasks: PROJECTS * TASKS_PER_PROJECT,
    variants: PROJECTS,
    setupMs,
    events: counts.events,
    medianMs: percentile(times, 0.5),
    p95Ms: percentile(times, 0.95),
    burstEvents: counts.burst,
    burstMs,
    medianSliceMs: percentile(sortedSlices, 0.5),
    p99SliceMs: percentile(sortedSlices, 0.99),
    longestSliceMs: Math.max(...slices),
    longTasks: burstLongTasks.length,
    longestLongTaskMs: Math.max(0, ...burstLongTasks.map((entry) => entry.duration)),
    fingerprint: fingerprint(cache),
  };
}

declare global {
  interface Window {
    runFold: typeof runFold;
  }
}
window.runFold = runFold;
