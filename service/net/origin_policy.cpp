#include "net/origin_policy.h"

#include <algorithm>

namespace quorvia::net {

bool OriginPolicy::allows(std::string_view origin, std::string_view host_header) const {
  if (origin.empty() || origin == "null") return false;
  if (std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end()) return true;
  if (host_header.empty()) return false;
  const std::string own_http = "http://" + std::string(host_header);
  const std::string own_https = "https://" + std::string(host_header);
  return origin == own_http || origin == own_https;
}

}  // namespace quorvia::net
