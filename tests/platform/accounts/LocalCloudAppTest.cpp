/*
 * Tests that LocalCloudApp.initializeApp accepts a complete set of options once, refuses a second
 * start with "duplicate-app", and refuses a set with any one empty option as invalid-argument,
 * naming that option in the message. A parametrised suite blanks one CloudOptions field at a time
 * through a pointer to member. After each refusal the same app must still accept a complete set.
 * The tests read failureOf's result as empty on success and as an error with a code and a message
 * otherwise.
 */
#include "local/LocalCloudApp.h"

#include <gtest/gtest.h>

#include "FutureFailure.h"

namespace corvane::platform::local {
namespace {

// Every one of the six fields is non-empty, so only the field a test blanks can cause a refusal.
CloudOptions completeOptions() {
  return {"AIzaSyA0000000000000000000000000000000",
          "1:000000000000:web:0000000000000000000000",
          "000000000000",
          "corvane-local",
          "corvane-local.firebaseapp.com",
          "corvane-local.appspot.com"};
}

TEST(LocalCloudAppTest, CompleteOptionsInitialiseOnce) {
  LocalCloudApp app;
  EXPECT_FALSE(failureOf(app.initializeApp(completeOptions())));

  const auto second = failureOf(app.initializeApp(completeOptions()));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->code(), QStringLiteral("duplicate-app"));
  EXPECT_FALSE(second->message().isEmpty());
}

struct EmptyOption {
  const char* name;
  // Pointer to a CloudOptions member, so one test body can blank whichever field the parameter
  // names.
  QString CloudOptions::*field;
};

class LocalCloudAppEmptyOptionTest : public testing::TestWithParam<EmptyOption> {};

TEST_P(LocalCloudAppEmptyOptionTest, IsRefusedByName) {
  CloudOptions options = completeOptions();
  // Assigns a null QString to the chosen member of the copy; the other five keep their complete
  // values.
  options.*GetParam().field = QString();
  LocalCloudApp app;

  const auto failure = failureOf(app.initializeApp(options));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code(), QString(codes::kInvalidArgument));
  // The message must carry the option's name, for example "apiKey", so the user can tell which
  // field is empty.
  EXPECT_TRUE(failure->message().contains(QString::fromLatin1(GetParam().name)))
      << failure->message().toStdString();
  // A refused start leaves the way open for a correct one.
  EXPECT_FALSE(failureOf(app.initializeApp(completeOptions())));
}

// The generator turns each case's name into the test name, for example ".../apiKey", so a failure
// shows which field it concerned.
INSTANTIATE_TEST_SUITE_P(
    Options, LocalCloudAppEmptyOptionTest,
    testing::Values(EmptyOption{"apiKey", &CloudOptions::apiKey},
                    EmptyOption{"appId", &CloudOptions::appId},
                    EmptyOption{"messagingSenderId", &CloudOptions::messagingSenderId},
                    EmptyOption{"projectId", &CloudOptions::projectId},
                    EmptyOption{"authDomain", &CloudOptions::authDomain},
                    EmptyOption{"storageBucket", &CloudOptions::storageBucket}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::platform::local
