// ISO 8601 date and time parsing for instants sent by clients.
#include "schema/datetime.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace quorvia::schema {
namespace {

// Reads `count` digits at `at`, moving past them; nullopt when they are not all digits.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t count) {
  // Checked before any read, so a short string fails instead of indexing past its end; `at` moves
  // only when all `count` characters are digits.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += count;
  return value;
}

// On a mismatch `at` stays where it was, and every caller then gives up.
bool expect(std::string_view text, std::size_t& at, char wanted) {
  if (at >= text.size() || text[at] != wanted) return false;
  ++at;
  return true;
}

}  // namespace

// Fields are read strictly left to right, turned into one UTC instant, then printed again. For
// "2026-03-01T09:30:00+01:00", offset_minutes is 60, and 09:30 minus 60 minutes gives
// "2026-03-01T08:30:00.000Z".
std::optional<std::string> normalised_instant(std::string_view text) {
  using namespace std::chrono;
  std::size_t at = 0;
  const auto year = digits(text, at, 4);
  if (!year || !expect(text, at, '-')) return std::nullopt;
  const auto month = digits(text, at, 2);
  if (!month || !expect(text, at, '-')) return std::nullopt;
  const auto day = digits(text, at, 2);
  if (!day || at >= text.size() || (text[at] != 'T' && text[at] != 't')) return std::nullopt;
  ++at;
  const auto hour = digits(text, at, 2);
  if (!hour || !expect(text, at, ':')) return std::nullopt;
  const auto minute = digits(text, at, 2);
  if (!minute) return std::nullopt;
  int second = 0;
  int millis = 0;
  // Seconds are optional: "2026-03-01T08:30Z" skips this block, leaving second and millis at 0.
  if (at < text.size() && text[at] == ':') {
    ++at;
    const auto seconds = digits(text, at, 2);
    if (!seconds) return std::nullopt;
    second = *seconds;
    if (at < text.size() && text[at] == '.') {
      ++at;
      // Up to nanoseconds; anything past milliseconds is dropped.
      std::size_t places = 0;
      // The cap of nine stops the loop at a tenth digit, which then matches no zone and fails
      // below.
      while (at < text.size() && text[at] >= '0' && text[at] <= '9' && places < 9) {
        if (places < 3) millis = millis * 10 + (text[at] - '0');
        ++at;
        ++places;
      }
      if (places == 0) return std::nullopt;
      // Short fractions are scaled up and long ones truncated: ".5" reads 5 and becomes 500, while
      // ".1239" keeps 123.
      for (std::size_t pad = places; pad < 3; ++pad) millis *= 10;
    }
  }
  int offset_minutes = 0;
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    const auto offset_hours = digits(text, at, 2);
    if (!offset_hours || !expect(text, at, ':')) return std::nullopt;
    const auto offset_mins = digits(text, at, 2);
    if (!offset_mins || *offset_hours > 23 || *offset_mins > 59) return std::nullopt;
    // For "-05:30", offset_minutes is -330, so the subtraction below adds five and a half hours.
    offset_minutes = sign * (*offset_hours * 60 + *offset_mins);
  } else {
    // Without a zone the instant would depend on the machine reading it.
    return std::nullopt;
  }
  // Anything after the zone, even a trailing space, rejects the whole text.
  if (at != text.size()) return std::nullopt;
  const year_month_day date{std::chrono::year{*year},
                            std::chrono::month{static_cast<unsigned>(*month)},
                            std::chrono::day{static_cast<unsigned>(*day)}};
  // date.ok() rejects days a month lacks, such as 2026-02-30; hour 24 and second 60 are refused
  // too.
  if (!date.ok() || *hour > 23 || *minute > 59 || second > 59) return std::nullopt;

  // The offset can cross midnight: "2026-03-01T00:30:00+01:00" becomes 2026-02-28T23:30:00.000Z,
  // so the date is recomputed from the instant.
  const auto instant = sys_days{date} + hours{*hour} + minutes{*minute} + seconds{second} +
                       milliseconds{millis} - minutes{offset_minutes};
  // floor rounds toward the earlier day even before 1970, so the time of day left over is never
  // negative.
  const auto day_start = floor<days>(instant);
  const year_month_day utc_date{day_start};
  const hh_mm_ss time{floor<milliseconds>(instant - day_start)};
  char result[32];
  const int length = std::snprintf(
      result, sizeof result, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
      static_cast<int>(utc_date.year()), static_cast<unsigned>(utc_date.month()),
      static_cast<unsigned>(utc_date.day()), static_cast<int>(time.hours().count()),
      static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
      static_cast<int>(time.subseconds().count()));
  if (length != 24) return std::nullopt;  // a year outside 0000 to 9999 after the offset
  return std::string(result, static_cast<std::size_t>(length));
}

}  // namespace quorvia::schema
