#pragma once

// The service's parts (api::Services) around a store, for tests that wire the schema in the
// test process itself rather than start the service.

#include <string>

#include "api/services.h"
#include "bus/announcer.h"
#include "bus/event_bus.h"
#include "store/store.h"

namespace quorvia::testing {

struct ServiceParts {
  explicit ServiceParts(store::Store& store)
      : announcer(store, bus),
        limits(store),
        mailer(store.outbox(), clock, ""),
        services{.store = store,
                 .announcer = announcer,
                 .accounts = options,
                 .limits = limits,
                 .mailer = mailer,
                 .clock = clock} {
    options.jwt_secret = std::string(32, 'k');
  }

  bus::EventBus bus;
  bus::LocalAnnouncer announcer;
  api::AccountsOptions options;
  api::Clock clock;
  api::RateLimits limits;
  api::Mailer mailer;
  api::Services services;
};

}  // namespace quorvia::testing
