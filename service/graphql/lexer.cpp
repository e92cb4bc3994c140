/*
 * Turns GraphQL source text into tokens, one per call to next(), skipping whitespace, commas,
 * comments and byte-order marks between them. Names, numbers and strings carry their text in
 * value, with string escapes decoded and block strings dedented; punctuation carries none.
 * Locations are a 1-based line and a column counted in code points. A cache that normally moves
 * forward within the current line keeps computing them cheap. Every malformed input ends in
 * fail(), which throws a GraphQLError prefixed "Syntax Error:" at the offending position.
 */
#include "graphql/lexer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace quorvia::graphql {
namespace {

// These classes are ASCII-only, so no byte of a multi-byte UTF-8 character can start or continue a
// name.
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_name_start(int c) { return is_letter(c) || c == '_'; }
bool is_name_continue(int c) { return is_name_start(c) || is_digit(c); }

// Encodes one code point in 1 to 4 bytes; U+00E9 gives 0xC3 0xA9. Callers pass only checked scalar
// values, so no range check is made here.
void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool is_leading_surrogate(std::uint32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool is_trailing_surrogate(std::uint32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }
bool is_scalar_value(std::uint32_t code) {
  return code <= 0xD7FF || (code >= 0xE000 && code <= 0x10FFFF);
}

std::size_t leading_whitespace(const std::string& line) {
  std::size_t count = 0;
  while (count < line.size() && (line[count] == ' ' || line[count] == '\t')) ++count;
  return count;
}

// Removes the common indentation of a block string and its blank first and last lines.
std::string dedent_block_string(const std::vector<std::string>& lines) {
  // The first line never sets the common indent, because it follows the opening quotes directly.
  // For example, lines "", "    a", "      b", "" give an indent of 4 and the result "a\n  b".
  std::size_t common_indent = std::string::npos;
  std::size_t first_non_empty = std::string::npos;
  std::size_t last_non_empty = 0;
  bool any_non_empty = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t indent = leading_whitespace(lines[i]);
    // Lines of only spaces and tabs neither set the indent nor count as first or last content,
    // which trims blank edges; all-blank input yields "".
    if (indent == lines[i].size()) continue;
    if (!any_non_empty) first_non_empty = i;
    any_non_empty = true;
    last_non_empty = i;
    if (i != 0 && indent < common_indent) common_indent = indent;
  }
  if (!any_non_empty) return "";
  std::string out;
  for (std::size_t i = first_non_empty; i <= last_non_empty; ++i) {
    if (i != first_non_empty) out += '\n';
    if (i == 0 || common_indent == std::string::npos) {
      out += lines[i];
    } else {
      // The min handles blank inner lines shorter than the indent, which become empty.
      out += lines[i].substr(std::min(common_indent, lines[i].size()));
    }
  }
  return out;
}

}  // namespace

// Spells a kind as error text shows it: punctuators quoted, value kinds by name.
std::string describe(TokenKind kind) {
  switch (kind) {
    case TokenKind::EndOfFile:
      return "<EOF>";
    case TokenKind::Bang:
      return "\"!\"";
    case TokenKind::Dollar:
      return "\"$\"";
    case TokenKind::Amp:
      return "\"&\"";
    case TokenKind::ParenL:
      return "\"(\"";
    case TokenKind::ParenR:
      return "\")\"";
    case TokenKind::Spread:
      return "\"...\"";
    case TokenKind::Colon:
      return "\":\"";
    case TokenKind::Equals:
      return "\"=\"";
    case TokenKind::At:
      return "\"@\"";
    case TokenKind::BracketL:
      return "\"[\"";
    case TokenKind::BracketR:
      return "\"]\"";
    case TokenKind::BraceL:
      return "\"{\"";
    case TokenKind::Pipe:
      return "\"|\"";
    case TokenKind::BraceR:
      return "\"}\"";
    case TokenKind::Name:
      return "Name";
    case TokenKind::Int:
      return "Int";
    case TokenKind::Float:
      return "Float";
    case TokenKind::String:
      return "String";
    case TokenKind::BlockString:
      return "BlockString";
  }
  return "<EOF>";
}

// Value tokens add their text, so a name foo reads as Name "foo".
std::string describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::Name:
    case TokenKind::Int:
    case TokenKind::Float:
    case TokenKind::String:
    case TokenKind::BlockString:
      return describe(token.kind) + " \"" + token.value + "\"";
    default:
      return describe(token.kind);
  }
}

Lexer::Lexer(std::string_view source) : source_(source) {}

Token Lexer::next() {
  while (position_ < source_.size()) {
    const std::size_t start = position_;
    const char c = source_[position_];
    switch (c) {
      case ' ':
      case '\t':
      // Commas are insignificant and skipped like whitespace.
      case ',':
        ++position_;
        continue;
      case '\n':
      case '\r':
        consume_line_terminator();
        continue;
      case '#':
        // The line terminator is left in place, so the next pass counts the line through
        // consume_line_terminator.
        while (position_ < source_.size() && source_[position_] != '\n' &&
               source_[position_] != '\r') {
          ++position_;
        }
        continue;
      case '!':
        ++position_;
        return make(TokenKind::Bang, start);
      case '$':
        ++position_;
        return make(TokenKind::Dollar, start);
      case '&':
        ++position_;
        return make(TokenKind::Amp, start);
      case '(':
        ++position_;
        return make(TokenKind::ParenL, start);
      case ')':
        ++position_;
        return make(TokenKind::ParenR, start);
      case ':':
        ++position_;
        return make(TokenKind::Colon, start);
      case '=':
        ++position_;
        return make(TokenKind::Equals, start);
      case '@':
        ++position_;
        return make(TokenKind::At, start);
      case '[':
        ++position_;
        return make(TokenKind::BracketL, start);
      case ']':
        ++position_;
        return make(TokenKind::BracketR, start);
      case '{':
        ++position_;
        return make(TokenKind::BraceL, start);
      case '|':
        ++position_;
        return make(TokenKind::Pipe, start);
      case '}':
        ++position_;
        return make(TokenKind::BraceR, start);
      case '.':
        if (source_.substr(position_, 3) == "...") {
          position_ += 3;
          return make(TokenKind::Spread, start);
        }
        // One or two dots fall through and are reported as an unexpected character.
        break;
      case '"':
        if (source_.substr(position_, 3) == "\"\"\"") return read_block_string(start);
        return read_string(start);
      default:
        break;
    }
    // This check comes after the switch because the BOM's first byte is not ASCII. A BOM is
    // skipped wherever it appears, not only at the start.
    if (source_.substr(position_, 3) == "\xEF\xBB\xBF") {  // byte-order mark
      position_ += 3;
      continue;
    }
    // A '-' always starts a number; a minus with no digit after it fails inside read_number.
    if (is_digit(c) || c == '-') return read_number(start);
    if (is_name_start(c)) return read_name(start);
    if (c == '\'') {
      fail(start,
           "Unexpected single quote character ('), did you mean to use a double quote (\")?");
    }
    std::size_t length = 0;
    // Malformed UTF-8 is reported as invalid, and a well-formed character outside the grammar as
    // unexpected.
    if (code_point_at(start, length) < 0)
      fail(start, "Invalid character: " + describe_char_at(start) + ".");
    fail(start, "Unexpected character: " + describe_char_at(start) + ".");
  }
  // Reached once the source is exhausted. Later calls keep returning EndOfFile at the end
  // position.
  return make(TokenKind::EndOfFile, position_);
}

Token Lexer::make(TokenKind kind, std::size_t start, std::string value) {
  Token token;
  token.kind = kind;
  token.value = std::move(value);
  token.location = location_at(start);
  return token;
}

Token Lexer::read_name(std::size_t start) {
  // The caller already checked the first character, so scanning starts after it.
  std::size_t end = start + 1;
  while (end < source_.size() && is_name_continue(source_[end])) ++end;
  position_ = end;
  return make(TokenKind::Name, start, std::string(source_.substr(start, end - start)));
}

Token Lexer::read_number(std::size_t start) {
  std::size_t p = start;
  // Past the end, char_at gives -1, which no check matches, so the scans stop without reading
  // beyond the source.
  auto char_at = [this](std::size_t offset) {
    return offset < source_.size() ? static_cast<unsigned char>(source_[offset]) : -1;
  };
  auto read_digits = [&](std::size_t offset) {
    if (!is_digit(char_at(offset))) {
      fail(offset, "Invalid number, expected digit but got: " + describe_char_at(offset) + ".");
    }
    while (is_digit(char_at(offset))) ++offset;
    return offset;
  };

  bool is_float = false;
  // For "-0.5e+3": the sign, a lone 0, fraction digits "5", then exponent "+3", giving a Float
  // whose value is the whole text. "012" fails at the 1.
  if (char_at(p) == '-') ++p;
  if (char_at(p) == '0') {
    ++p;
    if (is_digit(char_at(p))) {
      fail(p, "Invalid number, unexpected digit after 0: " + describe_char_at(p) + ".");
    }
  } else {
    p = read_digits(p);
  }
  if (char_at(p) == '.') {
    is_float = true;
    // A dot needs at least one digit after it, so "1." fails.
    p = read_digits(p + 1);
  }
  if (char_at(p) == 'e' || char_at(p) == 'E') {
    is_float = true;
    ++p;
    if (char_at(p) == '+' || char_at(p) == '-') ++p;
    // An exponent needs digits too, after an optional sign.
    p = read_digits(p);
  }
  // "1.2.3" or "12abc" must not silently split into several tokens.
  if (char_at(p) == '.' || is_name_start(char_at(p))) {
    fail(p, "Invalid number, expected digit but got: " + describe_char_at(p) + ".");
  }
  position_ = p;
  return make(is_float ? TokenKind::Float : TokenKind::Int, start,
              std::string(source_.substr(start, p - start)));
}

// ok turns false when the digits would run past the end or any is not hex. value then means
// nothing, and callers check ok first.
std::uint32_t Lexer::read_hex(std::size_t offset, std::size_t count, bool& ok) const {
  std::uint32_t value = 0;
  ok = offset + count <= source_.size();
  for (std::size_t i = 0; ok && i < count; ++i) {
    const char c = source_[offset + i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) ok = false;
    value = value * 16 + static_cast<std::uint32_t>(std::max(digit, 0));
  }
  return value;
}

Token Lexer::read_string(std::size_t start) {
  std::string value;
  std::size_t p = start + 1;
  while (p < source_.size()) {
    const char c = source_[p];
    if (c == '"') {
      position_ = p + 1;
      return make(TokenKind::String, start, std::move(value));
    }
    // A raw line break ends the loop, so the string is reported unterminated at that point.
    if (c == '\n' || c == '\r') break;
    if (c != '\\') {
      std::size_t length = 0;
      if (code_point_at(p, length) < 0) {
        fail(p, "Invalid character within String: " + describe_char_at(p) + ".");
      }
      value.append(source_.substr(p, length));
      p += length;
      continue;
    }

    // A backslash at the very end reads as '\0' and falls into the invalid-escape error.
    const char escape = p + 1 < source_.size() ? source_[p + 1] : '\0';
    switch (escape) {
      case '"':
        value += '"';
        p += 2;
        continue;
      case '\\':
        value += '\\';
        p += 2;
        continue;
      case '/':
        value += '/';
        p += 2;
        continue;
      case 'b':
        value += '\b';
        p += 2;
        continue;
      case 'f':
        value += '\f';
        p += 2;
        continue;
      case 'n':
        value += '\n';
        p += 2;
        continue;
      case 'r':
        value += '\r';
        p += 2;
        continue;
      case 't':
        value += '\t';
        p += 2;
        continue;
      case 'u':
        break;
      default:
        fail(p,
             "Invalid character escape sequence: \"" + std::string(source_.substr(p, 2)) + "\".");
    }

    bool ok = false;
    if (p + 2 < source_.size() && source_[p + 2] == '{') {
      // Variable-width form: \u{1F600}
      const std::size_t close = source_.find('}', p + 3);
      // With no closing brace, digits stays 0 and the escape fails. More than six digits also
      // fails, before any hex is read.
      const std::size_t digits = close == std::string_view::npos ? 0 : close - (p + 3);
      std::uint32_t code = 0;
      if (digits >= 1 && digits <= 6) code = read_hex(p + 3, digits, ok);
      if (!ok || !is_scalar_value(code)) {
        const std::size_t end = close == std::string_view::npos ? p + 3 : close + 1;
        fail(p, "Invalid Unicode escape sequence: \"" + std::string(source_.substr(p, end - p)) +
                    "\".");
      }
      append_utf8(value, code);
      p = close + 1;
      continue;
    }

    std::uint32_t code = read_hex(p + 2, 4, ok);
    if (ok && is_leading_surrogate(code) && source_.substr(p + 6, 2) == "\\u") {
      bool trailing_ok = false;
      const std::uint32_t trailing = read_hex(p + 8, 4, trailing_ok);
      if (trailing_ok && is_trailing_surrogate(trailing)) {
        append_utf8(value, 0x10000 + ((code - 0xD800) << 10) + (trailing - 0xDC00));
        p += 12;
        continue;
      }
    }
    if (!ok || !is_scalar_value(code)) {
      fail(p, "Invalid Unicode escape sequence: \"" + std::string(source_.substr(p, 6)) + "\".");
    }
    append_utf8(value, code);
    p += 6;
  }
  fail(p, "Unterminated string.");
}

Token Lexer::read_block_string(std::size_t start) {
  // Taken before scanning, because line breaks inside the string move line_ and line_start_, and
  // location_at clamps to the current line.
  const SourceLocation start_location = location_at(start);
  std::vector<std::string> lines;
  std::string current;
  position_ = start + 3;
  while (position_ < source_.size()) {
    if (source_.substr(position_, 3) == "\"\"\"") {
      position_ += 3;
      // The text before the closing quotes forms the last line, which dedent drops when blank.
      lines.push_back(std::move(current));
      Token token;
      token.kind = TokenKind::BlockString;
      token.value = dedent_block_string(lines);
      token.location = start_location;
      return token;
    }
    // \""" is the only escape in a block string; every other backslash is kept as written.
    if (source_.substr(position_, 4) == "\\\"\"\"") {
      current += "\"\"\"";
      position_ += 4;
      continue;
    }
    const char c = source_[position_];
    // Lines split here are rejoined with '\n' by dedent, so \r\n and \r both become \n in the
    // value.
    if (c == '\n' || c == '\r') {
      lines.push_back(std::move(current));
      current.clear();
      consume_line_terminator();
      continue;
    }
    std::size_t length = 0;
    if (code_point_at(position_, length) < 0) {
      fail(position_, "Invalid character within String: " + describe_char_at(position_) + ".");
    }
    current.append(source_.substr(position_, length));
    position_ += length;
  }
  fail(position_, "Unterminated string.");
}

void Lexer::consume_line_terminator() {
  // \r\n counts as one line break. The column cache restarts at column 1 of the new line.
  if (source_[position_] == '\r' && position_ + 1 < source_.size() &&
      source_[position_ + 1] == '\n') {
    position_ += 2;
  } else {
    position_ += 1;
  }
  ++line_;
  line_start_ = position_;
  column_cache_offset_ = position_;
  column_cache_value_ = 1;
}

// Decodes one UTF-8 sequence at offset. Any malformed, truncated, overlong or surrogate form
// returns -1 with length 1.
long Lexer::code_point_at(std::size_t offset, std::size_t& length) const {
  length = 1;
  const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(source_[i]); };
  const unsigned char first = byte(offset);
  if (first < 0x80) return first;
  std::size_t extra = 0;
  std::uint32_t code = 0;
  if ((first & 0xE0) == 0xC0) {
    extra = 1;
    code = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2;
    code = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3;
    code = first & 0x07;
  } else {
    return -1;
  }
  // The last continuation byte must lie inside the source.
  if (offset + extra >= source_.size()) return -1;
  for (std::size_t i = 1; i <= extra; ++i) {
    if ((byte(offset + i) & 0xC0) != 0x80) return -1;
    code = (code << 6) | (byte(offset + i) & 0x3F);
  }
  // Reject overlong forms and surrogates, which are not characters.
  static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[extra] || !is_scalar_value(code)) return -1;
  length = extra + 1;
  return static_cast<long>(code);
}

// Printable ASCII is shown in double quotes, a double quote in single quotes, other characters as
// U+XXXX and undecodable bytes as their hex value.
std::string Lexer::describe_char_at(std::size_t offset) const {
  if (offset >= source_.size()) return "<EOF>";
  std::size_t length = 0;
  const long code = code_point_at(offset, length);
  if (code < 0) {
    char buffer[32];
    (void)std::snprintf(buffer, sizeof buffer, "byte 0x%02X",
                        static_cast<unsigned>(static_cast<unsigned char>(source_[offset])));
    return buffer;
  }
  if (code == '"') return "'\"'";
  if (code >= 0x20 && code <= 0x7E) return "\"" + std::string(1, static_cast<char>(code)) + "\"";
  char buffer[32];
  (void)std::snprintf(buffer, sizeof buffer, "U+%04lX", static_cast<unsigned long>(code));
  return buffer;
}

// Columns are 1-based and count code points. The count resumes from the cached offset, so a lexer
// that moves forward walks each line once.
SourceLocation Lexer::location_at(std::size_t offset) {
  // Offsets behind the line start belong to the current line's beginning at the earliest.
  offset = std::max(offset, line_start_);
  // Asking for an earlier offset restarts the count from the line start.
  if (offset < column_cache_offset_) {
    column_cache_offset_ = line_start_;
    column_cache_value_ = 1;
  }
  for (std::size_t i = column_cache_offset_; i < offset && i < source_.size(); ++i) {
    // UTF-8 continuation bytes do not start a new column.
    if ((static_cast<unsigned char>(source_[i]) & 0xC0) != 0x80) ++column_cache_value_;
  }
  column_cache_offset_ = offset;
  return SourceLocation{line_, column_cache_value_};
}

void Lexer::fail(std::size_t offset, const std::string& message) {
  throw GraphQLError("Syntax Error: " + message, {location_at(offset)});
}

}  // namespace quorvia::graphql
