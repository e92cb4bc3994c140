import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";
import "./utils/i18n";

afterEach(() => {
  cleanup();
});
