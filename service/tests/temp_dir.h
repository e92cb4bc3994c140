/*
 * Makes uniquely named scratch directories under the system temporary directory, and writes text
 * files, creating any missing parent directories first.
 */
#pragma once

// Scratch directories and files for tests.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvia::testing {

inline std::filesystem::path make_temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvia-test-XXXXXX").string();
  // mkdtemp fills in the six X characters in place, so the pattern string itself becomes the
  // created directory's path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

inline void write_file(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace quorvia::testing
