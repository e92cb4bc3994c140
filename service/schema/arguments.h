#pragma once

// Small readings of argument values that several domains share.

#include <algorithm>
#include <boost/json.hpp>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::schema {

// The ids of a list argument, each once, in the order given; nulls are skipped.
inline std::vector<std::string> unique_ids(const boost::json::value* value) {
  std::vector<std::string> ids;
  if (!value || !value->is_array()) return ids;
  for (const auto& item : value->as_array()) {
    if (!item.is_string()) continue;
    std::string id(item.as_string());
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
  return ids;
}

// "#" and six hexadecimal digits.
inline bool is_hex_colour(std::string_view colour) {
  return colour.size() == 7 && colour[0] == '#' &&
         std::all_of(colour.begin() + 1, colour.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace quorvia::schema
