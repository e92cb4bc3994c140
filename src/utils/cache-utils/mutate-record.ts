// The one way a mutation that answers with one record is sent: its optimistic result is shown at
// once, and one cache rule folds the record in, first the optimistic one (in Apollo's provisional
// layer, dropped when the service answers or fails), then the service's.
import type { ApolloCache, ApolloClient, TypedDocumentNode } from "@apollo/client";
import { Kind, type OperationDefinitionNode } from "graphql";

/** The record under a mutation's one root field. */
export type RootRecord<TData> = NonNullable<TData[Exclude<keyof TData, "__typename">]>;

export interface RecordMutation<TData, TVariables> {
  variables: TVariables;
  /**
   * The optimistic result as the builders make it: `{ rootField: record }`. Builders fill the
   * catalogue's selection from loose variables, so it is taken as the answer's shape here.
   */
  optimistic?: object;
  /** The cache rule that folds the record in; it runs on the optimistic and the real record. */
  rule: (cache: ApolloCache, record: RootRecord<TData>) => void;
}

function rootFieldOf(mutation: TypedDocumentNode<unknown, unknown>): string {
  const operation = mutation.definitions.find(
    (definition): definition is OperationDefinitionNode =>
      definition.kind === Kind.OPERATION_DEFINITION,
  );
  const field = operation?.selectionSet.selections.find((s) => s.kind === Kind.FIELD);
  if (!field || field.kind !== Kind.FIELD) {
    throw new Error(`mutateRecord: ${operation?.name?.value ?? "the document"} has no root field`);
  }
  return field.alias?.value ?? field.name.value;
}

/**
 * Sends the mutation with its optimistic result and cache rule.
 * @returns the service's record, or null when the answer carries none
 * @throws the mutation's error; the provisional layer is dropped first, so the cache is as before
 */
export async function mutateRecord<TData, TVariables extends Record<string, unknown>>(
  client: ApolloClient,
  mutation: TypedDocumentNode<TData, TVariables>,
  { variables, optimistic, rule }: RecordMutation<TData, TVariables>,
): Promise<RootRecord<TData> | null> {
  const rootField = rootFieldOf(mutation as TypedDocumentNode<unknown, unknown>);
  const recordOf = (data: unknown) =>
    ((data as Record<string, unknown> | null | undefined)?.[rootField] ??
      null) as RootRecord<TData> | null;
  const result = await client.mutate<TData, TVariables>({
    mutation,
    variables,
    optimisticResponse: optimistic as TData | undefined,
    update: (cache, { data }) => {
      const record = recordOf(data);
      if (record) rule(cache, record);
    },
  });
  return recordOf(result.data);
}
