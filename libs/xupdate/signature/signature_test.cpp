/*
 * Checks one valid signature and then inputs that each differ from it in a single part, followed
 * by the streaming digest and the hex conversions. Keys are generated anew for each run, so no
 * expected signature is written down.
 */
#include "xupdate/signature/signature.h"

#include <gtest/gtest.h>

#include "vara/test_support/temp_dir.h"
#include "xupdate/test_support/update_archive.h"

namespace xupdate {
namespace {

TEST(Signature, AcceptsOnlyThePublishersSignatureOfTheseBytes) {
  test::SigningKey publisher, other;
  vara::test::TempDir dir;
  const std::string archive = test::gzip(test::tar({test::file("a", "contents")}));
  auto path = dir.write("a.tar.gz", archive);
  auto digest = digest_file(path);
  ASSERT_TRUE(digest);
  const std::string signature = publisher.sign(archive);
  EXPECT_TRUE(verify_digest(*digest, signature, publisher.public_key()));

  std::string flipped = signature;
  // Flips one bit and keeps the length at 64, so the refusal must come from the signature check
  // itself and not from the length check.
  flipped[10] ^= 1;
  auto changed = dir.write("b.tar.gz", archive + " ");
  for (const auto& [label, d, s, key] :
       std::vector<std::tuple<std::string, Digest, std::string, std::vector<std::uint8_t>>>{
           {"another key", *digest, signature, other.public_key()},
           {"a changed signature", *digest, flipped, publisher.public_key()},
           {"changed bytes", *digest_file(changed), signature, publisher.public_key()},
           {"a short signature", *digest, signature.substr(0, 63), publisher.public_key()},
           {"no signature", *digest, "", publisher.public_key()},
           {"no key", *digest, signature, {}},
       }) {
    EXPECT_FALSE(verify_digest(d, s, key)) << label;
  }
}

// digest_file depends on this: where its reads happen to split the file must not change the
// digest.
TEST(Signature, DigestsAStreamAsAWhole) {
  Sha512 pieces;
  pieces.update("abc");
  pieces.update("def");
  Sha512 whole;
  whole.update("abcdef");
  EXPECT_EQ(pieces.finish(), whole.finish());
}

TEST(Hex, RoundTripsAndRefusesWhatIsNotHex) {
  std::vector<std::uint8_t> bytes = {0x00, 0x7f, 0xab, 0xff};
  EXPECT_EQ(to_hex(bytes), "007fabff");
  EXPECT_EQ(from_hex("007FabFF"), bytes);
  // Three digits fail on the odd length; "zz" has an even length and fails on the characters.
  EXPECT_FALSE(from_hex("abc"));
  EXPECT_FALSE(from_hex("zz"));
}

}  // namespace
}  // namespace xupdate
