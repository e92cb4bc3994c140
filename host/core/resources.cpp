/*
 * Keeps, per window label, a map from numeric ids to shared host objects, so a page can refer to
 * images or menus by number. Ids come from one counter shared by all pages, starting at 1. find
 * and get look only inside the caller's page, and close or close_window release the table's
 * references.
 */
#include "core/resources.h"

#include "core/command_args.h"

namespace quorvia::host {

ResourceId ResourceTable::add(std::string_view window_label, std::shared_ptr<Resource> resource) {
  auto page = pages_.find(window_label);
  // A page's inner map is created with its first resource; lookups by string_view work through the
  // transparent comparator.
  if (page == pages_.end()) page = pages_.try_emplace(std::string(window_label)).first;
  const ResourceId id = next_id_++;
  page->second.emplace(id, std::move(resource));
  return id;
}

ResourceId ResourceTable::id_for(std::string_view window_label,
                                 const std::shared_ptr<Resource>& resource) {
  const auto page = pages_.find(window_label);
  if (page != pages_.end()) {
    // Linear scan by pointer identity, so the same object held by two pages gets a separate id in
    // each.
    for (const auto& [id, held] : page->second) {
      if (held == resource) return id;
    }
  }
  return add(window_label, resource);
}

std::shared_ptr<Resource> ResourceTable::find(std::string_view window_label, ResourceId id) const {
  const auto page = pages_.find(window_label);
  if (page == pages_.end()) return nullptr;
  const auto entry = page->second.find(id);
  return entry == page->second.end() ? nullptr : entry->second;
}

void ResourceTable::close(std::string_view window_label, ResourceId id) {
  const auto page = pages_.find(window_label);
  // Closing an id this page does not hold, including another page's id, throws rather than doing
  // nothing.
  if (page == pages_.end() || page->second.erase(id) == 0) {
    throw CommandError("no resource with id " + std::to_string(id) + " is held by this page");
  }
}

void ResourceTable::close_window(std::string_view window_label) {
  const auto page = pages_.find(window_label);
  // Erasing the page drops the table's shared pointers; objects still referenced elsewhere stay
  // alive.
  if (page != pages_.end()) pages_.erase(page);
}

std::size_t ResourceTable::size(std::string_view window_label) const {
  const auto page = pages_.find(window_label);
  return page == pages_.end() ? 0 : page->second.size();
}

void ResourceTable::register_with(CommandRouter& router) {
  router.add("plugin:resources|close",
             [this](const boost::json::object& args, const CommandContext& context) {
               close(context.window_label, resource_id_arg(args, "rid"));
               return boost::json::value(nullptr);
             });
}

ResourceId resource_id_arg(const boost::json::object& args, std::string_view key) {
  const std::uint64_t id = unsigned_arg(args, key);
  // Zero is refused because ids start at 1, and anything above 32 bits would not fit ResourceId.
  if (id == 0 || id > UINT32_MAX) {
    throw CommandError("argument \"" + std::string(key) + "\" is not a resource id");
  }
  return static_cast<ResourceId>(id);
}

CommandError ResourceTable::missing(ResourceId id, std::string_view expected) const {
  return CommandError("no " + std::string(expected) + " with id " + std::to_string(id) +
                      " is held by this page");
}

}  // namespace quorvia::host
