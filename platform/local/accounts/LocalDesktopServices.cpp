/*
 * Gives the app file, folder and clipboard services on the local desktop. Reads and atomic writes
 * run on the thread pool and report failures as CloudError through their futures. Opening a file
 * is handed to the GUI application's thread. The clipboard and the documents folder are answered
 * directly.
 */
#include "local/LocalDesktopServices.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPromise>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

#include "AtomicWrite.h"
#include "platform/CloudError.h"

namespace corvane::platform::local {

namespace {

CloudError emptyPath() {
  return CloudError(codes::kInvalidArgument, QStringLiteral("Aucun fichier n'a été indiqué."));
}

QByteArray readWholeFile(const QString& path) {
  // A missing path and a folder both give not-found. An existing file that cannot be opened gives
  // internal, with Qt's error text.
  if (!QFileInfo(path).isFile()) {
    throw CloudError(codes::kNotFound, QStringLiteral("Fichier introuvable : « %1 ».").arg(path));
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    throw CloudError(
        codes::kInternal,
        QStringLiteral("Impossible de lire le fichier « %1 » : %2").arg(path, in.errorString()));
  }
  return in.readAll();
}

}  // namespace

QString LocalDesktopServices::documentsFolder() const {
  // Qt gives an empty string when the platform has no such location.
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QFuture<void> LocalDesktopServices::writeFile(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return QtFuture::makeExceptionalFuture(emptyPath());
  // The empty path is refused on the caller's thread; the write itself runs on the thread pool.
  return QtConcurrent::run(accounts::writeAtomically, path, bytes, path);
}

QFuture<QByteArray> LocalDesktopServices::readFile(const QString& path) {
  if (path.isEmpty()) return QtFuture::makeExceptionalFuture<QByteArray>(emptyPath());
  return QtConcurrent::run(readWholeFile, path);
}

QFuture<bool> LocalDesktopServices::openFile(const QString& path) {
  // The cast is null when the process runs only a QCoreApplication, so without a GUI the answer is
  // false rather than a failure.
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application || path.isEmpty() || !QFileInfo(path).isFile()) {
    return QtFuture::makeReadyFuture(false);
  }
  // The platform's services may only be asked from the UI thread.
  auto promise = std::make_shared<QPromise<bool>>();
  QFuture<bool> answer = promise->future();
  promise->start();
  // The functor runs in the application object's thread. It is queued from a worker, or run at
  // once when already there, so the returned future may already be finished. The shared promise
  // lives until the functor has run.
  QMetaObject::invokeMethod(application, [promise, url = QUrl::fromLocalFile(path)] {
    promise->addResult(QDesktopServices::openUrl(url));
    promise->finish();
  });
  return answer;
}

void LocalDesktopServices::setClipboardText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

QString LocalDesktopServices::clipboardText() const { return QGuiApplication::clipboard()->text(); }

}  // namespace corvane::platform::local
