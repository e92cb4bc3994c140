#pragma once

// Mails the service sends, kept in an outbox (read back by the local development page).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::store {

struct MailRow {
  std::string recipient;
  std::string subject;
  std::string body;
  std::optional<std::string> link;
  std::string created_at;
};

class MailOutbox {
 public:
  virtual ~MailOutbox() = default;

  virtual void add_mail(const MailRow& mail) = 0;
  // Mails to `recipient`, oldest first; every mail when it is empty.
  virtual std::vector<MailRow> mails(std::string_view recipient) = 0;

 protected:
  MailOutbox() = default;
  MailOutbox(const MailOutbox&) = default;
  MailOutbox& operator=(const MailOutbox&) = default;
};

}  // namespace quorvia::store
