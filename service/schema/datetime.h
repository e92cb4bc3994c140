#pragma once

// Instants sent by clients as ISO 8601 text, kept in one form: UTC with milliseconds
// ("2026-03-01T08:30:00.000Z"), so that stored instants compare as text.

#include <optional>
#include <string>
#include <string_view>

namespace quorvia::schema {

// `text` as a UTC instant in the stored form; nullopt when it is not a valid date and time
// ("2026-03-01T09:30:00+01:00", "2026-03-01T08:30Z", "2026-03-01T08:30:00.5Z" are).
std::optional<std::string> normalised_instant(std::string_view text);

}  // namespace quorvia::schema
