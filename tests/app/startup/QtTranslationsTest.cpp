#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "main/QtTranslations.h"

namespace corvane::app {
namespace {

QString lookIn() { return QCoreApplication::translate("QFileDialog", "Look in:"); }

// As a Windows installation ships them: a copy in a folder of the program's own.
TEST(QtTranslationsTest, TakesQtsFrenchFromTheFolderItIsGivenAndKeepsThemWhenAFolderHasNone) {
  QTemporaryDir shipped;
  QTemporaryDir empty;
  ASSERT_TRUE(QFile::copy(QtTranslations::defaultFolder() + "/qtbase_fr.qm",
                          shipped.filePath("qtbase_fr.qm")));
  ASSERT_TRUE(QtTranslations::installFrench(shipped.path()));
  EXPECT_EQ(lookIn(), QStringLiteral("Voir dans :"));
  EXPECT_FALSE(QtTranslations::installFrench(empty.path()));
  EXPECT_EQ(lookIn(), QStringLiteral("Voir dans :"));
}

}  // namespace
}  // namespace corvane::app
