#pragma once

// Accounts for tests: the service's local outbox, and signing up with the mailed confirmation.
// Start the service with --dev-mail.

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>
#include <string_view>

#include "graphql_client.h"
#include "service_process.h"

namespace quorvia::testing {

// Mails to `email`, oldest first.
inline boost::json::array mails_to(ServiceProcess& service, const std::string& email) {
  const auto reply = service.request(boost::beast::http::verb::get, "/api/dev/mail?to=" + email);
  return boost::json::parse(reply.body()).at("mails").as_array();
}

// The token of the newest mailed link to `email` that carries one (verification or reset).
inline std::string mailed_token(ServiceProcess& service, const std::string& email) {
  const auto mails = mails_to(service, email);
  for (auto mail = mails.rbegin(); mail != mails.rend(); ++mail) {
    const auto& link = mail->at("link");
    if (!link.is_string()) continue;
    const std::string text(link.as_string());
    if (const auto at = text.find("token="); at != std::string::npos) return text.substr(at + 6);
  }
  return {};
}

struct NewAccount {
  std::string password = "correct horse";
  std::string firstname = "Ada";
  std::string lastname = "L";
  std::string project;  // an invitation's project, joined on sign-up
  std::string invited;  // the inviting member
};

inline NewAccount named(std::string firstname) {
  NewAccount account;
  account.firstname = std::move(firstname);
  return account;
}

inline NewAccount with_password(std::string password) {
  NewAccount account;
  account.password = std::move(password);
  return account;
}

// Signing up through an invitation link of `inviter` to `project`.
inline NewAccount invited_to(std::string project, std::string inviter) {
  NewAccount account;
  account.project = std::move(project);
  account.invited = std::move(inviter);
  return account;
}

// Signs up and confirms the address; the client ends signed in. Returns the new user's id.
// An address that was invited gets a mail to choose its password instead of a confirmation
// (the sign-up proves nothing); choosing it proves the address.
inline std::string make_account(ServiceProcess& service, GraphqlClient& client,
                                const std::string& email, const NewAccount& account = {}) {
  constexpr std::string_view kSignUp = R"(mutation SetUserBasic($email: String,
    $password: String, $firstname: String, $lastname: String, $project: ID, $invited: ID) {
    setUserBasic(email: $email, password: $password, firstname: $firstname,
    lastname: $lastname, project: $project, invited: $invited) { user { id } } })";
  constexpr std::string_view kVerify = R"(query VerifyAccount($email: String!,
    $token: String!) { verifyAccount(email: $email, token: $token) { user { id } } })";
  constexpr std::string_view kChoosePassword = R"(mutation UpdatePassword($email: String!,
    $password: String!, $token: String!) { updatePassword(email: $email, password: $password,
    token: $token) { user { id } } })";
  boost::json::object variables{{"email", email},
                                {"password", account.password},
                                {"firstname", account.firstname},
                                {"lastname", account.lastname}};
  if (!account.project.empty()) variables["project"] = account.project;
  if (!account.invited.empty()) variables["invited"] = account.invited;
  const auto signed_up = client.run(kSignUp, variables);
  EXPECT_FALSE(signed_up.contains("errors")) << boost::json::serialize(signed_up);
  const auto mails = mails_to(service, email);
  const bool choose_password =
      !mails.empty() && mails.back().at("subject") == "Choose your Quorvia password";
  const std::string token = mailed_token(service, email);
  if (choose_password) {
    const auto chosen = client.run(
        kChoosePassword, {{"email", email}, {"password", account.password}, {"token", token}});
    EXPECT_FALSE(chosen.contains("errors")) << boost::json::serialize(chosen);
    return std::string(chosen.at("data").at("updatePassword").at("user").at("id").as_string());
  }
  const auto verified = client.run(kVerify, {{"email", email}, {"token", token}});
  EXPECT_FALSE(verified.contains("errors")) << boost::json::serialize(verified);
  return std::string(verified.at("data").at("verifyAccount").at("user").at("id").as_string());
}

}  // namespace quorvia::testing
