// The service's schema and the client's operations are written separately; this test holds
// them to each other, so a field or argument renamed on one side fails here.
import fs from "node:fs";
import path from "node:path";
import {
  buildSchema,
  Kind,
  NoUnusedFragmentsRule,
  print,
  specifiedRules,
  validate,
  type DocumentNode,
  type FieldNode,
  type GraphQLField,
  type GraphQLObjectType,
  type OperationDefinitionNode,
} from "graphql";
import { describe, expect, it } from "vitest";

import * as catalogue from "./index";
import { PARENT_MESSAGE } from "./messages";

function readServiceFile(name: string): string {
  return fs.readFileSync(path.join(import.meta.dirname, "../../../service/schema", name), "utf8");
}

const schema = buildSchema(readServiceFile("schema.graphql"));

const rootTypes: Record<string, GraphQLObjectType> = {
  query: schema.getQueryType()!,
  mutation: schema.getMutationType()!,
  subscription: schema.getSubscriptionType()!,
};

const rootFieldNames = Object.values(rootTypes).flatMap((type) => Object.keys(type.getFields()));

interface CatalogueOperation {
  constant: string;
  name: string;
  kind: string;
  document: DocumentNode;
  definition: OperationDefinitionNode;
}

function isDocument(value: unknown): value is DocumentNode {
  return typeof value === "object" && value !== null && (value as DocumentNode).kind === "Document";
}

const operations: CatalogueOperation[] = Object.entries(catalogue).flatMap(([constant, value]) => {
  if (!isDocument(value)) return [];
  const definition = value.definitions.find((d) => d.kind === Kind.OPERATION_DEFINITION);
  if (!definition) return [];
  const name = definition.name?.value ?? "(anonymous)";
  return [{ constant, name, kind: definition.operation, document: value, definition }];
});

// The root field of an operation is its name in camelCase; two older names carry a
// "Mutation" suffix that the root field does not.
function expectedRootField(operationName: string): string {
  const base = operationName.replace(/Mutation$/, "");
  return base[0].toLowerCase() + base.slice(1);
}

// GetAiConversations -> GET_AI_CONVERSATIONS, SignedUploadURL -> SIGNED_UPLOAD_URL.
function constantName(operationName: string): string {
  return operationName
    .replace(/([A-Z]+)([A-Z][a-z])/g, "$1_$2")
    .replace(/([a-z0-9])([A-Z])/g, "$1_$2")
    .toUpperCase();
}

function rootFieldOf(operation: CatalogueOperation): FieldNode[] {
  return operation.definition.selectionSet.selections.filter(
    (selection): selection is FieldNode => selection.kind === Kind.FIELD,
  );
}

describe("service schema", () => {
  it("declares the three root types", () => {
    expect(Object.values(rootTypes).map((type) => type?.name)).toEqual([
      "Query",
      "Mutation",
      "Subscription",
    ]);
  });

  it("gives every root field a name of its own across the three root types", () => {
    expect(new Set(rootFieldNames).size).toBe(rootFieldNames.length);
  });
});

describe("operation catalogue", () => {
  it("holds 136 operations: 44 queries, 76 mutations and 16 subscriptions", () => {
    const counts = { query: 0, mutation: 0, subscription: 0 };
    for (const operation of operations) counts[operation.kind as keyof typeof counts] += 1;
    expect(operations).toHaveLength(136);
    expect(counts).toEqual({ query: 44, mutation: 76, subscription: 16 });
  });

  it("names every operation once", () => {
    const names = operations.map((operation) => operation.name);
    const repeated = names.filter((name, index) => names.indexOf(name) !== index);
    expect(repeated).toEqual([]);
  });

  it("exports every operation under its name in upper snake case", () => {
    const misnamed = operations
      .filter((operation) => operation.constant !== constantName(operation.name))
      .map((operation) => `${operation.constant} holds ${operation.name}`);
    expect(misnamed).toEqual([]);
  });

  it("reaches every root field of the schema with exactly one operation", () => {
    const used = operations.map((operation) => rootFieldOf(operation)[0]?.name.value).sort();
    expect(used).toEqual([...rootFieldNames].sort());
  });

  describe.each(operations)("$name", (operation) => {
    it("is valid against the service schema", () => {
      const errors = validate(schema, operation.document).map((error) => error.message);
      expect(errors).toEqual([]);
    });

    it("is one operation with one root field named after it, plus the fragments it spreads", () => {
      const kinds = operation.document.definitions.map((definition) => definition.kind);
      expect(kinds.filter((kind) => kind === Kind.OPERATION_DEFINITION)).toHaveLength(1);
      expect(kinds.filter((kind) => kind !== Kind.OPERATION_DEFINITION)).toEqual(
        kinds.filter((kind) => kind === Kind.FRAGMENT_DEFINITION),
      );
      const fields = rootFieldOf(operation);
      expect(operation.definition.selectionSet.selections).toHaveLength(1);
      expect(fields.map((field) => field.name.value)).toEqual([expectedRootField(operation.name)]);
    });

    it("passes every argument from the variable of the same name and type", () => {
      const [field] = rootFieldOf(operation);
      const schemaField: GraphQLField<unknown, unknown> | undefined =
        rootTypes[operation.kind].getFields()[field.name.value];
      const declared = Object.fromEntries(
        (operation.definition.variableDefinitions ?? []).map((variable) => [
          variable.variable.name.value,
          print(variable.type),
        ]),
      );
      const passed = Object.fromEntries(
        (field.arguments ?? []).map((argument) => [argument.name.value, print(argument.value)]),
      );
      const schemaArguments = Object.fromEntries(
        (schemaField?.args ?? []).map((argument) => [argument.name, String(argument.type)]),
      );

      expect(passed).toEqual(Object.fromEntries(Object.keys(declared).map((n) => [n, `$${n}`])));
      expect(declared).toEqual(schemaArguments);
    });
  });

  it("has a ParentMessage fragment on Message that the schema accepts", () => {
    // A lone fragment is never used in its own document; that rule does not apply here.
    const rules = specifiedRules.filter((rule) => rule !== NoUnusedFragmentsRule);
    const errors = validate(schema, PARENT_MESSAGE, rules).map((error) => error.message);
    expect(errors).toEqual([]);
    expect(PARENT_MESSAGE.definitions).toMatchObject([
      { kind: Kind.FRAGMENT_DEFINITION, name: { value: "ParentMessage" } },
    ]);
  });
});

describe("pending root fields list", () => {
  const listed = readServiceFile("pending_root_fields.txt").split("\n").filter(Boolean);

  it("is sorted and names each root field at most once", () => {
    expect(listed).toEqual([...new Set(listed)].sort());
  });

  // The service strikes a field off when its resolver lands, so the list may shrink; the
  // service's own test checks that every root field is either resolved or listed.
  it("names only root fields of the schema", () => {
    expect(listed.filter((name) => !rootFieldNames.includes(name))).toEqual([]);
  });
});
