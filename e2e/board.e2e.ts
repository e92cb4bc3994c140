import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { SLOW } from "./support/constants";
import { graphqlInPage } from "./support/graphql-in-page";
import { setUpTwoMembers } from "./support/two-members";
import { useWorkspace } from "./support/workspace";

// The drag kit animates each keyboard step; the next key waits for it to settle.
const STEP_MS = 250;

const column = (page: Page, title: string) =>
  page.locator("section.board-column", {
    has: page.locator(".board-column__title", { hasText: new RegExp(`^${title}$`) }),
  });

const cardNames = (page: Page, title: string) =>
  column(page, title)
    .locator(".task-card")
    .evaluateAll((cards) => cards.map((card) => card.getAttribute("aria-label")));

const columnTitles = (page: Page) =>
  page.locator(".board-column__title").evaluateAll((titles) => titles.map((t) => t.textContent));

/** A keyboard drag: lift with Space, move with the arrows, drop with Space. */
async function keyboardDrag(page: Page, handle: Locator, moves: string[]) {
  await handle.focus();
  await page.keyboard.press("Space");
  await page.waitForTimeout(STEP_MS);
  for (const key of moves) {
    await page.keyboard.press(key);
    await page.waitForTimeout(STEP_MS);
  }
  await page.keyboard.press("Space");
  await page.waitForTimeout(STEP_MS);
}

const card = (page: Page, name: string) => page.locator(".task-card", { hasText: name });

describe("the task board between two members", () => {
  const workspace = useWorkspace("board", { serviceArgs: ["--dev-mail"], browsers: 2 });

  it("keeps both boards in step through quick tasks, drags, refusals and column moves", async () => {
    const { pageA, pageB } = await setUpTwoMembers(workspace);
    for (const page of [pageA, pageB]) await page.setViewportSize({ width: 1440, height: 900 });
    const memberB = ((await graphqlInPage(pageB, "{ getUser { id } }")).getUser as { id: string })
      .id;
    const created = await graphqlInPage(
      pageA,
      "mutation ($name: String!, $users: [ID!]) { setProject(name: $name, users: $users) { id } }",
      { name: "Launch", users: [memberB] },
    );
    const project = (created.setProject as { id: string }).id;
    const board = `${workspace.service.url}/${project}/tasks`;

    // A adds a section from the board; it is there once the service has answered.
    await pageA.goto(board);
    await expect
      .poll(() => columnTitles(pageA), SLOW)
      .toEqual(["Backlog", "In Progress", "Completed"]);
    await pageA.getByRole("button", { name: "New Section" }).click();
    await pageA.getByRole("textbox", { name: "New Section" }).fill("Review");
    await pageA.keyboard.press("Enter");
    await expect
      .poll(() => columnTitles(pageA), SLOW)
      .toEqual(["Backlog", "In Progress", "Completed", "Review"]);

    // B opens the board; from here on B's page must not load again.
    await pageB.goto(board);
    await expect.poll(() => columnTitles(pageB), SLOW).toHaveLength(4);
    await pageB.evaluate(() => {
      (window as unknown as { sameDocument: boolean }).sameDocument = true;
    });

    // Three quick tasks at the foot of Backlog, one after another, each placed last.
    await column(pageA, "Backlog").getByRole("button", { name: "Quick Task" }).click();
    const name = column(pageA, "Backlog").getByRole("textbox", { name: "Task Name" });
    for (const task of ["First", "Second", "Third"]) {
      await name.fill(task);
      await name.press("Enter");
    }
    await expect
      .poll(() => cardNames(pageA, "Backlog"), SLOW)
      .toEqual(["First", "Second", "Third"]);

    // Third goes to In Progress, Second to the top of Backlog.
    await keyboardDrag(pageA, card(pageA, "Third"), ["ArrowRight"]);
    await expect.poll(() => cardNames(pageA, "In Progress"), SLOW).toEqual(["Third"]);
    await keyboardDrag(pageA, card(pageA, "Second"), ["ArrowUp"]);
    await expect.poll(() => cardNames(pageA, "Backlog"), SLOW).toEqual(["Second", "First"]);

    // B sees the same cards in the same order through live events, then after a reload.
    await expect.poll(() => cardNames(pageB, "Backlog"), SLOW).toEqual(["Second", "First"]);
    await expect.poll(() => cardNames(pageB, "In Progress"), SLOW).toEqual(["Third"]);
    expect(await pageB.evaluate(() => "sameDocument" in window)).toBe(true);
    for (const page of [pageA, pageB]) {
      await page.reload();
      await expect.poll(() => cardNames(page, "Backlog"), SLOW).toEqual(["Second", "First"]);
      expect(await cardNames(page, "In Progress")).toEqual(["Third"]);
    }

    // B deletes Review just before A drops a card into it: the service refuses the move, A's
    // card returns to Backlog and the refusal shows as a toast.
    const states = (
      await graphqlInPage(
        pageB,
        "query ($project: ID) { getStatesProject(project: $project) { id value } }",
        { project },
      )
    ).getStatesProject as { id: string; value: string }[];
    const review = states.find((state) => state.value === "Review")!.id;
    await graphqlInPage(pageB, "mutation ($state: ID!) { deleteState(state: $state) { id } }", {
      state: review,
    });
    await keyboardDrag(pageA, card(pageA, "First"), ["ArrowRight", "ArrowRight", "ArrowRight"]);
    await expect.poll(() => pageA.locator(".tindral-toast").count(), SLOW).toBeGreaterThan(0);
    await expect.poll(() => cardNames(pageA, "Backlog"), SLOW).toEqual(["Second", "First"]);
    expect(await cardNames(pageA, "Review")).toEqual([]);

    // Columns move by their header; the new order is stored.
    await pageA.reload();
    await expect
      .poll(() => columnTitles(pageA), SLOW)
      .toEqual(["Backlog", "In Progress", "Completed"]);
    await keyboardDrag(pageA, column(pageA, "Completed").locator(".board-column__header"), [
      "ArrowLeft",
      "ArrowLeft",
    ]);
    await expect
      .poll(() => columnTitles(pageA), SLOW)
      .toEqual(["Completed", "Backlog", "In Progress"]);
    await pageA.reload();
    await expect
      .poll(() => columnTitles(pageA), SLOW)
      .toEqual(["Completed", "Backlog", "In Progress"]);

    // By due date, a drop into No Due Date clears the deadline.
    const tasks = (
      await graphqlInPage(
        pageA,
        "query ($project: ID) { getTasks(project: $project) { id name } }",
        {
          project,
        },
      )
    ).getTasks as { id: string; name: string }[];
    const second = tasks.find((task) => task.name === "Second")!.id;
    await graphqlInPage(
      pageA,
      "mutation ($id: ID!, $deadline: DateTime) { ediTask(id: $id, deadline: $deadline) { id } }",
      {
        id: second,
        deadline: new Date().toISOString(),
      },
    );
    await pageA.evaluate((key) => {
      localStorage.setItem(
        key,
        JSON.stringify({
          grid: true,
          filter: "all",
          group: "duedate",
          order: "default",
          asc: true,
          completed: "week",
        }),
      );
    }, `filters_${project}_tasks`);
    // Keyboard drags reach only lists on screen: wide enough for all five buckets.
    await pageA.setViewportSize({ width: 1920, height: 900 });
    await pageA.reload();
    await expect.poll(() => cardNames(pageA, "Today"), SLOW).toEqual(["Second"]);
    await keyboardDrag(pageA, card(pageA, "Second"), [
      "ArrowRight",
      "ArrowRight",
      "ArrowRight",
      "ArrowRight",
    ]);
    await expect.poll(() => cardNames(pageA, "No Due Date"), SLOW).toContain("Second");
    await expect
      .poll(
        async () =>
          (
            (
              await graphqlInPage(pageA, "query ($id: ID!) { getTask(id: $id) { deadline } }", {
                id: second,
              })
            ).getTask as { deadline: string | null }
          ).deadline,
        SLOW,
      )
      .toBeNull();
  }, 240_000);
});
