/*
 * Checks a parsed GraphQL document against a schema and returns the errors found, sorted by source
 * position. `validate` builds a one-shot `Validator` whose `run` first checks the field-count
 * limit and stops there if it is exceeded. Otherwise it checks names, then walks each operation
 * and each fragment definition once, recording each one's variable usages and fragment spreads in
 * a `Scope`. Whole-document checks then run on those scopes: fragment cycles, unused fragments,
 * per-operation variables and nesting depth. Every report goes through `report`, which throws
 * `TooManyErrors` at the error cap so that `run` can stop early and append a final notice.
 */
#include "graphql/validation.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "graphql/introspection.h"
#include "graphql/suggestions.h"
#include "graphql/values.h"

namespace quorvia::graphql {
namespace {

using ast::TypeRef;

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Whether a value of type `sub` can be used where `super` is expected (input types only).
bool is_sub_type(const TypeRef& sub, const TypeRef& super) {
  // Non-null and list wrappers are peeled in step. For example, sub `[Int!]!` against super
  // `[Int]` strips the outer `!`, matches list against list, then strips `Int!` to `Int` and
  // compares names, which gives true. Sub `[Int]` against super `[Int!]!` fails at once, because
  // the super is non-null and the sub is not.
  if (super.is_non_null()) return sub.is_non_null() && is_sub_type(sub.inner(), super.inner());
  if (sub.is_non_null()) return is_sub_type(sub.inner(), super);
  if (super.is_list()) return sub.is_list() && is_sub_type(sub.inner(), super.inner());
  if (sub.is_list()) return false;
  return sub.name == super.name;
}

// Searches list items and object fields recursively, so a variable nested at any depth inside a
// literal is found.
bool contains_variable(const ast::Value& value) {
  if (value.kind == ast::Value::Kind::Variable) return true;
  for (const ast::Value& item : value.list) {
    if (contains_variable(item)) return true;
  }
  for (const ast::ObjectField& field : value.fields) {
    if (contains_variable(field.value)) return true;
  }
  return false;
}

// Gives the directive-location name checked against a directive definition's `locations` when a
// directive sits on an operation.
std::string_view location_name(OperationType type) {
  switch (type) {
    case OperationType::Query:
      return "QUERY";
    case OperationType::Mutation:
      return "MUTATION";
    case OperationType::Subscription:
      return "SUBSCRIPTION";
  }
  // Reached only when `type` holds a value outside the three enumerators; that value is then
  // treated as a query.
  return "QUERY";
}

// Thrown by `report` once the error cap is reached and caught only in `run`, which unwinds the
// whole walk in one step.
struct TooManyErrors {};

// Runs every check in one walk over the document. Operations and fragment definitions are
// each walked once with their types known; checks that need the whole picture (variables
// used through fragments, cycles, depth) run afterwards on what the walk recorded.
class Validator {
 public:
  // Holds references only, so the schema, document and options must outlive the validator.
  Validator(const Schema& schema, const ast::Document& document, const ValidationOptions& options)
      : schema_(schema), document_(document), options_(options) {}

  // Call once: the collected errors are moved out on return.
  std::vector<GraphQLError> run() {
    // Too large a document is refused alone: the other checks would cost time in its size.
    if (check_field_counts()) return std::move(errors_);
    bool too_many_errors = false;
    try {
      check_operation_names();
      check_fragment_names();
      // Sized before the loop so each operation's scope sits at the same index as the operation
      // and no reference to a scope moves while it is filled.
      operation_scopes_.resize(document_.operations.size());
      for (std::size_t i = 0; i < document_.operations.size(); ++i) {
        visit_operation(document_.operations[i], operation_scopes_[i]);
      }
      for (const ast::FragmentDefinition& fragment : document_.fragments) {
        // A repeated name was reported already; only the first definition counts.
        if (fragment_scopes_.count(fragment.name) > 0) continue;
        // `operator[]` creates the scope under the fragment's name before the walk fills it, and
        // the `count` check above relies on that entry.
        visit_fragment_definition(fragment, fragment_scopes_[fragment.name]);
      }
      // The checks from here on need every scope filled, so they must come after both loops.
      check_fragment_cycles();
      check_unused_fragments();
      for (std::size_t i = 0; i < document_.operations.size(); ++i) {
        check_operation_variables(document_.operations[i], operation_scopes_[i]);
        check_depth(document_.operations[i]);
      }
    } catch (const TooManyErrors&) {
      too_many_errors = true;
    }
    // Every error here carries at least one location.
    std::stable_sort(errors_.begin(), errors_.end(), [](const auto& a, const auto& b) {
      // Stable sort keeps errors that share a position in the order they were reported.
      const SourceLocation& x = a.locations().front();
      const SourceLocation& y = b.locations().front();
      return x.line != y.line ? x.line < y.line : x.column < y.column;
    });
    if (too_many_errors) {
      // Added after sorting, so this notice, which has no location, is always last.
      errors_.emplace_back("Too many validation errors, error limit reached. Validation aborted.");
    }
    return std::move(errors_);
  }

 private:
  // A variable written somewhere in an operation or fragment, with the type it must fit.
  struct VariableUsage {
    // The variable name without the `$`, as held in the value's text.
    std::string name;
    SourceLocation location;
    const TypeRef* expected = nullptr;  // nullptr where the position's type is unknown
    // True when the argument or input field in this position declares a default, which lets a
    // nullable variable feed a non-null position.
    bool position_has_default = false;
  };

  // What one operation or fragment definition uses directly.
  struct Scope {
    // Variables written directly in this definition. The usages inside fragments it spreads are
    // joined later through `spreads`.
    std::vector<VariableUsage> variables;
    // Pointers into the document, including spreads of unknown fragments; later passes skip names
    // that have no scope.
    std::vector<const ast::FragmentSpread*> spreads;
  };

  // The cap is checked before adding, so at most `max_errors` errors are kept. With `max_errors`
  // at 0, the first report throws.
  void report(const std::string& message, std::vector<SourceLocation> locations) {
    if (errors_.size() >= options_.max_errors) throw TooManyErrors{};
    errors_.emplace_back(message, std::move(locations));
  }

  // Offers every schema type name as a spelling candidate for an unknown type.
  std::vector<std::string> type_names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : schema_.types()) names.push_back(name);
    return names;
  }

  void report_unknown_type(const std::string& name, SourceLocation location) {
    report("Unknown type " + quoted(name) + "." + did_you_mean(suggestion_list(name, type_names())),
           {location});
  }

  // ---- Document-wide names ----

  void check_operation_names() {
    // Only named operations are checked for duplicates. An anonymous one is an error whenever the
    // document has more than one operation.
    std::set<std::string> seen;
    for (const ast::OperationDefinition& operation : document_.operations) {
      if (operation.name.empty()) {
        if (document_.operations.size() > 1) {
          report("This anonymous operation must be the only defined operation.",
                 {operation.location});
        }
      } else if (!seen.insert(operation.name).second) {
        report("There can be only one operation named " + quoted(operation.name) + ".",
               {operation.location});
      }
    }
  }

  // Each repeated definition after the first is reported at its own location.
  void check_fragment_names() {
    std::set<std::string> seen;
    for (const ast::FragmentDefinition& fragment : document_.fragments) {
      if (!seen.insert(fragment.name).second) {
        report("There can be only one fragment named " + quoted(fragment.name) + ".",
               {fragment.location});
      }
    }
  }

  // ---- Operations and fragment definitions ----

  void visit_operation(const ast::OperationDefinition& operation, Scope& scope) {
    // Variable definitions come first, so a default value's variables are recorded in this
    // operation's scope like any other usage.
    check_variable_definitions(operation, scope);
    visit_directives(operation.directives, location_name(operation.type), scope);
    // A missing root type is reported, but the selection set is still walked with a null parent so
    // variables and spreads get recorded.
    const TypeDefinition* root = schema_.root_type(operation.type);
    if (!root) {
      report("The " + std::string(to_string(operation.type)) +
                 " operation is not supported by the schema.",
             {operation.location});
    }
    visit_selection_set(root, operation.selection_set, scope);

    // Response keys are gathered through inline fragments and spreads. For example, `subscription
    // { a b: a }` yields two keys and is reported, while `{ a ...F }` with F selecting only `a`
    // yields one key and passes.
    if (operation.type == OperationType::Subscription) {
      std::set<std::string> keys;
      std::set<std::string> visited;
      collect_response_keys(operation.selection_set, keys, visited);
      if (keys.size() > 1) {
        const std::string who = operation.name.empty() ? "Anonymous Subscription"
                                                       : "Subscription " + quoted(operation.name);
        report(who + " must select only one top level field.", {operation.location});
      }
    }
  }

  // `visited_fragments` makes each fragment count once, so repeated or cyclic spreads cannot
  // recurse forever. Unknown fragments add no keys.
  void collect_response_keys(const ast::SelectionSet& selections, std::set<std::string>& keys,
                             std::set<std::string>& visited_fragments) {
    for (const ast::Selection& selection : selections) {
      if (const auto* field = std::get_if<ast::Field>(&selection.node)) {
        keys.insert(field->response_key());
      } else if (const auto* inline_fragment = std::get_if<ast::InlineFragment>(&selection.node)) {
        collect_response_keys(inline_fragment->selection_set, keys, visited_fragments);
      } else {
        const auto& spread = std::get<ast::FragmentSpread>(selection.node);
        if (!visited_fragments.insert(spread.name).second) continue;
        if (const ast::FragmentDefinition* fragment = document_.find_fragment(spread.name)) {
          collect_response_keys(fragment->selection_set, keys, visited_fragments);
        }
      }
    }
  }

  // Repeated names are reported but still checked. The loop skips the default value when the type
  // is unknown or not an input type, since that type has already produced an error.
  void check_variable_definitions(const ast::OperationDefinition& operation, Scope& scope) {
    std::set<std::string> seen;
    for (const ast::VariableDefinition& definition : operation.variables) {
      const std::string variable = quoted("$" + definition.name);
      if (!seen.insert(definition.name).second) {
        report("There can be only one variable named " + variable + ".", {definition.location});
      }
      visit_directives(definition.directives, "VARIABLE_DEFINITION", scope);
      const TypeDefinition* type = schema_.find_type(definition.type.named_type());
      if (!type) {
        report_unknown_type(definition.type.named_type(), definition.type.location);
        continue;
      }
      if (!type->is_input()) {
        report("Variable " + variable + " cannot be non-input type " +
                   quoted(ast::to_string(definition.type)) + ".",
               {definition.type.location});
        continue;
      }
      if (definition.default_value) {
        // The default literal is checked against the variable's own declared type.
        visit_value(*definition.default_value, &definition.type, false, scope);
      }
    }
  }

  // Each fragment definition is walked once against its own type condition, not once per spread.
  void visit_fragment_definition(const ast::FragmentDefinition& fragment, Scope& scope) {
    visit_directives(fragment.directives, "FRAGMENT_DEFINITION", scope);
    const TypeDefinition* type = schema_.find_type(fragment.type_condition);
    if (!type) {
      report_unknown_type(fragment.type_condition, fragment.location);
    } else if (!type->is_composite()) {
      report("Fragment " + quoted(fragment.name) + " cannot condition on non composite type " +
                 quoted(type->name) + ".",
             {fragment.location});
      // Cleared so the selections below are walked only to record variables and spreads, with no
      // field errors under a type already reported.
      type = nullptr;
    }
    visit_selection_set(type, fragment.selection_set, scope);
  }

  // ---- Selections ----

  // `parent` is nullptr when the type is unknown (an earlier error); the walk then only
  // records variables and spreads.
  void visit_selection_set(const TypeDefinition* parent, const ast::SelectionSet& selections,
                           Scope& scope) {
    // Conflicts are checked per selection set, and only when the parent type is known.
    if (parent) check_overlapping_fields(*parent, selections);
    for (const ast::Selection& selection : selections) {
      if (const auto* field = std::get_if<ast::Field>(&selection.node)) {
        visit_directives(field->directives, "FIELD", scope);
        visit_field(parent, *field, scope);
      } else if (const auto* fragment = std::get_if<ast::InlineFragment>(&selection.node)) {
        visit_directives(fragment->directives, "INLINE_FRAGMENT", scope);
        visit_inline_fragment(parent, *fragment, scope);
      } else {
        const auto& spread = std::get<ast::FragmentSpread>(selection.node);
        visit_directives(spread.directives, "FRAGMENT_SPREAD", scope);
        visit_fragment_spread(parent, spread, scope);
      }
    }
  }

  // The return type reached here decides whether a sub-selection is required, forbidden, or walked
  // with a null parent.
  void visit_field(const TypeDefinition* parent, const ast::Field& field, Scope& scope) {
    const FieldDefinition* definition = nullptr;
    const TypeDefinition* return_type = nullptr;
    // Built once and shared by every call; its address serves as `return_ref` for `__typename`, so
    // messages print `String!`.
    static const TypeRef kTypenameType = TypeRef::non_null(TypeRef::named("String"));
    const TypeRef* return_ref = nullptr;

    // `__typename` is answered on any known parent, including unions, before any field lookup.
    if (parent && field.name == "__typename") {
      return_type = schema_.find_type("String");
      return_ref = &kTypenameType;
    } else if (parent) {
      // A union is never searched for its own fields, so only `meta_field` can supply a definition
      // there.
      definition = parent->kind == TypeKind::Union ? nullptr : parent->find_field(field.name);
      if (!definition) definition = schema_.meta_field(*parent, field.name);
      // Introspection fields are reported here but still walked as known fields, so their
      // arguments and selections are still checked.
      if (definition && !options_.allow_introspection && is_introspection_field(field.name)) {
        report("Introspection is turned off on this service, so " + quoted(field.name) +
                   " cannot be queried.",
               {field.location});
      }
      if (!definition) {
        report("Cannot query field " + quoted(field.name) + " on type " + quoted(parent->name) +
                   "." + field_suggestion(*parent, field.name),
               {field.location});
      } else {
        return_ref = &definition->type;
        return_type = schema_.find_type(definition->type.named_type());
      }
    }

    // Arguments are visited even when the field is unknown, with no definitions and an empty
    // owner, so the variables inside them are still recorded.
    visit_arguments(definition ? &definition->arguments : nullptr, field.arguments,
                    definition ? "field " + quoted(parent->name + "." + field.name) : "", scope);
    if (definition) {
      for (const InputValue& argument : definition->arguments) {
        // For example, an argument `id: ID!` without a default that is absent from the call
        // produces an error at the field.
        if (!is_required(argument) || has_argument(field.arguments, argument.name)) continue;
        report("Field " + quoted(field.name) + " argument " + quoted(argument.name) + " of type " +
                   quoted(ast::to_string(argument.type)) + " is required, but it was not provided.",
               {field.location});
      }
    }

    // The leaf and composite checks need a known return type. A field left unknown above gets
    // neither check.
    if (return_type && return_type->is_leaf() && !field.selection_set.empty()) {
      report("Field " + quoted(field.name) + " must not have a selection since type " +
                 quoted(ast::to_string(*return_ref)) + " has no subfields.",
             {field.location});
    }
    if (return_type && return_type->is_composite() && field.selection_set.empty()) {
      report("Field " + quoted(field.name) + " of type " + quoted(ast::to_string(*return_ref)) +
                 " must have a selection of subfields. Did you mean \"" + field.name +
                 " { ... }\"?",
             {field.location});
    }
    if (!field.selection_set.empty()) {
      const bool composite = return_type && return_type->is_composite();
      // A selection under a leaf or unknown type is still walked with a null parent, so its
      // variables are recorded.
      visit_selection_set(composite ? return_type : nullptr, field.selection_set, scope);
    }
  }

  // Suggests fields of the same type, or for an interface or union the object types that
  // do have the field.
  std::string field_suggestion(const TypeDefinition& parent, const std::string& name) const {
    // On an interface or union, a field missing there but present on some possible types leads to
    // suggesting an inline fragment on those types, in sorted order.
    if (parent.is_abstract()) {
      std::vector<std::string> types_with_field;
      for (const std::string& type_name : parent.possible_types) {
        const TypeDefinition* type = schema_.find_type(type_name);
        if (type && type->find_field(name)) types_with_field.push_back(type_name);
      }
      std::sort(types_with_field.begin(), types_with_field.end());
      if (!types_with_field.empty()) {
        return did_you_mean(types_with_field, "to use an inline fragment on");
      }
    }
    std::vector<std::string> names;
    for (const FieldDefinition& field : parent.fields) names.push_back(field.name);
    // Otherwise suggestions come from the parent's own field names that are close to the
    // misspelled one.
    return did_you_mean(suggestion_list(name, names));
  }

  void visit_inline_fragment(const TypeDefinition* parent, const ast::InlineFragment& fragment,
                             Scope& scope) {
    // Without a type condition, the fragment applies to the enclosing type.
    const TypeDefinition* type = parent;
    if (!fragment.type_condition.empty()) {
      type = schema_.find_type(fragment.type_condition);
      if (!type) {
        report_unknown_type(fragment.type_condition, fragment.location);
      } else if (!type->is_composite()) {
        report("Fragment cannot condition on non composite type " + quoted(type->name) + ".",
               {fragment.location});
        type = nullptr;
      } else if (parent && !schema_.types_overlap(*parent, *type)) {
        report("Fragment cannot be spread here as objects of type " + quoted(parent->name) +
                   " can never be of type " + quoted(type->name) + ".",
               {fragment.location});
      }
    }
    visit_selection_set(type, fragment.selection_set, scope);
  }

  void visit_fragment_spread(const TypeDefinition* parent, const ast::FragmentSpread& spread,
                             Scope& scope) {
    // Recorded before the lookup, so unknown fragment names are also kept; later passes skip them.
    scope.spreads.push_back(&spread);
    // The fragment's selections are not walked here. They were, or will be, walked once from its
    // definition.
    const ast::FragmentDefinition* fragment = document_.find_fragment(spread.name);
    if (!fragment) {
      report("Unknown fragment " + quoted(spread.name) + ".", {spread.location});
      return;
    }
    const TypeDefinition* type = schema_.find_type(fragment->type_condition);
    // An unknown or non-composite type condition is reported with the fragment definition, so this
    // spread stays silent about it.
    if (parent && type && type->is_composite() && !schema_.types_overlap(*parent, *type)) {
      report("Fragment " + quoted(spread.name) + " cannot be spread here as objects of type " +
                 quoted(parent->name) + " can never be of type " + quoted(type->name) + ".",
             {spread.location});
    }
  }

  // ---- Arguments, directives and values ----

  static bool is_required(const InputValue& argument) {
    // `Int!` without a default is required; `Int! = 5` and `Int` are not.
    return argument.type.is_non_null() && !argument.default_value;
  }

  static bool has_argument(const std::vector<ast::Argument>& arguments, std::string_view name) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [&](const ast::Argument& argument) { return argument.name == name; });
  }

  // `definitions` is nullptr when the owner is unknown; `owner` names it in messages,
  // e.g. `field "Query.task"` or `directive "@skip"`.
  void visit_arguments(const std::vector<InputValue>* definitions,
                       const std::vector<ast::Argument>& arguments, const std::string& owner,
                       Scope& scope) {
    // Repeated arguments are reported, and each copy is still checked below.
    std::set<std::string> seen;
    for (const ast::Argument& argument : arguments) {
      if (!seen.insert(argument.name).second) {
        report("There can be only one argument named " + quoted(argument.name) + ".",
               {argument.location});
      }
      const InputValue* definition = nullptr;
      if (definitions) {
        // With no early exit, the last definition with a matching name is the one used.
        for (const InputValue& candidate : *definitions) {
          if (candidate.name == argument.name) definition = &candidate;
        }
        if (!definition) {
          std::vector<std::string> names;
          for (const InputValue& candidate : *definitions) names.push_back(candidate.name);
          report("Unknown argument " + quoted(argument.name) + " on " + owner + "." +
                     did_you_mean(suggestion_list(argument.name, names)),
                 {argument.location});
        }
      }
      // An unknown argument's value is walked with no expected type, only to record its variables.
      visit_value(argument.value, definition ? &definition->type : nullptr,
                  definition && definition->default_value.has_value(), scope);
    }
  }

  void visit_directives(const std::vector<ast::Directive>& directives, std::string_view location,
                        Scope& scope) {
    std::set<std::string> seen;
    for (const ast::Directive& directive : directives) {
      const std::string name = quoted("@" + directive.name);
      // An unknown directive's arguments are walked only for their variables. Its location,
      // repetition and required arguments are not checked.
      const DirectiveDefinition* definition = schema_.find_directive(directive.name);
      if (!definition) {
        report("Unknown directive " + name + ".", {directive.location});
        visit_arguments(nullptr, directive.arguments, "", scope);
        continue;
      }
      // `location` is a name such as `FIELD` or `QUERY`, and it must appear among the definition's
      // allowed locations.
      if (std::find(definition->locations.begin(), definition->locations.end(), location) ==
          definition->locations.end()) {
        report("Directive " + name + " may not be used on " + std::string(location) + ".",
               {directive.location});
      }
      // Any repeat of a directive in one list is reported.
      if (!seen.insert(directive.name).second) {
        report("The directive " + name + " can only be used once at this location.",
               {directive.location});
      }
      visit_arguments(&definition->arguments, directive.arguments, "directive " + name, scope);
      for (const InputValue& argument : definition->arguments) {
        if (!is_required(argument) || has_argument(directive.arguments, argument.name)) continue;
        report("Directive " + name + " argument " + quoted(argument.name) + " of type " +
                   quoted(ast::to_string(argument.type)) + " is required, but it was not provided.",
               {directive.location});
      }
    }
  }

  // Checks a literal against the type of its position and records the variables in it.
  void visit_value(const ast::Value& value, const TypeRef* expected, bool position_has_default,
                   Scope& scope) {
    using Kind = ast::Value::Kind;
    // A variable is not checked here. Its declared type is compared with `expected` later, in
    // `check_operation_variables`.
    if (value.kind == Kind::Variable) {
      scope.variables.push_back({value.text, value.location, expected, position_has_default});
      return;
    }
    // With no expected type, the value is only searched for variables.
    if (!expected) {
      for (const ast::Value& item : value.list) visit_value(item, nullptr, false, scope);
      for (const ast::ObjectField& field : value.fields) {
        visit_value(field.value, nullptr, false, scope);
      }
      return;
    }

    const std::string type_text = quoted(ast::to_string(*expected));
    // Null is allowed in any nullable position, even one whose named type is unknown.
    if (value.kind == Kind::Null) {
      if (expected->is_non_null()) {
        report("Expected value of type " + type_text + ", found null.", {value.location});
      }
      return;
    }
    // The non-null wrapper has been handled by the null check above, so the rest matches against
    // the nullable form.
    const TypeRef& type = expected->nullable();
    if (type.is_list()) {
      if (value.kind == Kind::List) {
        for (const ast::Value& item : value.list) visit_value(item, &type.inner(), false, scope);
      } else {
        // A single value in a list position is checked as one item. For example, `5` where `[Int]`
        // is expected is checked as `Int`.
        visit_value(value, &type.inner(), false, scope);
      }
      return;
    }

    const TypeDefinition* definition = schema_.find_type(type.name);
    if (!definition) return;  // reported with the variable or argument definition
    if (definition->kind == TypeKind::InputObject) {
      visit_input_object(value, *definition, type_text, scope);
      return;
    }
    // This walk only records variables. The leaf check below still judges the list or object
    // itself.
    if (value.kind == Kind::List || value.kind == Kind::Object) {
      // Lists and objects may still hide variables; custom scalars accept such values.
      visit_value(value, nullptr, false, scope);
    }
    // A custom scalar cannot judge a value whose variables are not known yet.
    if (!definition->is_builtin_scalar() && definition->kind == TypeKind::Scalar &&
        contains_variable(value)) {
      return;
    }
    try {
      // Any `GraphQLError` thrown while parsing the literal is reported below with the literal's
      // location and printed form.
      parse_leaf_literal(*definition, value, nullptr);
    } catch (const GraphQLError& error) {
      report("Expected value of type " + type_text + ", found " + ast::print_value(value) + "; " +
                 error.message(),
             {value.location});
    }
  }

  void visit_input_object(const ast::Value& value, const TypeDefinition& type,
                          const std::string& type_text, Scope& scope) {
    // A non-object value is reported once, then walked only for its variables.
    if (value.kind != ast::Value::Kind::Object) {
      report("Expected value of type " + type_text + ", found " + ast::print_value(value) + ".",
             {value.location});
      visit_value(value, nullptr, false, scope);
      return;
    }
    std::set<std::string> seen;
    for (const ast::ObjectField& field : value.fields) {
      // Repeated fields are reported, and each copy is still checked against its definition.
      if (!seen.insert(field.name).second) {
        report("There can be only one input field named " + quoted(field.name) + ".",
               {field.location});
      }
      const InputValue* definition = type.find_input_field(field.name);
      if (!definition) {
        std::vector<std::string> names;
        for (const InputValue& candidate : type.input_fields) names.push_back(candidate.name);
        report("Field " + quoted(field.name) + " is not defined by type " + quoted(type.name) +
                   "." + did_you_mean(suggestion_list(field.name, names)),
               {field.location});
      }
      // Unknown fields are walked with no expected type, only to record variables.
      visit_value(field.value, definition ? &definition->type : nullptr,
                  definition && definition->default_value.has_value(), scope);
    }
    // Required input fields must appear. For example, an input type with `id: ID!` given `{}` is
    // reported at the object literal.
    for (const InputValue& definition : type.input_fields) {
      if (!is_required(definition) || seen.count(definition.name) > 0) continue;
      report("Field " + quoted(type.name + "." + definition.name) + " of required type " +
                 quoted(ast::to_string(definition.type)) + " was not provided.",
             {value.location});
    }
  }

  // ---- Fields that share a response key ----

  struct KeyedField {
    // Points into the document. `parent` is the type the field was selected on, after fragment
    // conditions are applied.
    const ast::Field* field;
    const TypeDefinition* parent;
  };

  // Flattens inline fragments and spreads into one map from response key to every field that
  // answers under it.
  void collect_keyed_fields(const TypeDefinition& parent, const ast::SelectionSet& selections,
                            std::map<std::string, std::vector<KeyedField>>& fields,
                            std::set<std::string>& visited_fragments) const {
    for (const ast::Selection& selection : selections) {
      if (const auto* field = std::get_if<ast::Field>(&selection.node)) {
        fields[field->response_key()].push_back({field, &parent});
        continue;
      }
      const ast::SelectionSet* inner = nullptr;
      std::string condition;
      if (const auto* inline_fragment = std::get_if<ast::InlineFragment>(&selection.node)) {
        inner = &inline_fragment->selection_set;
        condition = inline_fragment->type_condition;
      } else {
        const auto& spread = std::get<ast::FragmentSpread>(selection.node);
        const ast::FragmentDefinition* definition = document_.find_fragment(spread.name);
        // Each named fragment is expanded at most once per flatten, which stops cycles. Unknown
        // fragments add nothing.
        if (!definition || !visited_fragments.insert(spread.name).second) continue;
        inner = &definition->selection_set;
        condition = definition->type_condition;
      }
      // A condition naming an unknown or non-composite type drops the fragment's fields from the
      // comparison.
      const TypeDefinition* type = condition.empty() ? &parent : schema_.find_type(condition);
      if (type && type->is_composite()) {
        collect_keyed_fields(*type, *inner, fields, visited_fragments);
      }
    }
  }

  // Arguments are matched by name and compared by their printed values, so `f(a: 1, b: 2)` matches
  // `f(b: 2, a: 1)`.
  static bool same_arguments(const ast::Field& a, const ast::Field& b) {
    if (a.arguments.size() != b.arguments.size()) return false;
    for (const ast::Argument& argument : a.arguments) {
      auto match =
          std::find_if(b.arguments.begin(), b.arguments.end(),
                       [&](const ast::Argument& other) { return other.name == argument.name; });
      if (match == b.arguments.end() ||
          ast::print_value(match->value) != ast::print_value(argument.value)) {
        return false;
      }
    }
    return true;
  }

  // Two fields answering under one key must ask the same question. Only fields that can
  // apply to the same object are compared; sub-selections are not merged here.
  void check_overlapping_fields(const TypeDefinition& parent, const ast::SelectionSet& selections) {
    std::map<std::string, std::vector<KeyedField>> fields;
    std::set<std::string> visited_fragments;
    collect_keyed_fields(parent, selections, fields, visited_fragments);
    // Each later candidate is compared only with the first field for its key.
    for (const auto& [key, candidates] : fields) {
      for (std::size_t i = 1; i < candidates.size(); ++i) {
        const KeyedField& first = candidates.front();
        const KeyedField& other = candidates[i];
        // Fields on two different object types can never apply to the same object, so they cannot
        // conflict.
        const bool exclusive = first.parent != other.parent &&
                               first.parent->kind == TypeKind::Object &&
                               other.parent->kind == TypeKind::Object;
        if (exclusive) continue;
        std::string reason;
        // For example, `{ a: foo a: bar }` gives key "a" with the reason "foo" and "bar" are
        // different fields.
        if (first.field->name != other.field->name) {
          reason = quoted(first.field->name) + " and " + quoted(other.field->name) +
                   " are different fields";
        } else if (!same_arguments(*first.field, *other.field)) {
          reason = "they have differing arguments";
        } else {
          continue;
        }
        const std::pair<const ast::Field*, const ast::Field*> pair{first.field, other.field};
        // Nested selection sets flatten the same fields again on later calls, so each pair is
        // reported only once over the whole run.
        if (!reported_conflicts_.insert(pair).second) continue;
        report("Fields " + quoted(key) + " conflict because " + reason +
                   ". Use different aliases on the fields to fetch both if this was intentional.",
               {first.field->location, other.field->location});
        // At most one conflict is reported per key in each call.
        break;
      }
    }
  }

  // ---- Fragments as a whole ----

  void check_fragment_cycles() {
    // `visited` is shared by all roots, so each fragment is explored once in total.
    // `index_in_path` holds the fragments on the current path and where each one's spreads begin
    // in `spread_path`.
    std::set<std::string> visited;
    std::vector<const ast::FragmentSpread*> spread_path;
    std::map<std::string, std::size_t> index_in_path;
    for (const auto& [name, scope] : fragment_scopes_) {
      detect_cycles(name, visited, spread_path, index_in_path);
    }
  }

  void detect_cycles(const std::string& name, std::set<std::string>& visited,
                     std::vector<const ast::FragmentSpread*>& spread_path,
                     std::map<std::string, std::size_t>& index_in_path) {
    // A fragment already explored from an earlier path is not explored again.
    if (!visited.insert(name).second) return;
    auto scope = fragment_scopes_.find(name);
    // A fragment that spreads nothing cannot be part of a cycle.
    if (scope == fragment_scopes_.end() || scope->second.spreads.empty()) return;
    index_in_path[name] = spread_path.size();
    for (const ast::FragmentSpread* spread : scope->second.spreads) {
      spread_path.push_back(spread);
      // A spread whose target is on the current path closes a cycle that starts at that target's
      // index.
      auto cycle_start = index_in_path.find(spread->name);
      if (cycle_start == index_in_path.end()) {
        detect_cycles(spread->name, visited, spread_path, index_in_path);
      } else {
        std::string via;
        std::vector<SourceLocation> locations;
        // For example, A spreads B and B spreads A: from A the path becomes [B, A] and A is at
        // index 0. Both spread locations are reported, and the via list is "B", leaving out the
        // last spread, which is the repeated fragment itself. When A spreads A, the via list is
        // empty.
        for (std::size_t i = cycle_start->second; i < spread_path.size(); ++i) {
          locations.push_back(spread_path[i]->location);
          if (i + 1 == spread_path.size()) continue;
          via += (via.empty() ? "" : ", ") + quoted(spread_path[i]->name);
        }
        report("Cannot spread fragment " + quoted(spread->name) + " within itself" +
                   (via.empty() ? "." : " via " + via + "."),
               std::move(locations));
      }
      spread_path.pop_back();
    }
    // Removed on the way out, so only fragments on the current path count as cycle starts.
    index_in_path.erase(name);
  }

  // Every fragment reachable from the scope, each once.
  std::vector<std::string> reachable_fragments(const Scope& start) const {
    // Iterative depth-first search. `seen` stops loops, and names without a scope (unknown
    // fragments) are skipped without being listed.
    std::vector<std::string> found;
    std::set<std::string> seen;
    std::vector<const Scope*> pending{&start};
    while (!pending.empty()) {
      const Scope* scope = pending.back();
      pending.pop_back();
      for (const ast::FragmentSpread* spread : scope->spreads) {
        if (!seen.insert(spread->name).second) continue;
        auto next = fragment_scopes_.find(spread->name);
        if (next == fragment_scopes_.end()) continue;
        found.push_back(spread->name);
        pending.push_back(&next->second);
      }
    }
    return found;
  }

  void check_unused_fragments() {
    // A fragment counts as used only when some operation reaches it. Spreads from unused fragments
    // alone do not count.
    std::set<std::string> used;
    for (const Scope& scope : operation_scopes_) {
      for (const std::string& name : reachable_fragments(scope)) used.insert(name);
    }
    for (const ast::FragmentDefinition& fragment : document_.fragments) {
      // Repeated definitions share a name, so they are all reported together or not at all.
      if (used.count(fragment.name) == 0) {
        report("Fragment " + quoted(fragment.name) + " is never used.", {fragment.location});
      }
    }
  }

  // ---- Variables of an operation, including those used by its fragments ----

  void check_operation_variables(const ast::OperationDefinition& operation, const Scope& scope) {
    // Pointers into scope vectors stay valid because no scope changes after the walk.
    std::vector<const VariableUsage*> usages;
    for (const VariableUsage& usage : scope.variables) usages.push_back(&usage);
    for (const std::string& name : reachable_fragments(scope)) {
      for (const VariableUsage& usage : fragment_scopes_.at(name).variables) {
        usages.push_back(&usage);
      }
    }

    auto find_definition = [&](const std::string& name) -> const ast::VariableDefinition* {
      for (const ast::VariableDefinition& definition : operation.variables) {
        if (definition.name == name) return &definition;
      }
      return nullptr;
    };

    std::set<std::string> used;
    for (const VariableUsage* usage : usages) {
      used.insert(usage->name);
      const std::string variable = quoted("$" + usage->name);
      const ast::VariableDefinition* definition = find_definition(usage->name);
      // Each usage of an undefined variable is reported, at both the usage and the operation.
      if (!definition) {
        report(operation.name.empty() ? "Variable " + variable + " is not defined."
                                      : "Variable " + variable + " is not defined by operation " +
                                            quoted(operation.name) + ".",
               {usage->location, operation.location});
        continue;
      }
      const TypeDefinition* type = schema_.find_type(definition->type.named_type());
      // No type check is possible when the position's type is unknown, and an unknown or non-input
      // variable type was already reported with its definition.
      if (!usage->expected || !type || !type->is_input()) continue;
      if (!allowed_in_position(*definition, *usage)) {
        report("Variable " + variable + " of type " + quoted(ast::to_string(definition->type)) +
                   " used in position expecting type " + quoted(ast::to_string(*usage->expected)) +
                   ".",
               {definition->location, usage->location});
      }
    }
    // A variable counts as used even when its only usage is inside a reached fragment.
    for (const ast::VariableDefinition& definition : operation.variables) {
      if (used.count(definition.name) > 0) continue;
      const std::string variable = quoted("$" + definition.name);
      report(operation.name.empty() ? "Variable " + variable + " is never used."
                                    : "Variable " + variable + " is never used in operation " +
                                          quoted(operation.name) + ".",
             {definition.location});
    }
  }

  // A nullable variable may feed a non-null position when a default fills the gap.
  static bool allowed_in_position(const ast::VariableDefinition& definition,
                                  const VariableUsage& usage) {
    // For example, `$n: Int = 3` may feed `Int!` because of its non-null default, but plain `$n:
    // Int` may not. A default of `null` does not count.
    const TypeRef& location_type = *usage.expected;
    if (location_type.is_non_null() && !definition.type.is_non_null()) {
      const bool has_non_null_default =
          definition.default_value && definition.default_value->kind != ast::Value::Kind::Null;
      if (!has_non_null_default && !usage.position_has_default) return false;
      // Having allowed the missing non-null, only the rest of the position's type is compared.
      return is_sub_type(definition.type, location_type.inner());
    }
    return is_sub_type(definition.type, location_type);
  }

  // ---- Size ----

  // Reports each operation that selects more than max_fields fields; true when one did.
  bool check_field_counts() {
    // A `max_fields` of 0 turns the size check off.
    if (options_.max_fields == 0) return false;
    // Shared across operations, so each fragment's count is computed once per run.
    std::map<std::string, std::size_t, std::less<>> fragment_counts;
    for (const ast::OperationDefinition& operation : document_.operations) {
      std::set<std::string, std::less<>> in_progress;
      if (count_fields(operation.selection_set, fragment_counts, in_progress) <=
          options_.max_fields) {
        continue;
      }
      const std::string subject =
          operation.name.empty() ? "The operation" : "The operation " + quoted(operation.name);
      // Added directly rather than through `report`, so these errors are not limited by
      // `max_errors`.
      errors_.emplace_back(subject + " selects more than " + std::to_string(options_.max_fields) +
                               " fields, counting aliases and each fragment where it is spread. "
                               "Ask for fewer fields, or split it into several operations.",
                           std::vector{operation.location});
    }
    // Errors are still empty on entry, since this check runs first.
    return !errors_.empty();
  }

  // The fields `selections` makes with fragments expanded, stopping once past max_fields: each
  // fragment is counted once and remembered, so nested spreads cannot make this explode.
  std::size_t count_fields(const ast::SelectionSet& selections,
                           std::map<std::string, std::size_t, std::less<>>& fragment_counts,
                           std::set<std::string, std::less<>>& in_progress) const {
    // Counts are capped at one past the limit, so totals cannot grow past it however often
    // fragments repeat. Stored fragment counts are capped the same way, which is enough to tell
    // whether the limit is crossed.
    const std::size_t past_limit = options_.max_fields + 1;
    std::size_t count = 0;
    for (const ast::Selection& selection : selections) {
      if (count >= past_limit) break;
      if (const auto* field = std::get_if<ast::Field>(&selection.node)) {
        // For example, with `max_fields` = 2 (cap 3), `{ a { b c } d }` counts a as 1 + 2 = 3,
        // stops before d and returns 3, which is reported.
        count += 1 + count_fields(field->selection_set, fragment_counts, in_progress);
      } else if (const auto* fragment = std::get_if<ast::InlineFragment>(&selection.node)) {
        count += count_fields(fragment->selection_set, fragment_counts, in_progress);
      } else {
        const std::string& name = std::get<ast::FragmentSpread>(selection.node).name;
        if (const auto known = fragment_counts.find(name); known != fragment_counts.end()) {
          count += known->second;
          continue;
        }
        const ast::FragmentDefinition* definition = document_.find_fragment(name);
        // Unknown fragments and cycles are reported by the checks that follow.
        if (!definition || !in_progress.insert(name).second) continue;
        const std::size_t fragment_count =
            count_fields(definition->selection_set, fragment_counts, in_progress);
        in_progress.erase(name);
        fragment_counts.emplace(name, fragment_count);
        count += fragment_count;
      }
    }
    return std::min(count, past_limit);
  }

  // ---- Depth ----

  void check_depth(const ast::OperationDefinition& operation) {
    // A zero or negative `max_depth` turns the depth check off.
    if (options_.max_depth <= 0) return;
    std::map<std::string, int> fragment_depths;
    std::set<std::string> in_progress;
    // Only fields add levels. For example, `{ a { b { c } } }` is 3 deep, and a spread or inline
    // fragment adds none of its own.
    const int depth = selection_depth(operation.selection_set, fragment_depths, in_progress);
    if (depth <= options_.max_depth) return;
    const std::string subject =
        operation.name.empty() ? "The operation" : "The operation " + quoted(operation.name);
    report(subject + " is nested " + std::to_string(depth) + " levels deep; the limit is " +
               std::to_string(options_.max_depth) + ".",
           {operation.location});
  }

  int selection_depth(const ast::SelectionSet& selections,
                      std::map<std::string, int>& fragment_depths,
                      std::set<std::string>& in_progress) const {
    int deepest = 0;
    for (const ast::Selection& selection : selections) {
      if (const auto* field = std::get_if<ast::Field>(&selection.node)) {
        deepest = std::max(deepest,
                           1 + selection_depth(field->selection_set, fragment_depths, in_progress));
      } else if (const auto* fragment = std::get_if<ast::InlineFragment>(&selection.node)) {
        deepest = std::max(deepest,
                           selection_depth(fragment->selection_set, fragment_depths, in_progress));
      } else {
        const std::string& name = std::get<ast::FragmentSpread>(selection.node).name;
        // A fragment's depth is stored relative to where it is spread and reused for later spreads
        // in the same operation.
        auto known = fragment_depths.find(name);
        if (known != fragment_depths.end()) {
          deepest = std::max(deepest, known->second);
          continue;
        }
        const ast::FragmentDefinition* definition = document_.find_fragment(name);
        // A cycle was reported already; stop going round it.
        if (!definition || !in_progress.insert(name).second) continue;
        const int depth = selection_depth(definition->selection_set, fragment_depths, in_progress);
        in_progress.erase(name);
        fragment_depths[name] = depth;
        deepest = std::max(deepest, depth);
      }
    }
    return deepest;
  }

  // The schema, document and options are borrowed, not owned.
  const Schema& schema_;
  const ast::Document& document_;
  const ValidationOptions& options_;
  std::vector<GraphQLError> errors_;
  // Index-aligned with `document_.operations`.
  std::vector<Scope> operation_scopes_;
  // Keyed by fragment name, holding the first definition of each name only.
  std::map<std::string, Scope> fragment_scopes_;
  // Stores each reported pair as (first field, other field), so the same conflict found again from
  // an enclosing selection set is skipped.
  std::set<std::pair<const ast::Field*, const ast::Field*>> reported_conflicts_;
};

}  // namespace

// Each call uses a fresh validator, so no state is shared between calls.
std::vector<GraphQLError> validate(const Schema& schema, const ast::Document& document,
                                   const ValidationOptions& options) {
  return Validator(schema, document, options).run();
}

}  // namespace quorvia::graphql
