#pragma once

// Accounts: sign-in and sign-up, sessions, mailed links, the current user and their settings,
// the people of the current team, and the users' live events.

#include <boost/json/array.hpp>
#include <string>
#include <string_view>

#include "api/operations.h"
#include "api/request_context.h"
#include "api/services.h"

namespace quorvia::schema {

void register_accounts(api::OperationRegistry& registry, api::Services& services);

// Mails in the outbox, newest last; all of them when `recipient` is empty.
boost::json::array outbox(api::Services& services, std::string_view recipient);

// Signs in a person whom an identity provider ("google" or "apple") vouched for: finds the
// account of `email` or makes one as sign-up does (active at once, `login` = provider, with
// a team of its own), completes an invited or unconfirmed one, and sets the session cookies
// on `context` as `login` does; with a `project` (and the inviting user, `invited`) from an
// invitation page, joins it as sign-up and `login` do. Returns the user id; throws
// graphql::GraphQLError with a message meant for the person.
std::string sign_in_with_provider(api::Services& services, api::RequestContext& context,
                                  std::string_view provider, std::string_view email,
                                  std::string_view full_name, const std::string& project = {},
                                  const std::string& invited = {});

}  // namespace quorvia::schema
