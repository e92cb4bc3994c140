import { describe, expect, it } from "vitest";
import { capitalizeFullName, splitFullName } from "./full-name";

describe("capitalizeFullName", () => {
  it.each([
    ["ada lovelace", "Ada Lovelace"],
    ["ADA LOVELACE", "Ada Lovelace"],
    ["ada  lovelace", "Ada  Lovelace"],
    ["ada ", "Ada "],
    ["élodie d'arc", "Élodie D'arc"],
    ["", ""],
  ])("shows %j as %j", (typed, shown) => {
    expect(capitalizeFullName(typed)).toBe(shown);
  });
});

describe("splitFullName", () => {
  it.each([
    ["Ada Lovelace", "Ada", "Lovelace"],
    ["Ada King Lovelace", "Ada", "King Lovelace"],
    ["  Ada Lovelace  ", "Ada", "Lovelace"],
    ["Ada  Lovelace", "Ada", " Lovelace"],
    ["Ada", "Ada", " "],
  ])("splits %j into %j and %j", (fullName, firstname, lastname) => {
    expect(splitFullName(fullName)).toEqual({ firstname, lastname });
  });
});
