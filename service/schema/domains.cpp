// The service's domains. A new domain declares its operations in its own module and is added
// here; every root field not declared by one answers "not available yet".
#include "schema/domains.h"

#include "schema/accounts.h"
#include "schema/projects.h"
#include "schema/states.h"
#include "schema/tasks.h"
#include "schema/teams.h"

namespace quorvia::schema {

void register_domains(api::OperationRegistry& registry, api::Services& services) {
  register_accounts(registry, services);
  register_teams(registry, services);
  register_projects(registry, services);
  register_states(registry, services);
  register_tasks(registry, services);
  registry.finish();
}

}  // namespace quorvia::schema
