#pragma once

// Introspection: the __Schema, __Type, __Field, __InputValue, __EnumValue and __Directive
// types every schema has, their resolvers, and the __schema and __type fields of the query
// root, so that GraphQL tooling (code generators, IDEs, client dev tools) can read the schema
// from a running service. Schema::from_sdl adds all of it; nothing else needs to call these.

#include <string_view>

#include "graphql/schema.h"

namespace quorvia::graphql {

// The SDL of the introspection types, as GraphQL tooling reads them.
std::string_view introspection_sdl();

// `__schema: __Schema!` and `__type(name: String!): __Type`, with their resolvers.
FieldDefinition introspection_schema_field();
FieldDefinition introspection_type_field();

// Registers the resolvers of the introspection types on `schema`, which must hold them.
void wire_introspection(Schema& schema);

// Whether `name` is one of the meta fields only introspection answers.
bool is_introspection_field(std::string_view name);

}  // namespace quorvia::graphql
