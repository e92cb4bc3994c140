// GraphQL tooling (code generators, IDEs, client dev tools) reads the schema from a running
// service: the service's introspection, rebuilt into a schema by graphql-js, must say exactly
// what the schema file the service is built from says.
import fs from "node:fs";
import path from "node:path";
import {
  buildClientSchema,
  buildSchema,
  getIntrospectionQuery,
  lexicographicSortSchema,
  printSchema,
  type GraphQLSchema,
  type IntrospectionQuery,
} from "graphql";
import { expect, inject, it } from "vitest";
import { graphqlRequest } from "./support/accounts";

const schemaFile = path.resolve(import.meta.dirname, "../service/schema/schema.graphql");

function printed(schema: GraphQLSchema): string {
  return printSchema(lexicographicSortSchema(schema));
}

it("answers the full introspection query with the schema it is built from", async () => {
  // Every optional part tools may ask for, so that each is checked against graphql-js.
  const query = getIntrospectionQuery({
    descriptions: true,
    specifiedByUrl: true,
    directiveIsRepeatable: true,
    schemaDescription: true,
    inputValueDeprecation: true,
    oneOf: true,
  });
  const { data } = await graphqlRequest(inject("serviceUrl"), query);
  const fromService = buildClientSchema(data as unknown as IntrospectionQuery);
  const fromFile = buildSchema(fs.readFileSync(schemaFile, "utf8"));
  expect(printed(fromService)).toBe(printed(fromFile));
});
