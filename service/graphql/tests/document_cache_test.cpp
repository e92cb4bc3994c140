/*
 * Tests DocumentCache, which maps query text to a shared parsed document under a byte budget
 * counted on the text, and its use by run_request. The tests check that the least recently used
 * text is evicted, that oversized texts are refused, that one kept document serves requests with
 * different variables, and that invalid documents are never kept and fail exactly as they do
 * without a cache.
 */
#include "graphql/document_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphql/parser.h"
#include "graphql/request.h"
#include "graphql/tests/test_schema.h"

namespace quorvia::graphql {
namespace {

namespace json = boost::json;

// The cache holds documents as shared pointers to const, so each test document is parsed once into
// that form.
std::shared_ptr<const ast::Document> parsed(const std::string& query) {
  return std::make_shared<const ast::Document>(parse(query));
}

// Responses are compared as serialized text, which also catches differences in key order between
// cached and uncached runs.
std::string response(const ExecutionResult& result) { return json::serialize(result.to_json()); }

TEST(DocumentCache, DropsTheLeastRecentlyUsedTextOnceOverBudget) {
  const auto text = [](char alias) { return std::string("{ ") + alias + ": version }"; };
  // Each text is 14 bytes, for example "{ a: version }", so the budget is 60. Four texts take 56
  // bytes and a fifth would need 70, and each 14-byte text is within a quarter of the budget (15).
  DocumentCache cache(text('a').size() * 4 + 4);  // four texts fit, a fifth does not
  for (const char alias : {'a', 'b', 'c', 'd'}) cache.insert(text(alias), parsed(text(alias)));
  // The lookup marks "a" as recently used, so the insert of "e" must evict "b" rather than "a".
  ASSERT_NE(cache.find(text('a')), nullptr);  // b is now the least recently used
  cache.insert(text('e'), parsed(text('e')));

  EXPECT_EQ(cache.find(text('b')), nullptr);
  for (const char alias : {'a', 'c', 'd', 'e'}) EXPECT_NE(cache.find(text(alias)), nullptr);
  EXPECT_EQ(cache.size(), 4U);
  // Only the text bytes count toward the budget: four 14-byte texts give 56.
  EXPECT_EQ(cache.text_bytes(), text('a').size() * 4);
}

TEST(DocumentCache, NeverKeepsATextLargerThanAQuarterOfTheBudget) {
  const std::string query = "{ version }";
  // The query is 11 bytes and the budget is 43, a quarter of which is 10.75, so the text is
  // refused even though it would fit in the budget itself.
  DocumentCache cache(query.size() * 4 - 1);
  cache.insert(query, parsed(query));
  EXPECT_EQ(cache.size(), 0U);
  EXPECT_EQ(cache.text_bytes(), 0U);
}

// The three runs share one text but bind different variables, so coercion must happen on every run
// and not be stored with the document.
TEST(DocumentCache, ARepeatedRequestReusesItsDocumentAndCoercesVariablesEachTime) {
  const std::string query = "query Q($id: ID!) { getUser(id: $id) { firstname } }";
  DocumentCache cache(std::size_t{64} * 1024);
  const auto first =
      run_request(testing::shared_test_schema(), query, "", testing::parse_object(R"({"id":"u1"})"),
                  nullptr, nullptr, {}, &cache);
  const auto kept = cache.find(query);
  ASSERT_NE(kept, nullptr);
  const auto second =
      run_request(testing::shared_test_schema(), query, "", testing::parse_object(R"({"id":"u2"})"),
                  nullptr, nullptr, {}, &cache);
  // A Float cannot be coerced to ID!, so this run must fail even though its document is already
  // cached.
  const auto wrong =
      run_request(testing::shared_test_schema(), query, "", testing::parse_object(R"({"id":5.5})"),
                  nullptr, nullptr, {}, &cache);

  EXPECT_EQ(response(first), R"({"data":{"getUser":{"firstname":"Ada"}}})");
  EXPECT_EQ(response(second), R"({"data":{"getUser":{"firstname":"Alan"}}})");
  // The failure from the cached document must match a run that uses no cache at all.
  EXPECT_EQ(response(wrong), response(run_request(testing::shared_test_schema(), query, "",
                                                  testing::parse_object(R"({"id":5.5})"))));
  EXPECT_FALSE(wrong.errors.empty());
  // The same pointer means the document was neither parsed again nor replaced by the later runs.
  EXPECT_EQ(cache.find(query), kept);
  EXPECT_EQ(cache.size(), 1U);
}

// One entry for each stage that can reject a document: parsing, field lookup, and argument checks.
TEST(DocumentCache, InvalidDocumentsAreNotKeptAndFailAsWithoutACache) {
  const std::string invalid[] = {
      "{ getUser(id: \"u1\") { firstname }",   // syntax
      "{ getUser(id: \"u1\") { nickname } }",  // unknown field
      "{ getUser { firstname } }",             // missing argument
  };
  DocumentCache cache(std::size_t{64} * 1024);
  for (const std::string& query : invalid) {
    SCOPED_TRACE(query);
    // This is the baseline each cached run must reproduce byte for byte.
    const std::string uncached =
        response(run_request(testing::shared_test_schema(), query, "", {}));
    EXPECT_EQ(response(run_request(testing::shared_test_schema(), query, "", {}, nullptr, nullptr,
                                   {}, &cache)),
              uncached);
    // The second cached run checks that the first run left nothing behind that changes the answer.
    EXPECT_EQ(response(run_request(testing::shared_test_schema(), query, "", {}, nullptr, nullptr,
                                   {}, &cache)),
              uncached);
    // Guards the test itself: each text must really produce errors.
    EXPECT_NE(uncached.find("errors"), std::string::npos);
  }
  // None of the rejected documents may have been stored.
  EXPECT_EQ(cache.size(), 0U);
}

}  // namespace
}  // namespace quorvia::graphql
