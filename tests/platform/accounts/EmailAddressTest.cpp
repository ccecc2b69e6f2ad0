/*
 * Runs isWellFormedEmail over a table of addresses it must accept or refuse. It also checks that
 * emailKey ignores case but still tells different addresses apart, and that an overlong domain is
 * refused.
 */
#include "EmailAddress.h"

#include <gtest/gtest.h>

namespace corvane::platform::local::accounts {
namespace {

struct EmailCase {
  const char* email;
  bool wellFormed;
};

class EmailAddressTest : public testing::TestWithParam<EmailCase> {};

// The address is printed on failure so that the failing case can be found in the table.
TEST_P(EmailAddressTest, AcceptsOnlyPlainAddresses) {
  EXPECT_EQ(isWellFormedEmail(QString::fromUtf8(GetParam().email)), GetParam().wellFormed)
      << GetParam().email;
}

// Accepted: dots and plus in the local part, subdomains and accented letters. Refused: missing
// parts, doubled "@" or dots, a domain with no dot or ending in one, and blanks, tabs or control
// characters anywhere. Also refused: commas, angle brackets, and zero-width, direction-changing
// and byte-order-mark characters.
INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailAddressTest,
    testing::Values(
        EmailCase{"syndic@example.com", true}, EmailCase{"a.b+c@sub.example.ma", true},
        EmailCase{"élodie@exemple.fr", true}, EmailCase{"", false}, EmailCase{"syndic", false},
        EmailCase{"syndic@", false}, EmailCase{"@example.com", false},
        EmailCase{"syndic@example", false}, EmailCase{"syndic@@example.com", false},
        EmailCase{"syndic@example..com", false}, EmailCase{"syndic@.com", false},
        EmailCase{"syndic@example.com.", false}, EmailCase{" syndic@example.com", false},
        EmailCase{"syn dic@example.com", false}, EmailCase{"syndic@exa\tmple.com", false},
        EmailCase{"syn\x01"
                  "dic@example.com",
                  false},
        EmailCase{"a,b@example.com", false}, EmailCase{"<a@example.com>", false},
        EmailCase{"syn\u200bdic@example.com", false}, EmailCase{"syndic@exa\u202emple.com", false},
        EmailCase{"syn\ufeffdic@example.com", false},
        EmailCase{"syndic@exa\u2066mple.com", false}));

// Addresses that differ only in letter case share a key. Addresses that differ in one letter do
// not.
TEST(EmailKeyTest, IgnoresCase) {
  EXPECT_EQ(emailKey(QStringLiteral("Marie.Durand@Example.COM")),
            emailKey(QStringLiteral("marie.durand@example.com")));
  EXPECT_NE(emailKey(QStringLiteral("marie@example.com")),
            emailKey(QStringLiteral("mario@example.com")));
}

// A 64-letter local part with a short domain is accepted. The same local part with a 204-character
// domain is refused.
TEST(EmailAddressLengthTest, RefusesOverlongAddress) {
  const QString local(64, QLatin1Char('a'));
  const QString longDomain = QString(200, QLatin1Char('b')) + QStringLiteral(".com");
  EXPECT_TRUE(isWellFormedEmail(local + QStringLiteral("@example.com")));
  EXPECT_FALSE(isWellFormedEmail(local + QLatin1Char('@') + longDomain));
}

}  // namespace
}  // namespace corvane::platform::local::accounts
