#pragma once

#include <boost/json/storage_ptr.hpp>
#include <map>
#include <string>
#include <vector>

namespace quorvia::bus {
class EventMemo;
}

namespace quorvia::api {

// What a resolver knows about the caller; handed to every resolver as its `context`.
// Over HTTP it carries the cookies, the client address and the cookies to set on the reply;
// over a socket, the user that connection_init authenticated.
struct RequestContext {
  std::map<std::string, std::string, std::less<>> cookies;
  std::string client_address;
  bool over_socket = false;
  // Over a socket: the socket's own id, so that a change can tell which socket made it. Empty
  // over HTTP.
  std::string socket_id;

  // Filled by authentication: the signed-in user, or why there is none.
  std::string user_id;
  std::string auth_error = "No access token";

  // Set-Cookie header values for the HTTP reply.
  std::vector<std::string> set_cookies;

  // While a socket resolves a live event: what the event's subscribers share (bus/event_bus.h).
  bus::EventMemo* event_memo = nullptr;

  // Memory for the records resolvers build while one answer is made, given back all at once
  // when that answer is sent: a list of members then costs no malloc and free per key. A
  // record built there must not outlive the answer (events' shared records use the heap).
  // The default is the ordinary heap.
  boost::json::storage_ptr record_storage;

  bool signed_in() const { return !user_id.empty(); }
};

// Cookie header text into name/value pairs (values stay as sent).
std::map<std::string, std::string, std::less<>> parse_cookie_header(std::string_view header);

}  // namespace quorvia::api
