/*
 * Offers an image picker that does not block: pickImage opens a file dialog and returns a future,
 * and the dialog's finished signal completes that future with the chosen file, or with nothing on
 * cancel. The dialog deletes itself when closed. The promise is shared with the slot, so neither
 * the dialog nor the promise needs the caller to keep it.
 */
#include "local/QtFilePicker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPromise>
#include <QStandardPaths>
#include <QStringList>

#include <memory>

namespace corvane::platform::local {

namespace {

QString imageFilter() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// Where a user keeps pictures, rather than wherever the program happens to run from.
QString startFolder() {
  for (const auto location :
       {QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation}) {
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty() && QDir(folder).exists()) return folder;
  }
  return QDir::homePath();
}

}  // namespace

QFuture<std::optional<PickedFile>> QtFilePicker::pickImage() {
  auto promise = std::make_shared<QPromise<std::optional<PickedFile>>>();
  QFuture<std::optional<PickedFile>> answer = promise->future();
  // The future is started at once, so it reports running until the dialog answers.
  promise->start();
  auto* dialog =
      new QFileDialog(QApplication::activeWindow(), QString(), startFolder(), imageFilter());
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // With the dialog as the context object, the slot goes away together with the dialog, and
  // capturing the shared promise keeps the promise alive until the slot runs.
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
    const QStringList chosen = dialog->selectedFiles();
    if (result == QDialog::Accepted && !chosen.isEmpty()) {
      const QFileInfo file(chosen.first());
      promise->addResult(PickedFile{file.absoluteFilePath(), file.fileName()});
    } else {
      promise->addResult(std::nullopt);
    }
    promise->finish();
  });
  // open() returns at once, unlike exec(), so the future is returned before the user chooses
  // anything.
  dialog->open();
  return answer;
}

}  // namespace corvane::platform::local
