#include "graphql/executor.h"

#include <set>
#include <utility>

#include "graphql/values.h"

namespace quorvia::graphql {
namespace {

namespace json = boost::json;
using ast::TypeRef;

// Fields grouped by response key, in the order the keys first appear.
using FieldGroups = std::vector<std::pair<std::string, std::vector<const ast::Field*>>>;

std::vector<SourceLocation> locations_of(const std::vector<const ast::Field*>& fields) {
  std::vector<SourceLocation> locations;
  locations.reserve(fields.size());
  for (const ast::Field* field : fields) locations.push_back(field->location);
  return locations;
}

class Executor {
 public:
  Executor(const Schema& schema, const ast::Document& document, json::object variables,
           void* context)
      : schema_(schema), document_(document), variables_(std::move(variables)), context_(context) {}

  // Runs the operation's root selection set; null data means a non-null root field failed.
  json::value run(const ast::OperationDefinition& operation, const TypeDefinition& root_type,
                  const json::value& root) {
    ResponsePath path;
    try {
      const FieldGroups fields = collect_fields(root_type, operation.selection_set);
      std::optional<json::object> data = execute_fields(root_type, root, fields, path);
      if (data) return std::move(*data);
    } catch (const GraphQLError& error) {
      errors_.push_back(error);
    }
    return nullptr;
  }

  FieldGroups collect_fields(const TypeDefinition& object_type,
                             const ast::SelectionSet& selections) {
    FieldGroups groups;
    std::set<std::string> visited_fragments;
    collect_fields_into(object_type, selections, groups, visited_fragments);
    return groups;
  }

  std::vector<GraphQLError> take_errors() { return std::move(errors_); }
  const json::object& variables() const { return variables_; }

 private:
  void collect_fields_into(const TypeDefinition& object_type, const ast::SelectionSet& selections,
                           FieldGroups& groups, std::set<std::string>& visited_fragments) {
    for (const ast::Selection& selection : selections) {
      if (const auto* field = std::get_if<ast::Field>(&selection.node)) {
        if (!should_include(field->directives)) continue;
        add_to_group(groups, *field);
      } else if (const auto* fragment = std::get_if<ast::InlineFragment>(&selection.node)) {
        if (!should_include(fragment->directives) ||
            !fragment_applies(fragment->type_condition, object_type)) {
          continue;
        }
        collect_fields_into(object_type, fragment->selection_set, groups, visited_fragments);
      } else {
        const auto& spread = std::get<ast::FragmentSpread>(selection.node);
        if (!should_include(spread.directives)) continue;
        if (!visited_fragments.insert(spread.name).second) continue;
        const ast::FragmentDefinition* definition = document_.find_fragment(spread.name);
        if (!definition || !fragment_applies(definition->type_condition, object_type)) continue;
        collect_fields_into(object_type, definition->selection_set, groups, visited_fragments);
      }
    }
  }

  static void add_to_group(FieldGroups& groups, const ast::Field& field) {
    for (auto& [key, fields] : groups) {
      if (key == field.response_key()) {
        fields.push_back(&field);
        return;
      }
    }
    groups.emplace_back(field.response_key(), std::vector<const ast::Field*>{&field});
  }

  // @skip(if: true) and @include(if: false) leave a selection out.
  bool should_include(const std::vector<ast::Directive>& directives) {
    for (const ast::Directive& directive : directives) {
      if (directive.name != "skip" && directive.name != "include") continue;
      const DirectiveDefinition* definition = schema_.find_directive(directive.name);
      const json::object arguments = coerce_argument_values(
          schema_, definition->arguments, directive.arguments, directive.location, variables_);
      const json::value* condition = arguments.if_contains("if");
      if (!condition || !condition->is_bool()) {
        throw GraphQLError("Directive \"@" + directive.name + "\" needs a Boolean \"if\" argument.",
                           {directive.location});
      }
      if (directive.name == "skip" && condition->get_bool()) return false;
      if (directive.name == "include" && !condition->get_bool()) return false;
    }
    return true;
  }

  bool fragment_applies(const std::string& type_condition, const TypeDefinition& object_type) {
    if (type_condition.empty()) return true;
    const TypeDefinition* condition = schema_.find_type(type_condition);
    return condition && schema_.is_possible_type(*condition, object_type);
  }

  // Returns nullopt when a non-null field failed, so the object itself becomes null.
  std::optional<json::object> execute_fields(const TypeDefinition& object_type,
                                             const json::value& source, const FieldGroups& groups,
                                             ResponsePath& path) {
    json::object out(storage_);
    out.reserve(groups.size());
    bool failed = false;
    for (const auto& [key, fields] : groups) {
      path.emplace_back(key);
      std::optional<json::value> value = execute_field(object_type, source, fields, path);
      path.pop_back();
      if (value) {
        out[key] = std::move(*value);
      } else {
        // Keep going: the other fields' errors belong in the response too.
        failed = true;
        out[key] = nullptr;
      }
    }
    if (failed) return std::nullopt;
    return out;
  }

  std::optional<json::value> execute_field(const TypeDefinition& object_type,
                                           const json::value& source,
                                           const std::vector<const ast::Field*>& fields,
                                           ResponsePath& path) {
    const ast::Field& field = *fields.front();
    if (field.name == "__typename") return json::value(object_type.name, storage_);
    const FieldDefinition* definition = object_type.find_field(field.name);
    if (!definition) return json::value(nullptr);  // validation reports unknown fields

    try {
      const json::object arguments = coerce_argument_values(
          schema_, definition->arguments, field.arguments, field.location, variables_);
      // A field without a resolver reads its parent's property in place rather than a copy.
      json::value resolved;
      const json::value& result =
          definition->resolver
              ? (resolved = resolve(object_type, *definition, source, arguments, field, path))
              : property_of(source, definition->name);
      std::optional<json::value> completed =
          complete_value(definition->type, object_type, *definition, fields, path, result);
      if (!completed && !definition->type.is_non_null()) return json::value(nullptr);
      return completed;
    } catch (const GraphQLError& error) {
      return handle_field_error(error, definition->type, fields, path);
    } catch (const std::exception& error) {
      return handle_field_error(GraphQLError(error.what()), definition->type, fields, path);
    }
  }

  static const json::value& property_of(const json::value& source, std::string_view name) {
    static const json::value kAbsent;
    const json::object* parent = source.if_object();
    const json::value* property = parent ? parent->if_contains(name) : nullptr;
    return property ? *property : kAbsent;
  }

  json::value resolve(const TypeDefinition& object_type, const FieldDefinition& definition,
                      const json::value& source, const json::object& arguments,
                      const ast::Field& field, const ResponsePath& path) {
    const ResolveInfo info{schema_, object_type.name, definition.name, definition.type, field,
                           path};
    return definition.resolver(source, arguments, context_, info);
  }

  // Records the error and says what the failed position becomes: null where the type
  // allows it, otherwise nullopt so the parent absorbs the failure.
  std::optional<json::value> handle_field_error(GraphQLError error, const TypeRef& type,
                                                const std::vector<const ast::Field*>& fields,
                                                const ResponsePath& path) {
    if (error.locations().empty()) error.set_locations(locations_of(fields));
    error.set_path(path);
    errors_.push_back(std::move(error));
    if (type.is_non_null()) return std::nullopt;
    return json::value(nullptr);
  }

  // `list_sub_fields`, given by complete_list, keeps the sub-fields that every item of one
  // list of a single object type selects, so that they are collected once per list.
  std::optional<json::value> complete_value(const TypeRef& type, const TypeDefinition& parent,
                                            const FieldDefinition& definition,
                                            const std::vector<const ast::Field*>& fields,
                                            ResponsePath& path, const json::value& result,
                                            std::optional<FieldGroups>* list_sub_fields = nullptr) {
    if (type.is_non_null()) {
      std::optional<json::value> completed =
          complete_value(type.inner(), parent, definition, fields, path, result, list_sub_fields);
      if (completed && completed->is_null()) {
        throw GraphQLError("Cannot return null for non-nullable field " + parent.name + "." +
                           definition.name + ".");
      }
      return completed;
    }
    if (result.is_null()) return json::value(nullptr);

    if (type.is_list()) {
      if (!result.is_array()) {
        throw GraphQLError("Expected Iterable, but did not find one for field \"" + parent.name +
                           "." + definition.name + "\".");
      }
      return complete_list(type.inner(), parent, definition, fields, path, result.get_array());
    }

    const TypeDefinition* named = schema_.find_type(type.name);
    if (named->is_leaf()) return serialize_leaf_value(*named, result, storage_);

    const TypeDefinition* object_type = named;
    if (named->is_abstract())
      object_type = &resolve_object_type(*named, parent, definition, result);

    const auto collect_sub_fields = [&] {
      FieldGroups sub_fields;
      std::set<std::string> visited_fragments;
      for (const ast::Field* field : fields) {
        collect_fields_into(*object_type, field->selection_set, sub_fields, visited_fragments);
      }
      return sub_fields;
    };
    FieldGroups own_sub_fields;
    const FieldGroups* sub_fields = &own_sub_fields;
    if (list_sub_fields && !named->is_abstract()) {
      if (!*list_sub_fields) *list_sub_fields = collect_sub_fields();
      sub_fields = &**list_sub_fields;
    } else {
      own_sub_fields = collect_sub_fields();
    }
    std::optional<json::object> object = execute_fields(*object_type, result, *sub_fields, path);
    if (!object) return std::nullopt;
    return json::value(std::move(*object));
  }

  std::optional<json::value> complete_list(const TypeRef& item_type, const TypeDefinition& parent,
                                           const FieldDefinition& definition,
                                           const std::vector<const ast::Field*>& fields,
                                           ResponsePath& path, const json::array& items) {
    json::array out(storage_);
    out.reserve(items.size());
    std::optional<FieldGroups> item_sub_fields;
    for (std::size_t i = 0; i < items.size(); ++i) {
      path.emplace_back(i);
      std::optional<json::value> item;
      try {
        item =
            complete_value(item_type, parent, definition, fields, path, items[i], &item_sub_fields);
        if (!item && !item_type.is_non_null()) item = json::value(nullptr);
      } catch (const GraphQLError& error) {
        item = handle_field_error(error, item_type, fields, path);
      } catch (const std::exception& error) {
        item = handle_field_error(GraphQLError(error.what()), item_type, fields, path);
      }
      path.pop_back();
      if (!item) return std::nullopt;
      out.push_back(std::move(*item));
    }
    return json::value(std::move(out));
  }

  // The object type of a value whose declared type is an interface or union: asked of the
  // type resolver, else read from the value's "__typename".
  const TypeDefinition& resolve_object_type(const TypeDefinition& abstract_type,
                                            const TypeDefinition& parent,
                                            const FieldDefinition& definition,
                                            const json::value& value) {
    std::string name;
    if (abstract_type.type_resolver) {
      name = abstract_type.type_resolver(value, context_);
    } else if (const json::object* object = value.if_object()) {
      const json::value* type_name = object->if_contains("__typename");
      if (type_name && type_name->is_string()) name = std::string(type_name->get_string());
    }
    if (name.empty()) {
      throw GraphQLError("Abstract type \"" + abstract_type.name +
                         "\" must resolve to an Object type at runtime for field \"" + parent.name +
                         "." + definition.name +
                         "\". Give the value a \"__typename\" or register a type resolver.");
    }
    const TypeDefinition* object_type = schema_.find_type(name);
    if (!object_type || object_type->kind != TypeKind::Object) {
      throw GraphQLError("Abstract type \"" + abstract_type.name + "\" was resolved to \"" + name +
                         "\", which is not an object type of the schema.");
    }
    if (!schema_.is_possible_type(abstract_type, *object_type)) {
      throw GraphQLError("Runtime Object type \"" + name + "\" is not a possible type for \"" +
                         abstract_type.name + "\".");
    }
    return *object_type;
  }

  const Schema& schema_;
  const ast::Document& document_;
  json::object variables_;
  void* context_;
  std::vector<GraphQLError> errors_;
  // The response is built in memory of its own that is given back all at once: its thousands
  // of small keys and strings then cost no malloc and free each.
  json::storage_ptr storage_ = json::make_shared_resource<json::monotonic_resource>();
};

// What every entry point does first: choose the operation, coerce its variables and find
// its root type. Fills `result.errors` and returns nullptr when execution cannot start.
struct PreparedOperation {
  const ast::OperationDefinition* operation = nullptr;
  const TypeDefinition* root_type = nullptr;
  json::object variables;
};

std::optional<PreparedOperation> prepare(const Schema& schema, const ast::Document& document,
                                         std::string_view operation_name,
                                         const json::object& inputs,
                                         std::vector<GraphQLError>& errors) {
  std::optional<GraphQLError> selection_error;
  const ast::OperationDefinition* operation =
      select_operation(document, operation_name, selection_error);
  if (!operation) {
    errors.push_back(std::move(*selection_error));
    return std::nullopt;
  }
  const TypeDefinition* root_type = schema.root_type(operation->type);
  if (!root_type) {
    errors.emplace_back("Schema is not configured to execute " +
                            std::string(to_string(operation->type)) + " operation.",
                        std::vector{operation->location});
    return std::nullopt;
  }
  CoercedVariables variables = coerce_variable_values(schema, *operation, inputs);
  if (!variables.errors.empty()) {
    errors = std::move(variables.errors);
    return std::nullopt;
  }
  return PreparedOperation{operation, root_type, std::move(variables.values)};
}

}  // namespace

json::object ExecutionResult::to_json() const {
  json::object out;
  if (data) out["data"] = *data;
  if (!errors.empty()) out["errors"] = errors_to_json(errors);
  return out;
}

namespace {

void append_json(std::string& out, const json::value& value) {
  json::serializer serializer;
  serializer.reset(&value);
  char buffer[4096];
  while (!serializer.done()) out.append(serializer.read(buffer));
}

}  // namespace

std::string ExecutionResult::serialize() const {
  std::string out = "{";
  if (data) {
    out += R"("data":)";
    append_json(out, *data);
  }
  if (!errors.empty()) {
    if (data) out += ',';
    out += R"("errors":)";
    append_json(out, errors_to_json(errors));
  }
  out += '}';
  return out;
}

const ast::OperationDefinition* select_operation(const ast::Document& document,
                                                 std::string_view operation_name,
                                                 std::optional<GraphQLError>& error) {
  if (operation_name.empty()) {
    if (document.operations.size() == 1) return &document.operations.front();
    error.emplace(document.operations.empty()
                      ? "Must provide an operation."
                      : "Must provide operation name if query contains multiple operations.");
    return nullptr;
  }
  for (const ast::OperationDefinition& operation : document.operations) {
    if (operation.name == operation_name) return &operation;
  }
  error.emplace("Unknown operation named \"" + std::string(operation_name) + "\".");
  return nullptr;
}

ExecutionResult execute(const Schema& schema, const ast::Document& document,
                        std::string_view operation_name, const json::object& variables,
                        void* context, const json::value& root) {
  ExecutionResult result;
  std::optional<PreparedOperation> prepared =
      prepare(schema, document, operation_name, variables, result.errors);
  if (!prepared) return result;
  Executor executor(schema, document, std::move(prepared->variables), context);
  result.data = executor.run(*prepared->operation, *prepared->root_type, root);
  result.errors = executor.take_errors();
  return result;
}

ExecutionResult execute_subscription_event(const Schema& schema, const ast::Document& document,
                                           std::string_view operation_name,
                                           const json::object& variables, void* context,
                                           const json::value& event) {
  std::optional<GraphQLError> selection_error;
  const ast::OperationDefinition* operation =
      select_operation(document, operation_name, selection_error);
  if (operation && operation->type != OperationType::Subscription) {
    ExecutionResult result;
    result.errors.emplace_back("Only a subscription operation can receive events.",
                               std::vector{operation->location});
    return result;
  }
  return execute(schema, document, operation_name, variables, context, event);
}

OperationOverview describe_operation(const Schema& schema, const ast::Document& document,
                                     std::string_view operation_name,
                                     const json::object& variables) {
  OperationOverview overview;
  std::optional<PreparedOperation> prepared =
      prepare(schema, document, operation_name, variables, overview.errors);
  if (!prepared) return overview;
  overview.operation = prepared->operation;

  Executor executor(schema, document, std::move(prepared->variables), nullptr);
  try {
    const FieldGroups groups =
        executor.collect_fields(*prepared->root_type, prepared->operation->selection_set);
    for (const auto& [key, fields] : groups) {
      const ast::Field& field = *fields.front();
      RootField root_field{field.name, key, {}, field.location};
      if (const FieldDefinition* definition = prepared->root_type->find_field(field.name)) {
        root_field.arguments = coerce_argument_values(
            schema, definition->arguments, field.arguments, field.location, executor.variables());
      }
      overview.root_fields.push_back(std::move(root_field));
    }
  } catch (const GraphQLError& error) {
    overview.errors.push_back(error);
  }
  overview.variables = executor.variables();
  return overview;
}

}  // namespace quorvia::graphql
