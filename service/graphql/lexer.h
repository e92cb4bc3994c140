#pragma once

// Splits GraphQL source text into tokens. Whitespace, commas, comments and a byte-order mark
// are skipped; string and block-string tokens carry their decoded value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphql/error.h"

namespace quorvia::graphql {

enum class TokenKind {
  EndOfFile,
  Bang,
  Dollar,
  Amp,
  ParenL,
  ParenR,
  Spread,
  Colon,
  Equals,
  At,
  BracketL,
  BracketR,
  BraceL,
  Pipe,
  BraceR,
  Name,
  Int,
  Float,
  String,
  BlockString,
};

struct Token {
  TokenKind kind = TokenKind::EndOfFile;
  std::string value;  // Name, Int, Float, String and BlockString only
  SourceLocation location;
};

// How error messages name a kind of token: `"}"`, `Name`, `<EOF>`.
std::string describe(TokenKind kind);
// How error messages name a token: `"}"`, `Name "user"`, `<EOF>`.
std::string describe(const Token& token);

class Lexer {
 public:
  explicit Lexer(std::string_view source);

  // Reads the next token; throws GraphQLError("Syntax Error: ...") on malformed input.
  // Returns EndOfFile tokens forever once the source is exhausted.
  Token next();

 private:
  Token read_number(std::size_t start);
  Token read_string(std::size_t start);
  Token read_block_string(std::size_t start);
  Token read_name(std::size_t start);
  Token make(TokenKind kind, std::size_t start, std::string value = {});

  // Consumes a line terminator (LF, CRLF or CR) at `position_` and starts a new line.
  void consume_line_terminator();
  // Decodes the UTF-8 code point at `offset`; returns its length in bytes through `length`,
  // and -1 when the bytes are not valid UTF-8.
  long code_point_at(std::size_t offset, std::size_t& length) const;
  // How error messages name the character at `offset`: `"a"`, `U+00E9`, `<EOF>`.
  std::string describe_char_at(std::size_t offset) const;
  std::uint32_t read_hex(std::size_t offset, std::size_t count, bool& ok) const;

  SourceLocation location_at(std::size_t offset);
  [[noreturn]] void fail(std::size_t offset, const std::string& message);

  std::string_view source_;
  std::size_t position_ = 0;
  int line_ = 1;
  std::size_t line_start_ = 0;
  // Columns count code points; remember the last one computed so long lines stay linear.
  std::size_t column_cache_offset_ = 0;
  int column_cache_value_ = 1;
};

}  // namespace quorvia::graphql
