import { InMemoryCache, isReference, type Reference, type StoreObject } from "@apollo/client";
import { describe, expect, it } from "vitest";

import { type ListEntry, locateEntity } from "./cache-core";

const ref = (key: string): Reference => ({ __ref: key });

/** A cache holding a few tasks, one other record whose id is "t1", and a field reader. */
function setUp() {
  const cache = new InMemoryCache();
  cache.restore({
    "Task:t1": { __typename: "Task", id: "t1" },
    "Task:t2": { __typename: "Task", id: "t2" },
    "Project:t1": { __typename: "Project", id: "t1" },
  });
  // Reads as a modifier's readField does: through a reference, or from the record itself.
  const readField = <V>(fieldName: string, from?: StoreObject | Reference): V | undefined => {
    const record = isReference(from) ? cache.extract()[from.__ref] : from;
    return record?.[fieldName] as V | undefined;
  };
  return { cache, readField };
}

describe("locateEntity", () => {
  // Each case: the list, the position found, and which entries are the task.
  it.each<[string, ListEntry[], number, boolean[]]>([
    ["a reference", [ref("Task:t2"), ref("Task:t1")], 1, [false, true]],
    ["the first of two", [ref("Task:t1"), ref("Task:t2"), ref("Task:t1")], 0, [true, false, true]],
    ["absent", [ref("Task:t2")], -1, [false]],
    ["an empty list", [], -1, []],
    [
      "a plain record before the reference",
      [ref("Task:t2"), { id: "t1" }, ref("Task:t1")],
      1,
      [false, true, true],
    ],
    ["a reference before a plain record", [ref("Task:t1"), { id: "t1" }], 0, [true, true]],
    // Entries of another type are read by id, as the rules always did.
    ["another type with the same id", [ref("Task:t2"), ref("Project:t1")], 1, [false, true]],
  ])("finds %s", (_name, list, position, matches) => {
    const { cache, readField } = setUp();
    const task = locateEntity(cache, "Task", "t1");
    expect(task.indexIn(list, readField)).toBe(position);
    expect(list.map((entry) => task.is(entry, readField))).toEqual(matches);
  });

  it("sees a new list as it is, not as an earlier list looked like", () => {
    const { cache, readField } = setUp();
    const task = locateEntity(cache, "Task", "t1");
    const first = [ref("Task:t2")];
    expect(task.indexIn(first, readField)).toBe(-1);
    const second = [ref("Task:t1"), ...first];
    expect(task.indexIn(second, readField)).toBe(0);
    expect(task.indexIn(first, readField)).toBe(-1);
  });
});
