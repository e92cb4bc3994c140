// GraphQL Code Generator: typed documents and result types for the operation catalogue, from the
// service's schema and the catalogue's .graphql files. `npm run codegen` writes them;
// `npm run codegen:check` (run by scripts/lint) fails when the committed output is stale.
import type { CodegenConfig } from "@graphql-codegen/cli";

const config: CodegenConfig = {
  schema: "service/schema/schema.graphql",
  documents: "src/js/queries/*.graphql",
  generates: {
    "src/js/queries/generated/graphql.ts": {
      plugins: ["typescript", "typescript-operations", "typed-document-node"],
      config: {
        // Only the types operations use: the schema's full object types would invite reading
        // fields that no operation selects.
        onlyOperationTypes: true,
        enumsAsTypes: true,
        useTypeImports: true,
        dedupeFragments: true,
        // Documents are GraphQL text with their fragments interpolated, parsed once when the
        // module loads. Pre-parsed syntax trees would carry a copy of every fragment per
        // operation: half a megabyte, as the task selection alone is spread by a dozen of them.
        documentMode: "graphQLTag",
        gqlImport: "@apollo/client#gql",
        // Generated names are the operation names as written (EdiTask, delTag, LinkGithubPR).
        namingConvention: "keep",
        scalars: {
          DateTime: "string",
          JSON: "Record<string, unknown>",
          // Collaborative state travels as Base64 text.
          Uint8Array: "string",
        },
      },
    },
  },
};

export default config;
