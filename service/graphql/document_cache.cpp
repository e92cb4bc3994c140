/*
 * Keeps parsed documents in a mutex-guarded least-recently-used list, with a hash map from query
 * text to list node. A hit in find or insert splices its node to the front. insert first evicts
 * from the back until the new text fits the byte budget.
 */
#include "graphql/document_cache.h"

#include <utility>

namespace quorvia::graphql {

DocumentCache::DocumentCache(std::size_t max_text_bytes) : max_text_bytes_(max_text_bytes) {}

std::shared_ptr<const ast::Document> DocumentCache::find(std::string_view query) {
  const std::lock_guard lock(mutex_);
  const auto found = index_.find(query);
  if (found == index_.end()) return nullptr;
  // splice relinks the node without invalidating iterators, so the index entry pointing at it
  // stays valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->document;
}

void DocumentCache::insert(std::string_view query, std::shared_ptr<const ast::Document> document) {
  // Checked before locking. With a 1000-byte budget, a 251-byte text is dropped and a 250-byte one
  // is kept.
  if (query.size() > max_text_bytes_ / 4) return;
  const std::lock_guard lock(mutex_);
  if (const auto found = index_.find(query); found != index_.end()) {
    found->second->document = std::move(document);
    entries_.splice(entries_.begin(), entries_, found->second);
    return;
  }
  evict_to_fit(query.size());
  entries_.push_front(Entry{std::string(query), std::move(document)});
  // The key views the string inside the list node, which std::list never moves, so it stays valid
  // until that node is erased.
  index_.emplace(entries_.front().query, entries_.begin());
  text_bytes_ += query.size();
}

void DocumentCache::evict_to_fit(std::size_t incoming) {
  while (!entries_.empty() && text_bytes_ + incoming > max_text_bytes_) {
    const Entry& oldest = entries_.back();
    text_bytes_ -= oldest.query.size();
    // Erase from the index before popping, because its key views oldest.query, which pop_back
    // destroys.
    index_.erase(oldest.query);
    entries_.pop_back();
  }
}

std::size_t DocumentCache::size() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t DocumentCache::text_bytes() const {
  const std::lock_guard lock(mutex_);
  return text_bytes_;
}

}  // namespace quorvia::graphql
