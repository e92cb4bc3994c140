import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { SLOW } from "./support/constants";
import { graphqlInPage } from "./support/graphql-in-page";
import { setUpTwoMembers } from "./support/two-members";
import { useWorkspace } from "./support/workspace";

interface StoredSpace {
  id: string;
  name: string;
  logo: string;
  position: number | null;
  users: { id: string }[];
}

const storedSpaces = async (page: Page) =>
  (await graphqlInPage(page, "{ getProjects { id name logo position users { id } } }"))
    .getProjects as StoredSpace[];

/** The names of the sidebar's space rows, top to bottom. */
const rowNames = (page: Page) => page.locator(".spaces__list .space-row__name").allTextContents();

/** Drags a row with the mouse, in small steps as a hand would, and drops it over `onto`'s top half. */
async function dragRow(page: Page, row: Locator, onto: Locator) {
  const from = (await row.boundingBox())!;
  const to = (await onto.boundingBox())!;
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2 - 8, { steps: 4 });
  await page.mouse.move(to.x + to.width / 2, to.y + 4, { steps: 20 });
  // The list moves its rows aside with an animation before the drop counts.
  await page.waitForTimeout(400);
  await page.mouse.up();
}

describe("spaces in the sidebar", () => {
  const workspace = useWorkspace("spaces", { serviceArgs: ["--dev-mail"], browsers: 2 });

  it("creates, reorders and leaves a space, as the other member sees it live", async () => {
    const { pageA, pageB } = await setUpTwoMembers(workspace);
    const url = workspace.service.url;

    // B watches the list; B's page must not load again for what follows.
    await pageB.goto(`${url}/overview`);
    await expect.poll(() => rowNames(pageB), SLOW).toEqual(["Personal"]);
    await pageB.evaluate(() => {
      (window as unknown as { sameDocument: boolean }).sameDocument = true;
    });

    // A creates "Apollo" from the Create menu, with a cropped logo and B as a member.
    await pageA.goto(`${url}/overview`);
    await expect.poll(() => rowNames(pageA), SLOW).toEqual(["Personal"]);
    await pageA.getByRole("button", { name: "Create", exact: true }).click();
    await pageA.getByRole("menuitem", { name: "New Space" }).click();
    const form = pageA.getByRole("dialog", { name: "New Space" });
    await form.getByRole("button", { name: "Create Space" }).click();
    await expect.poll(() => form.getByText("Enter a valid name").count(), SLOW).toBe(1);
    await form.getByRole("textbox", { name: "Space name" }).fill("Apollo");

    const picture = await pageA.evaluate(() => {
      const canvas = document.createElement("canvas");
      canvas.width = 900;
      canvas.height = 600;
      const context = canvas.getContext("2d")!;
      context.fillStyle = "#7c3aed";
      context.fillRect(0, 0, 900, 600);
      return canvas.toDataURL("image/png").split(",")[1];
    });
    await pageA.getByTestId("space-logo-file").setInputFiles({
      name: "logo.png",
      mimeType: "image/png",
      buffer: Buffer.from(picture, "base64"),
    });
    const cropper = pageA.getByRole("dialog", { name: "Crop the picture" });
    await cropper.getByRole("button", { name: "Accept" }).click();
    await cropper.waitFor({ state: "detached" });

    await form.getByRole("button", { name: "Add User" }).click();
    await pageA.getByRole("menuitem", { name: "Bob Builder" }).click();
    await form.getByRole("button", { name: "Create Space" }).click();
    await form.waitFor({ state: "detached" });

    const apollo = (await storedSpaces(pageA)).find((space) => space.name === "Apollo")!;
    expect(apollo.users).toHaveLength(2);
    expect(apollo.logo).toMatch(/^data:image\/png;base64,/);
    const size = await pageA.evaluate(async (address) => {
      const image = new Image();
      image.src = address;
      await image.decode();
      return [image.naturalWidth, image.naturalHeight];
    }, apollo.logo);
    expect(size).toEqual([150, 150]);
    await expect.poll(() => new URL(pageA.url()).pathname, SLOW).toBe(`/${apollo.id}`);

    // B's list shows the new space from the live event alone.
    await expect.poll(() => rowNames(pageB), SLOW).toContain("Apollo");
    expect(await pageB.evaluate(() => "sameDocument" in window)).toBe(true);

    // Four placed spaces; the last one dragged to the top lands on 0, which stays first.
    const make = "mutation ($name: String!) { setProject(name: $name) { id } }";
    await graphqlInPage(pageA, make, { name: "Beta" });
    await graphqlInPage(pageA, make, { name: "Gamma" });
    const place =
      "mutation ($project: ID!, $position: Float!) { updateSpacePosition(project: $project, position: $position) }";
    const byName = new Map((await storedSpaces(pageA)).map((space) => [space.name, space]));
    for (const [name, position] of [
      ["Personal", 100],
      ["Apollo", 200],
      ["Beta", 300],
      ["Gamma", 400],
    ] as const) {
      await graphqlInPage(pageA, place, { project: byName.get(name)!.id, position });
    }
    await pageA.reload();
    await expect.poll(() => rowNames(pageA), SLOW).toEqual(["Personal", "Apollo", "Beta", "Gamma"]);

    const row = (name: string) => pageA.getByRole("group", { name, exact: true });
    await dragRow(pageA, row("Gamma"), row("Personal"));
    await expect.poll(() => rowNames(pageA), SLOW).toEqual(["Gamma", "Personal", "Apollo", "Beta"]);
    await expect
      .poll(async () => (await storedSpaces(pageA)).find((s) => s.name === "Gamma")!.position, SLOW)
      .toBe(0);
    await pageA.reload();
    await expect.poll(() => rowNames(pageA), SLOW).toEqual(["Gamma", "Personal", "Apollo", "Beta"]);

    // A leaves Apollo from its menu while it is open, and lands on the first other space.
    await row("Beta").getByRole("button", { name: "Beta", exact: true }).click();
    await row("Apollo").getByRole("button", { name: "Apollo", exact: true }).click();
    await expect.poll(() => new URL(pageA.url()).pathname, SLOW).toBe(`/${apollo.id}`);
    await row("Apollo").hover();
    await pageA.getByRole("button", { name: "Actions for Apollo" }).click();
    await pageA.getByRole("menuitem", { name: "Leave Space" }).click();
    const confirm = pageA.getByRole("dialog", { name: "Apollo" });
    await expect
      .poll(() => confirm.getByText("Are you sure you want to leave this Space?").count(), SLOW)
      .toBe(1);
    await confirm.getByRole("button", { name: "Leave", exact: true }).click();
    await expect
      .poll(() => new URL(pageA.url()).pathname, SLOW)
      .toBe(`/${byName.get("Gamma")!.id}`);
    await expect.poll(() => rowNames(pageA), SLOW).toEqual(["Gamma", "Personal", "Beta"]);

    // B keeps the space, now without A, on the same page and after a reload.
    const bobsApollo = async () =>
      (await storedSpaces(pageB)).find((space) => space.id === apollo.id)?.users.length;
    await expect.poll(bobsApollo, SLOW).toBe(1);
    expect(await rowNames(pageB)).toContain("Apollo");
    await pageB.reload();
    await expect.poll(() => rowNames(pageB), SLOW).toContain("Apollo");
  });
});
