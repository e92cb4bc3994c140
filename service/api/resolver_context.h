#pragma once

// What a resolver is handed about its request: the caller, the request's cookies and client
// address, the cookies to set on the reply, the live event being delivered (if any), and the
// service's parts. Built by the operation registry around the engine's type-erased context.

#include <boost/json/storage_ptr.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "api/request_context.h"

namespace quorvia::bus {
class EventMemo;
}

namespace quorvia::api {

struct Services;

class ResolverContext {
 public:
  ResolverContext(RequestContext& request, Services& services)
      : request_(request), services_(services) {}

  Services& services() const { return services_; }

  bool signed_in() const { return request_.signed_in(); }
  // The signed-in caller; empty when there is none (fields that need a session never see that).
  const std::string& user_id() const { return request_.user_id; }
  // Why there is no signed-in caller.
  const std::string& auth_error() const { return request_.auth_error; }
  // Signs the caller in or out for the rest of this request.
  void set_user(std::string user_id) { request_.user_id = std::move(user_id); }

  bool over_socket() const { return request_.over_socket; }
  // The socket the operation came over; empty over HTTP.
  const std::string& socket_id() const { return request_.socket_id; }
  const std::string& client_address() const { return request_.client_address; }
  std::optional<std::string_view> cookie(std::string_view name) const {
    const auto found = request_.cookies.find(name);
    if (found == request_.cookies.end()) return std::nullopt;
    return std::string_view(found->second);
  }
  // A Set-Cookie header value for the HTTP reply.
  void set_cookie(std::string header_value) {
    request_.set_cookies.push_back(std::move(header_value));
  }

  // While a live event is delivered: what its subscribers share; nullptr otherwise.
  bus::EventMemo* event_memo() const { return request_.event_memo; }
  // Where the records of this answer are built (see RequestContext::record_storage).
  const boost::json::storage_ptr& record_storage() const { return request_.record_storage; }

 private:
  RequestContext& request_;
  Services& services_;
};

}  // namespace quorvia::api
