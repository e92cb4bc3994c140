import js from "@eslint/js";
import globals from "globals";
import noOnlyTests from "eslint-plugin-no-only-tests";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

export default tseslint.config(
  // Build output, including the side builds of tests and helpers (build-*/, dist-*/).
  {
    ignores: [
      "build/",
      "build-*/",
      "dist/",
      "dist-*/",
      "node_modules/",
      "var/",
      "bench/baseline/node_modules/",
      // Written by GraphQL Code Generator; scripts/lint checks it is current instead.
      "src/js/queries/generated/",
    ],
  },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks, "no-only-tests": noOnlyTests },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "no-only-tests/no-only-tests": "error",
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
    },
  },
  {
    // Benchmarks, their baselines and the helper scripts run on Node.
    files: ["bench/**/*.mjs", "scripts/**/*.mjs"],
    languageOptions: { globals: globals.node },
  },
);
