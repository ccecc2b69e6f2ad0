/*
 * Tests SignupEntry without any UI: fromTyped trims the name and e-mail but keeps both passwords
 * as typed, and localCheckFailure gives the message of the first failing check or nothing. The
 * checks run in a fixed order: any empty field first, then a password under six UTF-16 code units,
 * then a confirmation that differs. Each parameterised case names only the failure that order must
 * produce.
 */
#include <gtest/gtest.h>

#include "main/SignupEntry.h"

using corvane::app::SignupEntry;

namespace {

const QString kEmpty = QStringLiteral("Veuillez remplir tous les champs obligatoires.");
const QString kShort = QStringLiteral("Le mot de passe doit contenir au moins 6 caractères.");
const QString kMismatch = QStringLiteral("Les mots de passe ne correspondent pas.");

// A failure of std::nullopt means every check passes.
struct CheckCase {
  const char* what;
  QString name, email, password, confirmation;
  std::optional<QString> failure;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class LocalChecks : public testing::TestWithParam<CheckCase> {};

}  // namespace

// "ShortAndMismatched" shows length is reported before mismatch; "FiveCodeUnits" shows length
// counts UTF-16 code units, 2 + 2 + 1 = 5, not characters; "SixBlanks" passes because passwords
// are not trimmed.
TEST_P(LocalChecks, ReportOnlyTheFirstFailingCheck) {
  const CheckCase& c = GetParam();
  const SignupEntry entry = SignupEntry::fromTyped(c.name, c.email, c.password, c.confirmation);
  EXPECT_EQ(entry.localCheckFailure(), c.failure) << c.what;
}

// "😀" is two UTF-16 code units, "é" one.
INSTANTIATE_TEST_SUITE_P(
    SignupEntry, LocalChecks,
    testing::Values(CheckCase{"AllEmpty", "", "", "", "", kEmpty},
                    CheckCase{"BlankName", "   ", "a@b.fr", "secret", "secret", kEmpty},
                    CheckCase{"BlankEMail", "Ana", " \t ", "secret", "secret", kEmpty},
                    CheckCase{"EmptyConfirmation", "Ana", "a@b.fr", "secret", "", kEmpty},
                    CheckCase{"ShortPasswordAndEmptyName", "", "a@b.fr", "abcde", "abcde", kEmpty},
                    CheckCase{"FiveCharacters", "Ana", "a@b.fr", "abcde", "abcde", kShort},
                    CheckCase{"ShortAndMismatched", "Ana", "a@b.fr", "abcde", "vwxyz", kShort},
                    CheckCase{"FiveCodeUnits", "Ana", "a@b.fr", "😀😀é", "😀😀é", kShort},
                    CheckCase{"Mismatch", "Ana", "a@b.fr", "secret", "secreT", kMismatch},
                    CheckCase{"TrailingBlankDiffers", "Ana", "a@b.fr", "secret", "secret ",
                              kMismatch},
                    CheckCase{"SixCharacters", "Ana", "a@b.fr", "secret", "secret", std::nullopt},
                    CheckCase{"SixCodeUnits", "Ana", "a@b.fr", "😀😀😀", "😀😀😀", std::nullopt},
                    CheckCase{"SixBlanks", "Ana", "a@b.fr", "      ", "      ", std::nullopt}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.what); });

// Blanks inside the name and passwords are kept; a tab at the end of the e-mail is trimmed like a
// space.
TEST(SignupEntryTest, TrimsNameAndEmailButKeepsPasswordsAsTyped) {
  const SignupEntry entry =
      SignupEntry::fromTyped(QStringLiteral("  Ana Ben  "), QStringLiteral(" a@b.fr\t"),
                             QStringLiteral(" pass word "), QStringLiteral(" pass word "));
  EXPECT_EQ(entry.name, QStringLiteral("Ana Ben"));
  EXPECT_EQ(entry.email, QStringLiteral("a@b.fr"));
  EXPECT_EQ(entry.password, QStringLiteral(" pass word "));
  EXPECT_EQ(entry.confirmation, QStringLiteral(" pass word "));
}
