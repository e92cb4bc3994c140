import js from "@eslint/js";
import globals from "globals";
import noOnlyTests from "eslint-plugin-no-only-tests";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

/** Operations are written once, in the catalogue (src/js/queries), never beside their callers. */
const GQL_ONLY_IN_CATALOGUE = {
  name: "@apollo/client",
  importNames: ["gql"],
  message: "Write operations in the catalogue (src/js/queries) and import them from there.",
};

/** The host is reached only through src/utils/host, which asks whether it runs in one place. */
const HOST_ONLY_THROUGH_INDEX = {
  regex: "(^|/)utils/host/",
  message: "Reach the host through src/utils/host (its index), not its inner modules.",
};
const HOST_IN_TESTS = {
  regex: "(^|/)utils/host/(?!testing/)",
  message: "Reach the host through src/utils/host (its index) or its test double in testing/.",
};
const HOST_INTERNALS = {
  name: "__QUORVIA_INTERNALS__",
  message: "Reach the host through src/utils/host.",
};

/** The kit is imported through its index, `~/tindral`, which keeps its inner layout its own. */
const BOUNDARIES = [
  HOST_ONLY_THROUGH_INDEX,
  {
    // The global style sheet is the one file a page's entry imports from inside the kit.
    regex:
      "^~/tindral/(?!styles/index\\.css$)|^(\\.\\.?/)+(.*/)?tindral(/(?!styles/index\\.css$)|$)",
    message: 'Import the kit through "~/tindral".',
  },
  { group: ["graphql-tag"], message: "Write operations in the catalogue (src/js/queries)." },
];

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
  // Module boundaries of the client. Each path below is the one door to its module.
  {
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/js/queries/**", "src/tindral/**", "src/utils/host/**"],
    rules: {
      "no-restricted-imports": ["error", { paths: [GQL_ONLY_IN_CATALOGUE], patterns: BOUNDARIES }],
      "no-restricted-globals": ["error", HOST_INTERNALS],
    },
  },
  {
    // Tests write small documents of their own to seed a cache in a known shape, and may use the
    // host's test double.
    files: ["src/**/*.test.{ts,tsx}", "src/**/testing/**"],
    ignores: ["src/js/queries/**", "src/tindral/**", "src/utils/host/**"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: BOUNDARIES.filter((pattern) => pattern !== HOST_ONLY_THROUGH_INDEX).concat(
            HOST_IN_TESTS,
          ),
        },
      ],
    },
  },
  {
    // Benchmarks, their baselines and the helper scripts run on Node.
    files: ["bench/**/*.mjs", "scripts/**/*.mjs"],
    languageOptions: { globals: globals.node },
  },
);
