/*
 * Executes a parsed GraphQL operation against a schema and writes its data straight into one JSON
 * string. Each entry point first calls prepare to pick the operation, find its root type and
 * coerce variables. An Executor then groups fields by response key, plans each key once per object
 * type, and walks values through write_object, write_field, write_value and write_list. Every
 * writer remembers where its output started, so a failed non-null value is cut back and replaced
 * by null at the nearest nullable level, while errors collect with their response paths.
 * ExecutionResult wraps the data text and errors into the response body.
 */
#include "graphql/executor.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "graphql/internal_error.h"
#include "graphql/values.h"

namespace quorvia::graphql {
namespace {

namespace json = boost::json;
using ast::TypeRef;

// Fields grouped by response key, in the order the keys first appear. A few keys are found by
// scanning them, which is what an ordinary selection has; past that an index finds them, so
// that grouping stays linear in the fields (scanning every key for each of 60,000 aliases held
// the I/O thread for seconds).
class FieldGroups {
 public:
  using Group = std::pair<std::string, std::vector<const ast::Field*>>;

  // Below the threshold a linear scan finds the key. The 17th distinct key triggers build_index,
  // and from then on every add goes through the map.
  void add(const ast::Field& field) {
    const std::string& key = field.response_key();
    if (index_.empty()) {
      for (Group& group : groups_) {
        if (group.first == key) {
          group.second.push_back(&field);
          return;
        }
      }
      groups_.emplace_back(key, std::vector<const ast::Field*>{&field});
      if (groups_.size() > kMaxScannedKeys) build_index();
      return;
    }
    // The stored index is groups_.size() before the append, which is exactly the position the
    // emplace_back below gives the new group.
    const auto [found, inserted] = index_.try_emplace(key, groups_.size());
    if (inserted) {
      groups_.emplace_back(key, std::vector<const ast::Field*>{&field});
    } else {
      groups_[found->second].second.push_back(&field);
    }
  }

  const std::vector<Group>& groups() const { return groups_; }
  // Callable only on an rvalue, so the groups are moved out and the FieldGroups is not used
  // afterwards.
  std::vector<Group> take() && { return std::move(groups_); }

 private:
  static constexpr std::size_t kMaxScannedKeys = 16;

  void build_index() {
    // Reserves room for twice the current keys, so the adds that follow grow the map without
    // rehashing at first.
    index_.reserve(groups_.size() * 2);
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      index_.emplace(groups_[i].second.front()->response_key(), i);
    }
  }

  std::vector<Group> groups_;
  // Keys view the document's own alias and name texts, which outlive execution; the groups'
  // copies may move as the vector grows.
  std::unordered_map<std::string_view, std::size_t> index_;
};

// Gives one location per field node that shares the response key, in collection order, so an error
// points at every occurrence.
std::vector<SourceLocation> locations_of(const std::vector<const ast::Field*>& fields) {
  std::vector<SourceLocation> locations;
  locations.reserve(fields.size());
  for (const ast::Field* field : fields) locations.push_back(field->location);
  return locations;
}

// How a leaf value is written; the common scalars skip the general coercion.
enum class LeafKind { NotLeaf, String, Id, Boolean, Int, Other };

// Only the four built-in scalars, matched by name, get fast paths. Float, enums and custom scalars
// are Other and go through serialize_leaf_value.
LeafKind leaf_kind_of(const TypeDefinition& type) {
  if (!type.is_leaf()) return LeafKind::NotLeaf;
  if (type.kind == TypeKind::Scalar) {
    if (type.name == "String") return LeafKind::String;
    if (type.name == "ID") return LeafKind::Id;
    if (type.name == "Boolean") return LeafKind::Boolean;
    if (type.name == "Int") return LeafKind::Int;
  }
  return LeafKind::Other;
}

// One response key of a selection set on one object type, with everything its values need
// looked up once: a list of 200 users plans its fields once, not 200 times.
struct PlannedField {
  std::string key_prefix;  // "key": ready to append
  std::string key;
  std::vector<const ast::Field*> nodes;
  const FieldDefinition* definition = nullptr;  // nullptr for __typename and unknown fields
  const TypeDefinition* named_type = nullptr;   // the field type's innermost named type
  LeafKind leaf = LeafKind::NotLeaf;
  bool is_typename = false;
};
using FieldPlan = std::vector<PlannedField>;

// GraphQL Int is a signed 32-bit value. An int64 outside these bounds skips the Int fast path in
// write_leaf and takes the general coercion.
constexpr std::int64_t kMinInt32 = -2147483648LL;
constexpr std::int64_t kMaxInt32 = 2147483647LL;

// JSON string escaping as the JSON grammar requires: quotes, backslashes and control bytes.
void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Marks the start of the run of bytes not yet copied, so plain runs are appended in one call
  // rather than byte by byte.
  std::size_t plain_from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Bytes at or above 0x20 are copied unchanged, including UTF-8 multi-byte sequences, which
    // JSON allows raw.
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out.append(text, plain_from, i - plain_from);
    plain_from = i + 1;
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0f];
    }
  }
  // Copies the trailing plain run. When nothing needed escaping, this is the whole text.
  out.append(text, plain_from);
  out += '"';
}

// Serializes in chunks through a 4096-byte stack buffer and appends each chunk, so no intermediate
// string is built.
void append_json_value(std::string& out, const json::value& value) {
  json::serializer serializer;
  serializer.reset(&value);
  char buffer[4096];
  while (!serializer.done()) out.append(serializer.read(buffer));
}

void append_integer(std::string& out, std::int64_t number) {
  // 24 bytes holds any int64 in decimal, since the longest is 20 characters with the sign.
  // to_chars writes no terminator, so only the range up to written.ptr is appended.
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
  out.append(digits, written.ptr);
}

// Writes the response's data as JSON text while it executes, so that no tree of the response
// is built and torn down. A failed non-null position takes back what its nearest nullable
// parent wrote and leaves null there instead.
class Executor {
 public:
  Executor(const Schema& schema, const ast::Document& document, json::object variables,
           void* context)
      : schema_(schema), document_(document), variables_(std::move(variables)), context_(context) {}

  // Writes the root selection set's data; "null" when a non-null root field failed.
  std::string run(const ast::OperationDefinition& operation, const TypeDefinition& root_type,
                  const json::value& root) {
    // Every writer pushes and pops this path, so it always holds the position being written.
    ResponsePath path;
    out_.reserve(4096);
    try {
      const FieldPlan plan =
          plan_fields(root_type, collect_fields(root_type, operation.selection_set));
      if (!write_object(root_type, root, plan, path)) out_ = "null";
    } catch (const GraphQLError& error) {
      errors_.push_back(error);
      out_ = "null";
    }
    // The buffer is moved out rather than copied, which leaves out_ unusable for another run.
    return std::move(out_);
  }

  FieldGroups collect_fields(const TypeDefinition& object_type,
                             const ast::SelectionSet& selections) {
    FieldGroups groups;
    // One set serves the whole selection, so each named fragment is expanded at most once and a
    // fragment that spreads itself cannot recurse forever.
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
        // Directives are checked before grouping, so a skipped field never gets a response key.
        if (!should_include(field->directives)) continue;
        groups.add(*field);
      } else if (const auto* fragment = std::get_if<ast::InlineFragment>(&selection.node)) {
        if (!should_include(fragment->directives) ||
            !fragment_applies(fragment->type_condition, object_type)) {
          continue;
        }
        collect_fields_into(object_type, fragment->selection_set, groups, visited_fragments);
      } else {
        const auto& spread = std::get<ast::FragmentSpread>(selection.node);
        if (!should_include(spread.directives)) continue;
        // The name is recorded before the type condition is checked, so a spread that does not
        // apply still counts as visited.
        if (!visited_fragments.insert(spread.name).second) continue;
        const ast::FragmentDefinition* definition = document_.find_fragment(spread.name);
        if (!definition || !fragment_applies(definition->type_condition, object_type)) continue;
        collect_fields_into(object_type, definition->selection_set, groups, visited_fragments);
      }
    }
  }

  // @skip(if: true) and @include(if: false) leave a selection out.
  bool should_include(const std::vector<ast::Directive>& directives) {
    for (const ast::Directive& directive : directives) {
      // Other directives are ignored here.
      if (directive.name != "skip" && directive.name != "include") continue;
      const DirectiveDefinition* definition = schema_.find_directive(directive.name);
      // Coercion uses the operation's variables, so @skip(if: $flag) reads the value the client
      // sent for flag.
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
    // An inline fragment without a type condition always applies.
    if (type_condition.empty()) return true;
    const TypeDefinition* condition = schema_.find_type(type_condition);
    // A condition naming an unknown type applies to nothing, so its fields are left out.
    return condition && schema_.is_possible_type(*condition, object_type);
  }

  FieldPlan plan_fields(const TypeDefinition& object_type, FieldGroups&& field_groups) const {
    std::vector<FieldGroups::Group> groups = std::move(field_groups).take();
    FieldPlan plan;
    plan.reserve(groups.size());
    for (auto& [key, nodes] : groups) {
      PlannedField field;
      field.key_prefix = '"' + key + "\":";
      field.key = std::move(key);
      field.nodes = std::move(nodes);
      // Only the first node of a group supplies the field name, and in write_field its arguments,
      // for the whole group.
      const std::string& name = field.nodes.front()->name;
      field.is_typename = name == "__typename";
      if (!field.is_typename) {
        field.definition = object_type.find_field(name);
        // A name that is not declared on the type is looked up among the schema's meta fields.
        if (!field.definition) field.definition = schema_.meta_field(object_type, name);
      }
      if (field.definition) {
        // named_type unwraps list and non-null wrappers, so a field of type [User!]! is planned as
        // User.
        field.named_type = schema_.find_type(field.definition->type.named_type());
        if (field.named_type) field.leaf = leaf_kind_of(*field.named_type);
      }
      plan.push_back(std::move(field));
    }
    return plan;
  }

  FieldPlan plan_sub_fields(const TypeDefinition& object_type, const PlannedField& field) {
    FieldGroups sub_fields;
    std::set<std::string> visited_fragments;
    // Merges the sub-selections of every node with this response key. For example, user { id } and
    // user { name } give one object with both id and name.
    for (const ast::Field* node : field.nodes) {
      collect_fields_into(object_type, node->selection_set, sub_fields, visited_fragments);
    }
    return plan_fields(object_type, std::move(sub_fields));
  }

  // Returns false when a non-null field failed, so that the object itself becomes null; the
  // caller then takes back what was written.
  bool write_object(const TypeDefinition& object_type, const json::value& source,
                    const FieldPlan& plan, ResponsePath& path) {
    out_ += '{';
    bool failed = false;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const PlannedField& field = plan[i];
      if (i > 0) out_ += ',';
      out_ += field.key_prefix;
      // Knowing where the value starts lets a failed field be cut back to its key and rewritten as
      // null.
      const std::size_t value_start = out_.size();
      path.emplace_back(field.key);
      if (!write_field(object_type, source, field, path)) {
        // Keep going: the other fields' errors belong in the response too.
        out_.resize(value_start);
        out_ += "null";
        failed = true;
      }
      path.pop_back();
    }
    out_ += '}';
    // failed is set only when write_field returned false, which means a non-null field could not
    // produce a value.
    return !failed;
  }

  // Returns false when the field failed and its type does not allow null.
  bool write_field(const TypeDefinition& object_type, const json::value& source,
                   const PlannedField& field, ResponsePath& path) {
    if (field.is_typename) {
      // __typename is written from the object type being completed and never reaches a resolver.
      append_json_string(out_, object_type.name);
      return true;
    }
    const FieldDefinition* definition = field.definition;
    if (!definition) {  // validation reports unknown fields
      out_ += "null";
      return true;
    }
    const std::size_t start = out_.size();
    try {
      const ast::Field& node = *field.nodes.front();
      // Fields without declared arguments skip coercion and get an empty object.
      const json::object arguments =
          definition->arguments.empty()
              ? json::object()
              : coerce_argument_values(schema_, definition->arguments, node.arguments,
                                       node.location, variables_);
      // A field without a resolver reads its parent's property in place rather than a copy.
      // The resolved value is moved in, never assigned: assigning would copy it out of the
      // memory its resolver built it in.
      std::optional<json::value> resolved;
      if (definition->resolver) {
        resolved.emplace(resolve(object_type, *definition, source, arguments, node, path));
      }
      // Without a resolver, the value is the parent's property with the field's name, or a static
      // null when the property is absent.
      const json::value& result = resolved ? *resolved : property_of(source, definition->name);
      if (write_value(definition->type, object_type, field, path, result)) return true;
      // false from write_value means a non-null part below failed. A non-null field passes that
      // failure up; a nullable field is cut back to null right here.
      if (definition->type.is_non_null()) return false;
      out_.resize(start);
      out_ += "null";
      return true;
    } catch (const GraphQLError& error) {
      out_.resize(start);
      // The field's partial output is discarded before the error is recorded and null is written
      // or the failure passes up.
      return write_field_error(error, definition->type, field.nodes, path);
    } catch (const std::exception& failure) {
      out_.resize(start);
      return write_field_error(unexpected_failure(failure, object_type, *definition),
                               definition->type, field.nodes, path);
    }
  }

  // An exception that was not a GraphQLError: its text stays in the log, the client gets an
  // error id.
  static GraphQLError unexpected_failure(const std::exception& failure,
                                         const TypeDefinition& object_type,
                                         const FieldDefinition& definition) {
    return internal_error(std::string(failure.what()) + " (resolving " + object_type.name + "." +
                          definition.name + ")");
  }

  static const json::value& property_of(const json::value& source, std::string_view name) {
    // A default json::value is null and has static lifetime here, so a reference to it can be
    // returned for a missing property.
    static const json::value kAbsent;
    const json::object* parent = source.if_object();
    const json::value* property = parent ? parent->if_contains(name) : nullptr;
    return property ? *property : kAbsent;
  }

  json::value resolve(const TypeDefinition& object_type, const FieldDefinition& definition,
                      const json::value& source, const json::object& arguments,
                      const ast::Field& field, const ResponsePath& path) {
    // The path given to the resolver already ends with this field's response key, because
    // write_object pushed it before calling write_field.
    const ResolveInfo info{schema_, object_type.name, definition.name, definition.type, field,
                           path};
    return definition.resolver(source, arguments, context_, info);
  }

  // Records the error and writes null where the type allows it; returns false otherwise, so
  // that the parent absorbs the failure.
  bool write_field_error(GraphQLError error, const TypeRef& type,
                         const std::vector<const ast::Field*>& fields, const ResponsePath& path) {
    // Errors thrown without locations get the locations of every node with this key; errors that
    // carry their own keep them.
    if (error.locations().empty()) error.set_locations(locations_of(fields));
    // The path is always replaced with the current one, so a list item's error ends with its
    // index.
    error.set_path(path);
    errors_.push_back(std::move(error));
    if (type.is_non_null()) return false;
    out_ += "null";
    return true;
  }

  // Writes `result` completed to `type` (one level of the field's type); false when a non-null
  // part failed and the null must move up. `item_plan`, given by write_list, keeps the
  // sub-fields that every item of one list of a single object type selects.
  bool write_value(const TypeRef& type, const TypeDefinition& parent, const PlannedField& field,
                   ResponsePath& path, const json::value& result,
                   std::optional<FieldPlan>* item_plan = nullptr) {
    // For non-null, the inner type is written first, and then the output is checked for the
    // literal null. For example, a String! that resolved to null writes "null", then throws, and
    // the caller records the error at this path.
    if (type.is_non_null()) {
      const std::size_t start = out_.size();
      if (!write_value(type.inner(), parent, field, path, result, item_plan)) return false;
      if (std::string_view(out_).substr(start) == "null") {
        throw GraphQLError("Cannot return null for non-nullable field " + parent.name + "." +
                           field.definition->name + ".");
      }
      return true;
    }
    // Null is accepted for any nullable type, whatever its named type.
    if (result.is_null()) {
      out_ += "null";
      return true;
    }

    if (type.is_list()) {
      if (!result.is_array()) {
        throw GraphQLError("Expected Iterable, but did not find one for field \"" + parent.name +
                           "." + field.definition->name + "\".");
      }
      // A list value that is not an array is an error, never a single item wrapped in a list.
      return write_list(type.inner(), parent, field, path, result.get_array());
    }

    // named_type is the field's innermost type, the same at every list depth.
    const TypeDefinition& named = *field.named_type;
    if (field.leaf != LeafKind::NotLeaf) {
      write_leaf(field.leaf, named, result);
      return true;
    }

    // Each value of an interface or union may resolve to a different object type, so its
    // sub-fields are planned per value and never shared.
    if (named.is_abstract()) {
      const TypeDefinition& object_type = resolve_object_type(named, parent, field, result);
      return write_object(object_type, result, plan_sub_fields(object_type, field), path);
    }
    // Inside a list, the plan is built for the first item that needs it and reused by the rest.
    if (item_plan) {
      if (!*item_plan) *item_plan = plan_sub_fields(named, field);
      return write_object(named, result, **item_plan, path);
    }
    return write_object(named, result, plan_sub_fields(named, field), path);
  }

  bool write_list(const TypeRef& item_type, const TypeDefinition& parent, const PlannedField& field,
                  ResponsePath& path, const json::array& items) {
    out_ += '[';
    // Shared by every item of this list. It starts empty and is filled on the first object item.
    std::optional<FieldPlan> item_plan;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out_ += ',';
      const std::size_t start = out_.size();
      path.emplace_back(i);
      bool written = false;
      try {
        written = write_value(item_type, parent, field, path, items[i], &item_plan);
        // A failed nullable item becomes null in place. A failed non-null item fails the whole
        // list.
        if (!written && !item_type.is_non_null()) {
          out_.resize(start);
          out_ += "null";
          written = true;
        }
      } catch (const GraphQLError& error) {
        out_.resize(start);
        written = write_field_error(error, item_type, field.nodes, path);
      } catch (const std::exception& failure) {
        out_.resize(start);
        written = write_field_error(unexpected_failure(failure, parent, *field.definition),
                                    item_type, field.nodes, path);
      }
      path.pop_back();
      // Returning false leaves the list unclosed, because every caller cuts the output back to its
      // own start.
      if (!written) return false;
    }
    out_ += ']';
    return true;
  }

  void write_leaf(LeafKind kind, const TypeDefinition& type, const json::value& value) {
    switch (kind) {
      case LeafKind::String:
      case LeafKind::Id:
        if (value.is_string()) return append_json_string(out_, value.get_string());
        break;
      case LeafKind::Boolean:
        if (value.is_bool()) {
          out_ += value.get_bool() ? "true" : "false";
          return;
        }
        break;
      case LeafKind::Int:
        // The Int fast path takes only values already in 32-bit range; other values take the
        // general path below.
        if (value.is_int64() && value.get_int64() >= kMinInt32 && value.get_int64() <= kMaxInt32) {
          return append_integer(out_, value.get_int64());
        }
        break;
      default:
        break;
    }
    // Enums, floats and values that need coercing: coerced by the type's rules, then written
    // by what they became (most are strings or whole numbers).
    const json::value coerced = serialize_leaf_value(type, value);
    if (coerced.is_string()) return append_json_string(out_, coerced.get_string());
    if (coerced.is_int64()) return append_integer(out_, coerced.get_int64());
    if (coerced.is_bool()) {
      out_ += coerced.get_bool() ? "true" : "false";
      return;
    }
    // Anything else, such as a float, is written as serialized JSON text.
    append_json_value(out_, coerced);
  }

  // The object type of a value whose declared type is an interface or union: asked of the
  // type resolver, else read from the value's "__typename".
  const TypeDefinition& resolve_object_type(const TypeDefinition& abstract_type,
                                            const TypeDefinition& parent, const PlannedField& field,
                                            const json::value& value) {
    std::string name;
    if (abstract_type.type_resolver) {
      // A type resolver's returned name is used as given; an empty name falls into the error
      // below.
      name = abstract_type.type_resolver(value, context_);
    } else if (const json::object* object = value.if_object()) {
      const json::value* type_name = object->if_contains("__typename");
      if (type_name && type_name->is_string()) name = std::string(type_name->get_string());
    }
    if (name.empty()) {
      throw GraphQLError("Abstract type \"" + abstract_type.name +
                         "\" must resolve to an Object type at runtime for field \"" + parent.name +
                         "." + field.definition->name +
                         "\". Give the value a \"__typename\" or register a type resolver.");
    }
    const TypeDefinition* object_type = schema_.find_type(name);
    if (!object_type || object_type->kind != TypeKind::Object) {
      throw GraphQLError("Abstract type \"" + abstract_type.name + "\" was resolved to \"" + name +
                         "\", which is not an object type of the schema.");
    }
    // The named type must be an object type that belongs to the interface or union being
    // completed.
    if (!schema_.is_possible_type(abstract_type, *object_type)) {
      throw GraphQLError("Runtime Object type \"" + name + "\" is not a possible type for \"" +
                         abstract_type.name + "\".");
    }
    return *object_type;
  }

  const Schema& schema_;
  const ast::Document& document_;
  json::object variables_;
  // Passed unchanged to resolvers and type resolvers. describe_operation gives nullptr.
  void* context_;
  std::vector<GraphQLError> errors_;
  // The single output buffer that every writer appends to and cuts back.
  std::string out_;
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
    // select_operation sets selection_error on both of its nullptr returns, so dereferencing it
    // here always finds an error.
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
    // The coercion errors are moved in as the whole error list.
    errors = std::move(variables.errors);
    return std::nullopt;
  }
  return PreparedOperation{operation, root_type, std::move(variables.values)};
}

}  // namespace

json::object ExecutionResult::to_json() const {
  json::object out;
  // The data text is parsed again, because to_json needs a JSON tree.
  if (data) out["data"] = json::parse(*data);
  if (!errors.empty()) out["errors"] = errors_to_json(errors);
  return out;
}

std::string ExecutionResult::serialize() && {
  // With no data, the const overload writes the body holding only the errors.
  if (!data) return std::as_const(*this).serialize();
  std::string out = std::move(*data);
  // Resetting after the move keeps the result from holding a moved-from string as if it were data.
  data.reset();
  // The data text is reused as the buffer: the prefix is inserted at its front instead of the data
  // being copied into a new string.
  out.insert(0, R"({"data":)");
  if (!errors.empty()) {
    out += R"(,"errors":)";
    append_json_value(out, errors_to_json(errors));
  }
  out += '}';
  return out;
}

std::string ExecutionResult::serialize() const& {
  std::string out;
  out.reserve((data ? data->size() : 0) + 16);
  out += '{';
  if (data) {
    out += R"("data":)";
    out += *data;
  }
  if (!errors.empty()) {
    if (data) out += ',';
    out += R"("errors":)";
    append_json_value(out, errors_to_json(errors));
  }
  out += '}';
  return out;
}

bool ExecutionResult::first_field_is_null() const {
  // Response keys are GraphQL names, so the first key needs no unescaping to be skipped.
  if (!data || !data->starts_with("{\"")) return false;
  // For {"user":null}, the closing quote of the key is found at index 6, and the five characters
  // from index 7 are ":null", so the result is true.
  const std::size_t key_end = data->find('"', 2);
  return key_end != std::string::npos && data->compare(key_end + 1, 5, ":null") == 0;
}

const ast::OperationDefinition* select_operation(const ast::Document& document,
                                                 std::string_view operation_name,
                                                 std::optional<GraphQLError>& error) {
  if (operation_name.empty()) {
    // Without a name, a document with exactly one operation runs it; a document with none or
    // several is an error.
    if (document.operations.size() == 1) return &document.operations.front();
    error.emplace(document.operations.empty()
                      ? "Must provide an operation."
                      : "Must provide operation name if query contains multiple operations.");
    return nullptr;
  }
  for (const ast::OperationDefinition& operation : document.operations) {
    // The first operation with a matching name is chosen.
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
  // The coerced variables are moved into the Executor, which also answers argument coercion for
  // directives and fields.
  Executor executor(schema, document, std::move(prepared->variables), context);
  result.data = executor.run(*prepared->operation, *prepared->root_type, root);
  // Errors are taken after run, because run records them as it writes.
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
  // When selection fails, the call to execute below reports the same selection error.
  if (operation && operation->type != OperationType::Subscription) {
    ExecutionResult result;
    result.errors.emplace_back("Only a subscription operation can receive events.",
                               std::vector{operation->location});
    return result;
  }
  // The event is passed as the root value, so the subscription's root field completes from it.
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

  // Only field collection and argument coercion run here, so no context is given.
  Executor executor(schema, document, std::move(prepared->variables), nullptr);
  try {
    const FieldGroups groups =
        executor.collect_fields(*prepared->root_type, prepared->operation->selection_set);
    // Gives one root field per response key, in first-seen order, with arguments taken from the
    // first node.
    for (const auto& [key, fields] : groups.groups()) {
      const ast::Field& field = *fields.front();
      RootField root_field{field.name, key, {}, field.location};
      const FieldDefinition* definition = prepared->root_type->find_field(field.name);
      if (!definition) definition = schema.meta_field(*prepared->root_type, field.name);
      if (definition) {
        root_field.arguments = coerce_argument_values(
            schema, definition->arguments, field.arguments, field.location, executor.variables());
      }
      overview.root_fields.push_back(std::move(root_field));
    }
  } catch (const GraphQLError& error) {
    overview.errors.push_back(error);
  }
  // The variables are reported as coerced, not as the client sent them.
  overview.variables = executor.variables();
  return overview;
}

}  // namespace quorvia::graphql
