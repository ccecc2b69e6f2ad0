/*
 * Checks which folder the image picker's dialog opens in: the home's Pictures folder, else
 * Documents, else the home itself. Each case sets up folders, calls pickImage, waits for a visible
 * QFileDialog, checks its directory and rejects it, expecting the future to finish empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "UiDriver.h"
#include "local/QtFilePicker.h"

namespace corvane::platform::local {
namespace {

using test::UiDriver;

// Returns the first visible top-level QFileDialog, or null while none is shown, so waitUntil can
// poll it until the picker's dialog appears.
QFileDialog* shownFileDialog() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
      return dialog;
  return nullptr;
}

// The test's home is a fresh folder of its own (the widget tests' main).
TEST(QtFilePickerTest, OpensInThePicturesFolderOrDocumentsWhenThereIsNone) {
  const QString home = QDir::homePath();
  struct Case {
    QStringList folders;
    QString opensIn;
  };
  const Case cases[] = {{{"Pictures", "Documents"}, home + "/Pictures"},
                        {{"Documents"}, home + "/Documents"},
                        {{}, home}};
  for (const Case& c : cases) {
    // Both folders are removed before each case so folders made by an earlier case cannot change
    // where this one opens.
    for (const QString& folder : {"Pictures", "Documents"})
      QDir(home + "/" + folder).removeRecursively();
    for (const QString& folder : c.folders) ASSERT_TRUE(QDir(home).mkpath(folder));
    QtFilePicker picker;
    QFuture<std::optional<PickedFile>> answer = picker.pickImage();
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(UiDriver::waitUntil([&] { return (dialog = shownFileDialog()) != nullptr; }));
    EXPECT_EQ(dialog->directory().absolutePath(), c.opensIn) << c.folders.join(' ').toStdString();
    dialog->reject();
    ASSERT_TRUE(UiDriver::waitUntil([&] { return answer.isFinished(); }));
    EXPECT_FALSE(answer.result().has_value());
  }
}

}  // namespace
}  // namespace corvane::platform::local
