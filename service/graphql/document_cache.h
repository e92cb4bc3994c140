#pragma once

// Parsed and validated documents kept by their query text, so that an operation a client
// sends again and again skips lexing, parsing and validation. Least recently used entries
// leave first once the texts kept pass a byte budget. Only documents that passed validation
// are kept: an invalid one is parsed again and reports its errors as it always did.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "graphql/ast.h"

namespace quorvia::graphql {

class DocumentCache {
 public:
  // `max_text_bytes` bounds the query texts kept; a parsed document takes a few times its
  // text, so the memory held stays a small multiple of it. A text larger than a quarter of
  // the budget is never kept, so one huge document cannot empty the cache.
  explicit DocumentCache(std::size_t max_text_bytes);

  // The document kept for `query`, or nullptr; a hit becomes the most recently used.
  std::shared_ptr<const ast::Document> find(std::string_view query);
  // Keeps `document` under `query`, dropping the least recently used entries to fit.
  void insert(std::string_view query, std::shared_ptr<const ast::Document> document);

  std::size_t size() const;
  std::size_t text_bytes() const;

 private:
  struct Entry {
    std::string query;
    std::shared_ptr<const ast::Document> document;
  };
  using Entries = std::list<Entry>;  // most recently used first

  void evict_to_fit(std::size_t incoming);

  const std::size_t max_text_bytes_;
  // Requests may be planned off the I/O thread, so every access takes the lock.
  mutable std::mutex mutex_;
  Entries entries_;
  std::unordered_map<std::string_view, Entries::iterator> index_;  // keys view entries_' texts
  std::size_t text_bytes_ = 0;
};

}  // namespace quorvia::graphql
