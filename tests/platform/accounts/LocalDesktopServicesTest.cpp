/*
 * Tests LocalDesktopServices against a TemporaryHome. writeFile must create missing folders and
 * replace content. readFile must report not-found for a missing path or a folder. A write that
 * cannot happen must report internal and leave existing files as they were, and an empty path is
 * refused as invalid-argument. The openFile tests take the "file" URL scheme over with FileOpener,
 * so QDesktopServices records the URL instead of launching anything. One of them calls openFile
 * from a worker thread and pumps the main thread's events until the answer arrives. Each test gets
 * a fresh home and a fresh LocalDesktopServices.
 */
#include "local/LocalDesktopServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>

#include "FutureFailure.h"
#include "TemporaryHome.h"

namespace corvane::platform::local {
namespace {

class LocalDesktopServicesTest : public testing::Test {
 protected:
  TemporaryHome home;
  LocalDesktopServices desktop;
  // The explicit length of 16 keeps the NUL byte and the bytes after it; the char pointer form
  // alone would stop at the NUL.
  const QByteArray pdf = QByteArray("%PDF-1.4\n\0binary", 16);
};

TEST_F(LocalDesktopServicesTest, DocumentsFolderIsInTheHome) {
  EXPECT_EQ(desktop.documentsFolder(), home.file(QStringLiteral("Documents")));
}

TEST_F(LocalDesktopServicesTest, WrittenFileReadsBack) {
  const QString file = desktop.documentsFolder() + QStringLiteral("/recu_1718000000000.pdf");
  desktop.writeFile(file, pdf).waitForFinished();  // the Documents folder did not exist yet
  EXPECT_EQ(desktop.readFile(file).result(), pdf);

  desktop.writeFile(file, QByteArray("replaced")).waitForFinished();
  EXPECT_EQ(desktop.readFile(file).result(), QByteArray("replaced"));
  // Only one file is left after two writes, so replacing a file leaves no second copy beside it.
  EXPECT_EQ(QDir(desktop.documentsFolder()).entryList(QDir::Files),
            QStringList{QStringLiteral("recu_1718000000000.pdf")});
}

TEST_F(LocalDesktopServicesTest, ReadingWhatIsNotAFileIsNotFound) {
  // home.path() is a folder, so a directory must be reported as not found just like a missing
  // file.
  for (const QString& path : {home.file(QStringLiteral("missing.pdf")), home.path()}) {
    const auto failure = failureOf(desktop.readFile(path));
    ASSERT_TRUE(failure) << path.toStdString();
    EXPECT_EQ(failure->code(), QString(codes::kNotFound));
    EXPECT_TRUE(failure->message().contains(path));
  }
}

TEST_F(LocalDesktopServicesTest, WriteThatCannotHappenFailsAndKeepsTheOldFile) {
  QFile plain(home.file(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("old");
  plain.close();

  // The parent "plain" is a regular file, so the folder for x.pdf cannot be created.
  const auto underAFile = failureOf(desktop.writeFile(plain.fileName() + "/x.pdf", pdf));
  ASSERT_TRUE(underAFile);
  EXPECT_EQ(underAFile->code(), QString(codes::kInternal));
  EXPECT_FALSE(underAFile->message().isEmpty());

  // Writing to a path that is a folder must fail rather than replace the folder.
  const auto overAFolder = failureOf(desktop.writeFile(home.path(), pdf));
  ASSERT_TRUE(overAFolder);
  EXPECT_EQ(overAFolder->code(), QString(codes::kInternal));
  // The failed writes must not have touched the existing file's content.
  EXPECT_EQ(desktop.readFile(plain.fileName()).result(), QByteArray("old"));
}

TEST_F(LocalDesktopServicesTest, EmptyPathIsRefused) {
  EXPECT_EQ(failureCode(desktop.writeFile(QString(), pdf)), QString(codes::kInvalidArgument));
  EXPECT_EQ(failureCode(desktop.readFile(QString())), QString(codes::kInvalidArgument));
}

TEST_F(LocalDesktopServicesTest, ClipboardKeepsTheText) {
  desktop.setClipboardText(QStringLiteral("Reçu n° 1718000000000"));
  EXPECT_EQ(desktop.clipboardText(), QStringLiteral("Reçu n° 1718000000000"));
}

// Stands in for the desktop's file handler: the offscreen platform opens nothing itself, so
// the test takes the "file" scheme over and records what QDesktopServices was asked to open.
class FileOpener : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

class OpenFileTest : public LocalDesktopServicesTest {
 protected:
  void SetUp() override {
    // QDesktopServices::openUrl will call opener's "open" slot for every file URL while the
    // handler is set.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
  }
  // Unsetting the handler keeps later tests from calling into this fixture's opener after it is
  // destroyed.
  void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  FileOpener opener;
};

TEST_F(OpenFileTest, OpensTheFileWithTheDefaultApplication) {
  const QString file = home.file(QStringLiteral("Documents/recu 1.pdf"));
  desktop.writeFile(file, pdf).waitForFinished();

  EXPECT_TRUE(desktop.openFile(file).result());
  ASSERT_EQ(opener.opened.size(), 1);
  // The recorded URL must convert back to the same local path, space included.
  EXPECT_EQ(opener.opened.first().toLocalFile(), file);
}

TEST_F(OpenFileTest, OpensFromAWorkerThreadThroughTheUiThread) {
  const QString file = home.file(QStringLiteral("recu.pdf"));
  desktop.writeFile(file, pdf).waitForFinished();

  QFuture<bool> answer;
  // openFile runs on the worker thread; the worker is joined before the loop below reads the
  // answer.
  std::unique_ptr<QThread> worker(QThread::create([&] { answer = desktop.openFile(file); }));
  worker->start();
  worker->wait();
  // Pumps the main thread's events for at most 5000 ms, so work the call sent to this thread can
  // run and finish the answer.
  QDeadlineTimer deadline(5000);
  while (!answer.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents();

  ASSERT_TRUE(answer.isFinished());
  EXPECT_TRUE(answer.result());
  ASSERT_EQ(opener.opened.size(), 1);
  EXPECT_EQ(opener.opened.first().toLocalFile(), file);
}

TEST_F(OpenFileTest, MissingFileIsNotOpened) {
  EXPECT_FALSE(desktop.openFile(home.file(QStringLiteral("missing.pdf"))).result());
  // Both a missing file and an empty path return false, not a failure, and reach no handler.
  EXPECT_FALSE(desktop.openFile(QString()).result());
  EXPECT_TRUE(opener.opened.isEmpty());
}

}  // namespace
}  // namespace corvane::platform::local

#include "LocalDesktopServicesTest.moc"
