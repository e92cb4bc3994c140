#pragma once

#include <boost/json/array.hpp>
#include <string>

namespace quorvia::api {

// The local mail outbox as a page people read while trying the product without a mail relay:
// the newest mail first, each with its link. `mails` is the outbox as the service lists it
// (objects with to, subject, body, link and createdAt), oldest first.
std::string render_outbox_page(const boost::json::array& mails);

}  // namespace quorvia::api
