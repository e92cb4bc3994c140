#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/command_router.h"

namespace quorvia::host {

// Pages hold host objects (images, menus, menu items) by a plain number.
using ResourceId = std::uint32_t;

class Resource {
 public:
  virtual ~Resource() = default;
  // What a page is told it holds, such as "image" or "menu item".
  virtual std::string_view resource_name() const = 0;
};

// The objects each page holds, by window label. A page sees only its own ids; closing a window
// drops what its page held. An object stays alive while anything else (a menu holding an item)
// still refers to it.
class ResourceTable {
 public:
  ResourceId add(std::string_view window_label, std::shared_ptr<Resource> resource);

  // The page's id for resource, adding it when the page does not hold it yet.
  ResourceId id_for(std::string_view window_label, const std::shared_ptr<Resource>& resource);

  // The resource, or nullptr when the page holds no such id.
  std::shared_ptr<Resource> find(std::string_view window_label, ResourceId id) const;

  // The resource as T; throws CommandError naming what was expected otherwise.
  template <typename T>
  std::shared_ptr<T> get(std::string_view window_label, ResourceId id,
                         std::string_view expected) const {
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(find(window_label, id));
    if (!typed) throw missing(id, expected);
    return typed;
  }

  // Throws CommandError when the page holds no such id.
  void close(std::string_view window_label, ResourceId id);
  void close_window(std::string_view window_label);
  std::size_t size(std::string_view window_label) const;

  // Adds "plugin:resources|close" {rid}.
  void register_with(CommandRouter& router);

 private:
  CommandError missing(ResourceId id, std::string_view expected) const;

  std::map<std::string, std::map<ResourceId, std::shared_ptr<Resource>>, std::less<>> pages_;
  ResourceId next_id_ = 1;
};

// Reads a resource id argument; throws CommandError when it is not one.
ResourceId resource_id_arg(const boost::json::object& args, std::string_view key);

}  // namespace quorvia::host
