#include "local/QtPrinting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "UiDriver.h"
#include "platform/CloudError.h"

namespace corvane::platform::local {
namespace {

using test::UiDriver;

QByteArray pdfOfPages(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter(&writer);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) writer.newPage();
    painter.drawText(QPointF(100, 100), QStringLiteral("Page %1").arg(page + 1));
  }
  painter.end();
  return bytes;
}

QPrintPreviewDialog* openPreview() {
  QPrintPreviewDialog* found = nullptr;
  UiDriver::waitUntil([&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(window);
      if (dialog && dialog->isVisible()) found = dialog;
    }
    return found != nullptr;
  });
  return found;
}

struct Answering {
  QByteArray pdf;
  int requests = 0;
  QList<PrintPageFormat> formats;

  PdfLayoutCallback callback() {
    return [this](const PrintPageFormat& format) {
      ++requests;
      formats << format;
      return pdf;
    };
  }
};

TEST(QtPrintingTest, PreviewShowsTheJobAndEveryPageUntilTheDialogCloses) {
  Answering answer{pdfOfPages(3), 0, {}};
  QtPrinting printing;
  QFuture<void> closed =
      printing.printPdf(QStringLiteral("Comptabilite_2025_02 Février.pdf"), answer.callback());

  QPrintPreviewDialog* dialog = openPreview();
  ASSERT_NE(dialog, nullptr);
  auto* preview = dialog->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return preview->pageCount() == 3; }));
  EXPECT_EQ(dialog->printer()->docName(), QStringLiteral("Comptabilite_2025_02 Février.pdf"));
  ASSERT_FALSE(answer.formats.isEmpty());
  EXPECT_NEAR(answer.formats.first().paperSize.width(), 595.28, 0.5);
  EXPECT_NEAR(answer.formats.first().marginPoints, 56.69, 0.5);
  EXPECT_FALSE(closed.isFinished());

  dialog->reject();
  EXPECT_TRUE(UiDriver::waitUntil([&] { return closed.isFinished(); }));
  EXPECT_NO_THROW(closed.waitForFinished());
}

TEST(QtPrintingTest, EveryNewLayoutAsksTheCallbackAgain) {
  Answering answer{pdfOfPages(1), 0, {}};
  QtPrinting printing;
  QFuture<void> closed = printing.printPdf(QStringLiteral("job.pdf"), answer.callback());
  QPrintPreviewDialog* dialog = openPreview();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return answer.requests >= 1; }));
  const int before = answer.requests;

  dialog->printer()->setPageSize(QPageSize(QPageSize::Letter));
  dialog->findChild<QPrintPreviewWidget*>()->updatePreview();

  EXPECT_TRUE(UiDriver::waitUntil([&] { return answer.requests > before; }));
  EXPECT_NEAR(answer.formats.last().paperSize.width(), 612, 0.5);
  dialog->reject();
  EXPECT_TRUE(UiDriver::waitUntil([&] { return closed.isFinished(); }));
}

TEST(QtPrintingTest, BytesThatAreNoPdfCloseTheDialogAndFail) {
  Answering answer{QByteArrayLiteral("not a pdf"), 0, {}};
  QtPrinting printing;
  QFuture<void> closed = printing.printPdf(QStringLiteral("job.pdf"), answer.callback());

  ASSERT_TRUE(UiDriver::waitUntil([&] { return closed.isFinished(); }));
  EXPECT_THROW(closed.waitForFinished(), CloudError);
  EXPECT_TRUE(UiDriver::waitUntil([] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QPrintPreviewDialog*>(window) && window->isVisible()) return false;
    }
    return true;
  }));
}

}  // namespace
}  // namespace corvane::platform::local
