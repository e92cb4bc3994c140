/*
 * Ranks candidate names by how close they are to a misspelt input and turns the ranking into a
 * hint sentence. suggestion_list derives a distance threshold from the input's length, keeps each
 * option whose distance stays within it, and sorts the survivors by distance and then by name.
 * did_you_mean then quotes at most five of them in a sentence with a leading space, or returns an
 * empty string when the list is empty.
 */
#include "graphql/suggestions.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace quorvia::graphql {
namespace {

// Lowercases byte by byte. The cast to unsigned char keeps std::tolower defined for bytes above
// 127, which it leaves as they are in the default locale.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Optimal string alignment distance (edits, with adjacent swaps counting as one), case-blind
// except that a case-only difference costs 1. Gives up once the distance exceeds `threshold`.
std::optional<std::size_t> lexical_distance(std::string_view input, std::string_view option,
                                            std::size_t threshold) {
  // An exact match costs 0 and a match that differs only in case costs 1, so a case slip ranks
  // behind the exact name but ahead of any real edit.
  if (input == option) return 0;
  std::string a = lower(option);
  std::string b = lower(input);
  if (a == b) return 1;
  // Makes `a` the longer string so each row spans the shorter one, plus one column.
  if (a.size() < b.size()) std::swap(a, b);
  // The length gap alone is a lower bound on the edit count. For example, a 3-character input
  // against a 9-character option with threshold 2 is rejected here without building any rows.
  if (a.size() - b.size() > threshold) return std::nullopt;

  // Three rolling rows are kept because the adjacent-swap case reads the row two steps back; row i
  // always lives at index i % 3.
  std::vector<std::vector<std::size_t>> rows(3, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t j = 0; j <= b.size(); ++j) rows[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::vector<std::size_t>& current = rows[i % 3];
    const std::vector<std::size_t>& up = rows[(i - 1) % 3];
    current[0] = i;
    std::size_t smallest = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t cell = std::min({up[j] + 1, current[j - 1] + 1, up[j - 1] + cost});
      // When the last two characters are swapped between the strings, for example "ma" against
      // "am", one edit is allowed from the cell two rows and two columns back.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        cell = std::min(cell, rows[(i - 2) % 3][j - 2] + 1);
      }
      current[j] = cell;
      smallest = std::min(smallest, cell);
    }
    // Stops as soon as every cell in the current row is above the threshold.
    if (smallest > threshold) return std::nullopt;
  }
  // The last row written is row a.size(), so its slot is a.size() % 3.
  const std::size_t distance = rows[a.size() % 3][b.size()];
  if (distance > threshold) return std::nullopt;
  return distance;
}

}  // namespace

std::vector<std::string> suggestion_list(std::string_view input,
                                         const std::vector<std::string>& options) {
  // Allows roughly 40% of the input's length, rounded down, plus one. A 4-character input gets
  // 4*4/10+1 = 2, and a 1-character input gets 1.
  const std::size_t threshold = input.size() * 4 / 10 + 1;
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const std::string& option : options) {
    if (auto distance = lexical_distance(input, option, threshold)) {
      ranked.emplace_back(*distance, option);
    }
  }
  // Pairs sort by distance first, so options at equal distance fall into the string order of their
  // names.
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> out;
  out.reserve(ranked.size());
  for (auto& [distance, option] : ranked) out.push_back(std::move(option));
  return out;
}

std::string did_you_mean(const std::vector<std::string>& suggestions, std::string_view what) {
  constexpr std::size_t kMaxSuggestions = 5;
  // With nothing to suggest the result is empty, so callers can append it to a message
  // unconditionally.
  if (suggestions.empty()) return "";
  const std::size_t count = std::min(suggestions.size(), kMaxSuggestions);
  std::string out = " Did you mean ";
  if (!what.empty()) out += std::string(what) + " ";
  for (std::size_t i = 0; i < count; ++i) {
    // Two names are joined as "a" or "b" with no comma. Three or more get commas and a final "or",
    // for example "a", "b", or "c".
    if (i > 0) out += count > 2 ? ", " : " ";
    if (i > 0 && i == count - 1) out += "or ";
    out += "\"" + suggestions[i] + "\"";
  }
  return out + "?";
}

}  // namespace quorvia::graphql
