import { describe, expect, it, vi } from "vitest";

import { addNewContact, type NewContact } from "./new-contacts";

const listed: NewContact[] = [{ email: "grace@quorvia.test" }];

const EXISTING_ACCOUNT = JSON.stringify({
  id: "bbbbbbbbbbbbbbbbbbbbbbb2",
  email: "alan@quorvia.test",
  firstname: "Alan",
  lastname: "Turing",
  profileImg: null,
  role: "admin",
});

describe("addNewContact", () => {
  it.each([
    ["an address already listed", "grace@quorvia.test", "invite.email_already_added"],
    ["the same address in other letters", " Grace@Quorvia.test ", "invite.email_already_added"],
    ["a malformed address", "grace@", "invite.email_invalid"],
    ["an empty field", "", "invite.email_required"],
    ["a field of spaces", "   ", "invite.email_required"],
  ])("refuses %s", async (_case, typed, error) => {
    const checkEmail = vi.fn();
    expect(await addNewContact(listed, typed, checkEmail)).toEqual({ ok: false, error });
    expect(checkEmail).not.toHaveBeenCalled();
  });

  it.each(["No Registered", "Pending Registration", "Pending Authentication"])(
    "adds an address the check answers with %s as a new person",
    async (answer) => {
      const result = await addNewContact(listed, "new@quorvia.test", async () => answer);
      expect(result).toEqual({ ok: true, contacts: [...listed, { email: "new@quorvia.test" }] });
    },
  );

  it("merges the public fields of an existing account, and only those", async () => {
    const result = await addNewContact([], "alan@quorvia.test", async () => EXISTING_ACCOUNT);
    expect(result).toEqual({
      ok: true,
      contacts: [
        {
          email: "alan@quorvia.test",
          id: "bbbbbbbbbbbbbbbbbbbbbbb2",
          firstname: "Alan",
          lastname: "Turing",
          profileImg: null,
        },
      ],
    });
  });

  it("says so when the check itself fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const result = await addNewContact([], "alan@quorvia.test", async () => {
      throw new Error("offline");
    });
    expect(result).toEqual({ ok: false, error: "invite.email_check_failed" });
  });
});
