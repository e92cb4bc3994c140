#pragma once

#include "api/operations.h"
#include "api/services.h"

namespace quorvia::schema {

// Declares every domain's operations, in the one list of domains the service offers.
void register_domains(api::OperationRegistry& registry, api::Services& services);

}  // namespace quorvia::schema
