/*
 * Renders the service's outbox, a JSON array of mail objects, as one self-contained HTML page.
 * render_outbox_page starts from the fixed head, appends one article per mail from the last entry
 * to the first, and closes the document. Every text taken from a mail passes through html_escape
 * before it enters the markup.
 */
#include "api/dev_outbox.h"

#include <boost/json/value.hpp>
#include <string_view>

#include "api/html.h"

namespace quorvia::api {
namespace {

namespace json = boost::json;

// A missing key or a value that is not a string yields an empty view, so a mail lacking a field
// still renders, with that spot blank.
std::string_view text_of(const json::object& mail, std::string_view key) {
  const json::value* value = mail.if_contains(key);
  return value && value->is_string() ? std::string_view(value->as_string()) : std::string_view();
}

// Only web addresses become links; anything else is shown as text.
bool is_web_address(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

// The refresh meta tag makes the browser reload the page every 5 seconds, so new mail appears
// without a click.
constexpr std::string_view kHead = R"(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="refresh" content="5">
<title>Outbox · Quorvia</title>
<style>
  :root { color-scheme: light dark; --accent: #0ab5d6; }
  body { font: 15px/1.5 system-ui, sans-serif; margin: 0; background: Canvas; color: CanvasText; }
  main { max-width: 720px; margin: 0 auto; padding: 32px 20px; }
  h1 { font-size: 22px; margin: 0 0 4px; }
  .lead { opacity: .7; margin: 0 0 24px; }
  article { border: 1px solid color-mix(in srgb, CanvasText 15%, transparent); border-radius: 12px;
            padding: 16px 18px; margin-bottom: 14px; }
  .meta { font-size: 13px; opacity: .7; }
  h2 { font-size: 17px; margin: 4px 0 8px; }
  .body { white-space: pre-wrap; margin: 0 0 12px; }
  a.link { display: inline-block; background: var(--accent); color: #fff; text-decoration: none;
           padding: 8px 14px; border-radius: 999px; font-weight: 600; }
  .empty { opacity: .7; }
</style>
</head>
<body>
<main>
<h1>Outbox</h1>
<p class="lead">Mails this service would have sent. Nothing leaves this machine; the page refreshes
every few seconds.</p>
)";

}  // namespace

std::string render_outbox_page(const json::array& mails) {
  std::string html(kHead);
  // The note shows only for an empty array; an array holding only non-object entries renders
  // neither articles nor the note.
  if (mails.empty()) html += "<p class=\"empty\">No mail yet.</p>\n";
  // Reverse iteration turns the oldest-first input into newest-first output: mails [A, B, C] come
  // out as C, B, A.
  for (auto mail = mails.rbegin(); mail != mails.rend(); ++mail) {
    if (!mail->is_object()) continue;
    const json::object& fields = mail->as_object();
    html += "<article>\n<p class=\"meta\">To " + html_escape(text_of(fields, "to")) + " · " +
            html_escape(text_of(fields, "createdAt")) + "</p>\n<h2>" +
            html_escape(text_of(fields, "subject")) + "</h2>\n<p class=\"body\">" +
            html_escape(text_of(fields, "body")) + "</p>\n";
    const std::string_view link = text_of(fields, "link");
    if (is_web_address(link)) {
      html += "<a class=\"link\" href=\"" + html_escape(link) + "\">Open the link</a>\n";
    } else if (!link.empty()) {
      html += "<p class=\"meta\">" + html_escape(link) + "</p>\n";
    }
    html += "</article>\n";
  }
  html += "</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace quorvia::api
