/*
 * Checks argumentsAfterProgramName. It drops the program name and keeps every other argument in
 * order, spaces and empty strings included. An argument that is not valid UTF-8 becomes an empty
 * string in its own place, so the positions of the others never shift.
 */
#include "CommandLineArguments.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(CommandLineArgumentsTest, PassesTheArgumentsAfterTheProgramNameInOrder) {
  // The literal is split after the escape because a hex escape would otherwise swallow the
  // following "e" as one more hex digit.
  const char* argv[] = {"corvane_desk", "--un", "deux mots",
                        "ann\xC3\xA9"
                        "e",
                        ""};
  EXPECT_EQ(argumentsAfterProgramName(5, argv), (std::vector<std::string>{"--un", "deux mots",
                                                                          "ann\xC3\xA9"
                                                                          "e",
                                                                          ""}));
}

TEST(CommandLineArgumentsTest, WithoutArgumentsTheListIsEmpty) {
  const char* argv[] = {"corvane_desk"};
  EXPECT_TRUE(argumentsAfterProgramName(1, argv).empty());
}

TEST(CommandLineArgumentsTest, AnArgumentThatIsNotUtf8BecomesEmptyInItsPlace) {
  // Latin-1 "é", a lone continuation byte and a truncated sequence.
  const char* argv[] = {"corvane_desk", "avant", "caf\xE9", "\x80", "\xC3", "apr\xC3\xA8s"};
  // Five results for five arguments: each bad one is replaced, not dropped.
  EXPECT_EQ(argumentsAfterProgramName(6, argv),
            (std::vector<std::string>{"avant", "", "", "", "apr\xC3\xA8s"}));
}

}  // namespace
}  // namespace corvane::host
