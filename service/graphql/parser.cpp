/*
 * Turns GraphQL source into either an executable document (operations and fragments) or a
 * type-system document, using a recursive-descent Parser that pulls tokens from the Lexer one at a
 * time. The constructor reads the first token, so `token_` always holds the current lookahead, and
 * every parse method consumes it through advance, skip or expect. Two limits bound the work:
 * advance counts tokens against `max_tokens`, and NestingGuard counts selection sets, list and
 * object values, and list types against `max_nesting`. Malformed input throws GraphQLError from
 * fail with a "Syntax Error: " prefix. The two entry points at the bottom build a fresh Parser for
 * each call.
 */
#include "graphql/parser.h"

#include <algorithm>
#include <array>

#include "graphql/lexer.h"

namespace quorvia::graphql {
namespace {

// Only these names may follow "on" in a directive definition; parse_directive_definition rejects
// any other name, matched exactly and case-sensitively, as an unexpected token.
constexpr std::array<std::string_view, 19> kDirectiveLocations = {"QUERY",
                                                                  "MUTATION",
                                                                  "SUBSCRIPTION",
                                                                  "FIELD",
                                                                  "FRAGMENT_DEFINITION",
                                                                  "FRAGMENT_SPREAD",
                                                                  "INLINE_FRAGMENT",
                                                                  "VARIABLE_DEFINITION",
                                                                  "SCHEMA",
                                                                  "SCALAR",
                                                                  "OBJECT",
                                                                  "FIELD_DEFINITION",
                                                                  "ARGUMENT_DEFINITION",
                                                                  "INTERFACE",
                                                                  "UNION",
                                                                  "ENUM",
                                                                  "ENUM_VALUE",
                                                                  "INPUT_OBJECT",
                                                                  "INPUT_FIELD_DEFINITION"};

// Recursive-descent parser over the lexer's tokens, one token of lookahead.
class Parser {
 public:
  // Reading the first token here means token_ is valid before any parse method runs; a malformed
  // first token already throws from the constructor.
  Parser(std::string_view source, const ParseOptions& options) : lexer_(source), options_(options) {
    advance();
  }

  // The do-while needs at least one definition: empty source gives EndOfFile first, which fails
  // the Name check with "Unexpected <EOF>.". A leading "{" is the query shorthand.
  ast::Document parse_document() {
    ast::Document document;
    do {
      if (peek(TokenKind::BraceL)) {
        document.operations.push_back(parse_operation());
        continue;
      }
      if (!peek(TokenKind::Name)) unexpected();
      if (token_.value == "query" || token_.value == "mutation" || token_.value == "subscription") {
        document.operations.push_back(parse_operation());
      } else if (token_.value == "fragment") {
        document.fragments.push_back(parse_fragment_definition());
      } else {
        unexpected();
      }
    } while (!peek(TokenKind::EndOfFile));
    return document;
  }

  // Same at-least-one rule as parse_document; each definition is appended to `document` in place
  // rather than returned.
  ast::TypeSystemDocument parse_type_system_document() {
    ast::TypeSystemDocument document;
    do {
      parse_type_system_definition(document);
    } while (!peek(TokenKind::EndOfFile));
    return document;
  }

 private:
  // Counts one level of nesting for as long as it lives.
  class NestingGuard {
   public:
    // The count rises before the check, so with max_nesting 2, "{ a { b { c } } }" throws on the
    // third "{". The error points at that "{" because the guard is built before expect consumes
    // it. A throw here skips the destructor, but the exception ends the parse anyway.
    explicit NestingGuard(Parser& parser) : parser_(parser) {
      if (++parser_.nesting_ > parser_.options_.max_nesting) {
        parser_.fail(parser_.token_.location, "Document is nested too deeply.");
      }
    }
    // Runs on every exit from the guarded scope, including exceptions thrown by deeper parsing, so
    // sibling subtrees start at the same depth.
    ~NestingGuard() { --parser_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

   private:
    Parser& parser_;
  };

  // ---- Token handling ----

  void advance() {
    // EndOfFile tokens are never counted, and max_tokens of 0 turns counting off. With max_tokens
    // 3, "{ a }" passes, while in "{ a b }" the closing "}" is the fourth token and fails.
    token_ = lexer_.next();
    if (token_.kind == TokenKind::EndOfFile || options_.max_tokens == 0) return;
    if (++token_count_ > options_.max_tokens) {
      fail(token_.location, "Document contains more than " + std::to_string(options_.max_tokens) +
                                " tokens. Parsing aborted.");
    }
  }

  bool peek(TokenKind kind) const { return token_.kind == kind; }
  bool peek_keyword(std::string_view keyword) const {
    return token_.kind == TokenKind::Name && token_.value == keyword;
  }

  // Optional punctuation: consumes the token only when it matches and reports whether it did, so
  // callers can loop on a closing token.
  bool skip(TokenKind kind) {
    if (!peek(kind)) return false;
    advance();
    return true;
  }

  bool skip_keyword(std::string_view keyword) {
    if (!peek_keyword(keyword)) return false;
    advance();
    return true;
  }

  // The token is moved out before advance overwrites token_, so the caller still gets its value
  // and location.
  Token expect(TokenKind kind) {
    if (!peek(kind)) {
      fail(token_.location, "Expected " + describe(kind) + ", found " + describe(token_) + ".");
    }
    Token token = std::move(token_);
    advance();
    return token;
  }

  void expect_keyword(std::string_view keyword) {
    if (!peek_keyword(keyword)) {
      fail(token_.location,
           "Expected \"" + std::string(keyword) + "\", found " + describe(token_) + ".");
    }
    advance();
  }

  // Both fail and unexpected are [[noreturn]], which lets callers such as parse_value's default
  // case end without a return.
  [[noreturn]] void unexpected() { fail(token_.location, "Unexpected " + describe(token_) + "."); }

  [[noreturn]] void fail(SourceLocation location, const std::string& message) {
    throw GraphQLError("Syntax Error: " + message, {location});
  }

  // Consumes the Name token and returns its text; any other kind fails as "Expected Name, found
  // ...".
  std::string parse_name() { return expect(TokenKind::Name).value; }

  // ---- Executable definitions ----

  ast::OperationDefinition parse_operation() {
    // Only mutation and subscription set `type`; a "query" keyword or the shorthand leaves the
    // type as constructed.
    ast::OperationDefinition operation;
    operation.location = token_.location;
    // The shorthand carries no name, variables or directives, so only the selection set is read.
    if (peek(TokenKind::BraceL)) {  // query shorthand: "{ ... }"
      operation.selection_set = parse_selection_set();
      return operation;
    }
    // parse_document has already checked that this Name is one of the three operation keywords.
    const std::string keyword = parse_name();
    if (keyword == "mutation") operation.type = OperationType::Mutation;
    if (keyword == "subscription") operation.type = OperationType::Subscription;
    // The operation name is optional; without it the next token may be "(", "@" or "{".
    if (peek(TokenKind::Name)) operation.name = parse_name();
    operation.variables = parse_variable_definitions();
    operation.directives = parse_directives(false);
    operation.selection_set = parse_selection_set();
    return operation;
  }

  // Without "(" the list is empty, but "()" fails, because each pass first expects a "$".
  std::vector<ast::VariableDefinition> parse_variable_definitions() {
    std::vector<ast::VariableDefinition> definitions;
    if (!skip(TokenKind::ParenL)) return definitions;
    do {
      ast::VariableDefinition definition;
      definition.location = token_.location;
      expect(TokenKind::Dollar);
      definition.name = parse_name();
      expect(TokenKind::Colon);
      definition.type = parse_type();
      // Default values are parsed as constants, so "$a: Int = $b" throws; directives on a variable
      // definition are constant too.
      if (skip(TokenKind::Equals)) definition.default_value = parse_value(true);
      definition.directives = parse_directives(true);
      definitions.push_back(std::move(definition));
    } while (!skip(TokenKind::ParenR));
    return definitions;
  }

  // Grammar order is fixed: "fragment", a name other than "on", "on", the type condition,
  // directives, then a required selection set.
  ast::FragmentDefinition parse_fragment_definition() {
    ast::FragmentDefinition fragment;
    fragment.location = token_.location;
    expect_keyword("fragment");
    fragment.name = parse_fragment_name();
    expect_keyword("on");
    fragment.type_condition = parse_name();
    fragment.directives = parse_directives(false);
    fragment.selection_set = parse_selection_set();
    return fragment;
  }

  // "on" is refused as a fragment name, so "fragment on on User" fails at the second "on".
  std::string parse_fragment_name() {
    if (peek_keyword("on")) unexpected();
    return parse_name();
  }

  // Selection sets cannot be empty: "{}" reaches parse_field, which fails with `Expected Name,
  // found "}".`.
  ast::SelectionSet parse_selection_set() {
    NestingGuard guard(*this);
    ast::SelectionSet selections;
    expect(TokenKind::BraceL);
    do {
      selections.push_back(parse_selection());
    } while (!skip(TokenKind::BraceR));
    return selections;
  }

  // After "...", "on" means an inline fragment with a type condition, any other name means a named
  // spread ("... UserFields"), and "@" or "{" means an inline fragment without a condition ("...
  // @include(if: $x) { id }").
  ast::Selection parse_selection() {
    if (!peek(TokenKind::Spread)) return ast::Selection{parse_field()};

    const SourceLocation location = token_.location;
    advance();
    const bool has_type_condition = skip_keyword("on");
    if (!has_type_condition && peek(TokenKind::Name)) {
      ast::FragmentSpread spread;
      spread.location = location;
      spread.name = parse_fragment_name();
      spread.directives = parse_directives(false);
      return ast::Selection{std::move(spread)};
    }
    ast::InlineFragment fragment;
    fragment.location = location;
    if (has_type_condition) fragment.type_condition = parse_name();
    fragment.directives = parse_directives(false);
    fragment.selection_set = parse_selection_set();
    return ast::Selection{std::move(fragment)};
  }

  // For "smallPic: profilePic" the first name becomes the alias and the second the field name;
  // without a colon the single name is the field name.
  ast::Field parse_field() {
    ast::Field field;
    field.location = token_.location;
    const std::string name_or_alias = parse_name();
    if (skip(TokenKind::Colon)) {
      field.alias = name_or_alias;
      field.name = parse_name();
    } else {
      field.name = name_or_alias;
    }
    // Field arguments are not constant, so variables such as "(id: $id)" are accepted here.
    field.arguments = parse_arguments(false);
    field.directives = parse_directives(false);
    // The selection set is optional here: leaf fields end without braces.
    if (peek(TokenKind::BraceL)) field.selection_set = parse_selection_set();
    return field;
  }

  // Shared by fields and directives; `is_const` passes down to every argument value. Empty "()"
  // fails at parse_name.
  std::vector<ast::Argument> parse_arguments(bool is_const) {
    std::vector<ast::Argument> arguments;
    if (!skip(TokenKind::ParenL)) return arguments;
    do {
      ast::Argument argument;
      argument.location = token_.location;
      argument.name = parse_name();
      expect(TokenKind::Colon);
      argument.value = parse_value(is_const);
      arguments.push_back(std::move(argument));
    } while (!skip(TokenKind::ParenR));
    return arguments;
  }

  // Reads zero or more "@name(args)" in a row; `is_const` only governs whether argument values may
  // hold variables.
  std::vector<ast::Directive> parse_directives(bool is_const) {
    std::vector<ast::Directive> directives;
    while (peek(TokenKind::At)) {
      ast::Directive directive;
      directive.location = token_.location;
      advance();
      directive.name = parse_name();
      directive.arguments = parse_arguments(is_const);
      directives.push_back(std::move(directive));
    }
    return directives;
  }

  // ---- Values and types ----

  ast::Value parse_value(bool is_const) {
    // Recurses for lists and objects, and each level counts toward the nesting limit. Unlike
    // selection sets, "[]" and "{}" are accepted because these use while loops rather than
    // do-while.
    ast::Value value;
    value.location = token_.location;
    switch (token_.kind) {
      case TokenKind::BracketL: {
        NestingGuard guard(*this);
        advance();
        value.kind = ast::Value::Kind::List;
        while (!skip(TokenKind::BracketR)) value.list.push_back(parse_value(is_const));
        return value;
      }
      case TokenKind::BraceL: {
        NestingGuard guard(*this);
        advance();
        value.kind = ast::Value::Kind::Object;
        while (!skip(TokenKind::BraceR)) {
          ast::ObjectField field;
          field.location = token_.location;
          field.name = parse_name();
          expect(TokenKind::Colon);
          field.value = parse_value(is_const);
          value.fields.push_back(std::move(field));
        }
        return value;
      }
      case TokenKind::Int:
        value.kind = ast::Value::Kind::Int;
        // Int and Float keep the token's raw text; the lexer has already checked the number
        // syntax.
        value.text = std::move(token_.value);
        advance();
        return value;
      case TokenKind::Float:
        value.kind = ast::Value::Kind::Float;
        value.text = std::move(token_.value);
        advance();
        return value;
      case TokenKind::String:
      case TokenKind::BlockString:
        value.kind = ast::Value::Kind::String;
        value.text = std::move(token_.value);
        advance();
        return value;
      case TokenKind::Name:
        // The names true, false and null become Boolean and Null values; every other name is an
        // enum value.
        if (token_.value == "true" || token_.value == "false") {
          value.kind = ast::Value::Kind::Boolean;
          value.boolean = token_.value == "true";
        } else if (token_.value == "null") {
          value.kind = ast::Value::Kind::Null;
        } else {
          value.kind = ast::Value::Kind::Enum;
          value.text = std::move(token_.value);
        }
        advance();
        return value;
      // The variable name is read before the const check, so the error still reports the full name
      // and points at the "$".
      case TokenKind::Dollar: {
        advance();
        value.kind = ast::Value::Kind::Variable;
        value.text = parse_name();
        if (is_const) {
          fail(value.location, "Unexpected variable \"$" + value.text + "\" in constant value.");
        }
        return value;
      }
      default:
        unexpected();
    }
  }

  // All wrappers share the location of the first token. "[Int!]!" becomes
  // non_null(list_of(non_null(named Int))). Only one "!" is consumed, so in "Int!!" the second one
  // is left to the caller, where it is unexpected.
  ast::TypeRef parse_type() {
    const SourceLocation location = token_.location;
    ast::TypeRef type;
    if (skip(TokenKind::BracketL)) {
      NestingGuard guard(*this);
      ast::TypeRef item = parse_type();
      expect(TokenKind::BracketR);
      type = ast::TypeRef::list_of(std::move(item), location);
    } else {
      type = ast::TypeRef::named(parse_name(), location);
    }
    if (skip(TokenKind::Bang)) type = ast::TypeRef::non_null(std::move(type), location);
    return type;
  }

  // ---- Type-system definitions ----

  // The description before a definition, or empty text.
  std::string parse_description() {
    // Both quoted and block strings count; the value is the lexer's decoded text.
    if (!peek(TokenKind::String) && !peek(TokenKind::BlockString)) return {};
    std::string description = std::move(token_.value);
    advance();
    return description;
  }

  // The text of a string argument of `directive`, if it was given as a string.
  static std::optional<std::string> string_argument(const ast::Directive& directive,
                                                    std::string_view name) {
    // The first argument with this name and a String value wins; a same-named argument of another
    // kind is skipped rather than returned.
    for (const ast::Argument& argument : directive.arguments) {
      if (argument.name == name && argument.value.kind == ast::Value::Kind::String) {
        return argument.value.text;
      }
    }
    return std::nullopt;
  }

  // Returns the first match; the pointer aims into `directives` and is valid only while that
  // vector lives and is unchanged.
  static const ast::Directive* find_directive(const std::vector<ast::Directive>& directives,
                                              std::string_view name) {
    for (const ast::Directive& directive : directives) {
      if (directive.name == name) return &directive;
    }
    return nullptr;
  }

  // @deprecated's reason, its default when the reason is left out; nothing when not deprecated.
  static std::optional<std::string> deprecation_of(const std::vector<ast::Directive>& directives) {
    const ast::Directive* deprecated = find_directive(directives, "deprecated");
    if (!deprecated) return std::nullopt;
    return string_argument(*deprecated, "reason").value_or(std::string(kDefaultDeprecationReason));
  }

  // The description is read before "extend", so `location` points at "extend" or the keyword
  // rather than at the description.
  void parse_type_system_definition(ast::TypeSystemDocument& document) {
    std::string description = parse_description();
    const SourceLocation location = token_.location;
    const bool is_extension = skip_keyword("extend");
    if (!peek(TokenKind::Name)) unexpected();
    // The keyword is copied because advance will replace token_.
    const std::string keyword = token_.value;

    if (keyword == "schema") {
      advance();
      ast::SchemaDefinition schema;
      schema.location = location;
      schema.is_extension = is_extension;
      schema.description = std::move(description);
      // Schema directives are parsed only to move past them; the result is dropped.
      parse_directives(true);
      // The root operation block is optional; inside it only query, mutation and subscription are
      // accepted, and other names fail at their own location.
      if (skip(TokenKind::BraceL)) {
        do {
          ast::RootOperationType root;
          const Token operation = expect(TokenKind::Name);
          if (operation.value == "query") {
            root.operation = OperationType::Query;
          } else if (operation.value == "mutation") {
            root.operation = OperationType::Mutation;
          } else if (operation.value == "subscription") {
            root.operation = OperationType::Subscription;
          } else {
            fail(operation.location, "Unexpected " + describe(operation) + ".");
          }
          expect(TokenKind::Colon);
          root.type_name = parse_name();
          schema.root_types.push_back(std::move(root));
        } while (!skip(TokenKind::BraceR));
      }
      document.schema_definitions.push_back(std::move(schema));
      return;
    }
    // "extend directive" skips this branch and falls through to the type keywords, where it fails
    // as an unexpected Name. The description is attached after parsing because
    // parse_directive_definition does not read it.
    if (keyword == "directive" && !is_extension) {
      document.directives.push_back(parse_directive_definition(location));
      document.directives.back().description = std::move(description);
      return;
    }

    ast::TypeDefinition type;
    type.location = location;
    type.is_extension = is_extension;
    type.description = std::move(description);
    if (keyword == "scalar") {
      type.kind = TypeKind::Scalar;
    } else if (keyword == "type") {
      type.kind = TypeKind::Object;
    } else if (keyword == "interface") {
      type.kind = TypeKind::Interface;
    } else if (keyword == "union") {
      type.kind = TypeKind::Union;
    } else if (keyword == "enum") {
      type.kind = TypeKind::Enum;
    } else if (keyword == "input") {
      type.kind = TypeKind::InputObject;
    } else {
      unexpected();
    }
    // The keyword is consumed only once its kind is known, so an unknown keyword is the token
    // reported by unexpected.
    advance();
    type.name = parse_name();

    switch (type.kind) {
      case TypeKind::Scalar: {
        const std::vector<ast::Directive> directives = parse_directives(true);
        if (const ast::Directive* specified_by = find_directive(directives, "specifiedBy")) {
          // A @specifiedBy without a string "url" leaves an empty URL; other directives on the
          // scalar are dropped.
          type.specified_by_url = string_argument(*specified_by, "url").value_or("");
        }
        break;
      }
      case TypeKind::Object:
      case TypeKind::Interface:
        // Interfaces come before directives, as in "type A implements B @key { ... }"; directives
        // are parsed and dropped.
        type.interfaces = parse_implements_interfaces();
        parse_directives(true);
        type.fields = parse_fields_definition();
        break;
      case TypeKind::Union:
        parse_directives(true);
        // Members are optional, and a leading "|" is allowed: "union U = | A | B" yields members A
        // and B.
        if (skip(TokenKind::Equals)) {
          skip(TokenKind::Pipe);
          do {
            type.members.push_back(parse_name());
          } while (skip(TokenKind::Pipe));
        }
        break;
      case TypeKind::Enum:
        parse_directives(true);
        type.enum_values = parse_enum_values();
        break;
      case TypeKind::InputObject:
        parse_directives(true);
        type.input_fields = parse_input_values(TokenKind::BraceL, TokenKind::BraceR);
        break;
    }
    document.types.push_back(std::move(type));
  }

  // A leading "&" is allowed, and further names follow each "&": "implements & A & B" yields A and
  // B.
  std::vector<std::string> parse_implements_interfaces() {
    std::vector<std::string> interfaces;
    if (!skip_keyword("implements")) return interfaces;
    skip(TokenKind::Amp);
    do {
      interfaces.push_back(parse_name());
    } while (skip(TokenKind::Amp));
    return interfaces;
  }

  // Braces are optional, but "{}" fails because each field needs a name. The location is taken
  // after the description, so it points at the field name.
  std::vector<ast::FieldDefinition> parse_fields_definition() {
    std::vector<ast::FieldDefinition> fields;
    if (!skip(TokenKind::BraceL)) return fields;
    do {
      ast::FieldDefinition field;
      field.description = parse_description();
      field.location = token_.location;
      field.name = parse_name();
      field.arguments = parse_input_values(TokenKind::ParenL, TokenKind::ParenR);
      expect(TokenKind::Colon);
      field.type = parse_type();
      field.deprecation_reason = deprecation_of(parse_directives(true));
      fields.push_back(std::move(field));
    } while (!skip(TokenKind::BraceR));
    return fields;
  }

  // Argument definitions "( ... )" or input fields "{ ... }"; absent when `open` is not next.
  std::vector<ast::InputValueDefinition> parse_input_values(TokenKind open, TokenKind close) {
    std::vector<ast::InputValueDefinition> values;
    if (!skip(open)) return values;
    do {
      ast::InputValueDefinition value;
      value.description = parse_description();
      value.location = token_.location;
      value.name = parse_name();
      expect(TokenKind::Colon);
      value.type = parse_type();
      if (skip(TokenKind::Equals)) value.default_value = parse_value(true);
      value.deprecation_reason = deprecation_of(parse_directives(true));
      values.push_back(std::move(value));
    } while (!skip(close));
    return values;
  }

  // The reserved-name check runs after expect, so the error points at the offending name.
  std::vector<ast::EnumValueDefinition> parse_enum_values() {
    std::vector<ast::EnumValueDefinition> values;
    if (!skip(TokenKind::BraceL)) return values;
    do {
      ast::EnumValueDefinition value;
      value.description = parse_description();
      const Token name = expect(TokenKind::Name);
      if (name.value == "true" || name.value == "false" || name.value == "null") {
        fail(name.location,
             "Name \"" + name.value + "\" is reserved and cannot be used for an enum value.");
      }
      value.name = name.value;
      value.location = name.location;
      value.deprecation_reason = deprecation_of(parse_directives(true));
      values.push_back(std::move(value));
    } while (!skip(TokenKind::BraceR));
    return values;
  }

  // "repeatable" is optional before "on"; a leading "|" is allowed, and duplicate locations are
  // kept as written.
  ast::DirectiveDefinition parse_directive_definition(SourceLocation location) {
    ast::DirectiveDefinition directive;
    directive.location = location;
    expect_keyword("directive");
    expect(TokenKind::At);
    directive.name = parse_name();
    directive.arguments = parse_input_values(TokenKind::ParenL, TokenKind::ParenR);
    directive.is_repeatable = skip_keyword("repeatable");
    expect_keyword("on");
    skip(TokenKind::Pipe);
    do {
      const Token name = expect(TokenKind::Name);
      if (std::find(kDirectiveLocations.begin(), kDirectiveLocations.end(), name.value) ==
          kDirectiveLocations.end()) {
        fail(name.location, "Unexpected " + describe(name) + ".");
      }
      directive.locations.push_back(name.value);
    } while (skip(TokenKind::Pipe));
    return directive;
  }

  // The parser owns its lexer and copies the options, so the caller's ParseOptions need not
  // outlive construction.
  Lexer lexer_;
  ParseOptions options_;
  Token token_;
  // Counts non-EOF tokens read so far, compared against max_tokens in advance.
  std::size_t token_count_ = 0;
  // Current depth of open guarded constructs, kept by NestingGuard.
  int nesting_ = 0;
};

}  // namespace

// Executable documents use the caller's limits for tokens and nesting.
ast::Document parse(std::string_view source, const ParseOptions& options) {
  return Parser(source, options).parse_document();
}

// Type-system documents use default options except a fixed nesting limit of 64.
ast::TypeSystemDocument parse_type_system(std::string_view source) {
  ParseOptions options;
  options.max_nesting = 64;
  return Parser(source, options).parse_type_system_document();
}

}  // namespace quorvia::graphql
