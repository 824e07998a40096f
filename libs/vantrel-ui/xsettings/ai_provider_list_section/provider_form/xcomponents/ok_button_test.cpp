/*
 * Holds validate_api_url to two tables of texts: one that must pass, and one whose entries must
 * each fail with the same message and exactly one cause.
 */
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/xcomponents/ok_button.h"

#include <gtest/gtest.h>

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::ok_button {
namespace {

TEST(ValidateApiUrl, HttpAndHttpsUrlsWithAHostPass) {
  for (std::string_view url : {"http://localhost:1234", "https://bedrock-runtime.eu-west-1.amazonaws.com",
                               "http://127.0.0.1:11434/", "http://[::1]:8080/v1", "HTTP://Example.com"}) {
    EXPECT_TRUE(validate_api_url(url)) << url;
  }
}

TEST(ValidateApiUrl, AnythingElseIsNotAValidUrlAndSaysWhy) {
  for (std::string_view url : {"ftp://x", "http://", "https://", "", "  ", "localhost:1234", "file:///tmp/x",
                               "http://host:port", "mailto:a@b.c", "http://exa mple.com"}) {
    auto result = validate_api_url(url);
    // An assertion rather than an expectation, because the lines below read the error, which a
    // success does not have.
    ASSERT_FALSE(result) << url;
    EXPECT_EQ(result.error().message(), "API base should be a valid URL") << url;
    EXPECT_EQ(result.error().causes().size(), 1u) << url;
  }
}

}  // namespace
}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::ok_button
