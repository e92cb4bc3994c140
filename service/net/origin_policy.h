#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvia::net {

// Which page origins may make credentialed requests: the configured public origins, plus the
// service's own origin (the page it serves itself). Matching is exact on scheme, host and port.
class OriginPolicy {
 public:
  explicit OriginPolicy(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {}

  // host_header: the request's Host, which names the service's own origin.
  bool allows(std::string_view origin, std::string_view host_header) const;

 private:
  std::vector<std::string> allowed_;
};

}  // namespace quorvia::net
