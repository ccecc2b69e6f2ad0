/*
 * Drives QtPrinting::print through its print-preview dialog, using a layout callback that counts
 * and records every page format it is asked for. Each test starts a job, waits for the preview
 * dialog to become visible, then inspects or drives it and closes it. The QFuture that print
 * returns must stay unfinished while the dialog is open and finish once it closes. The
 * parameterised suite checks that a callback that throws, answers null or answers a document
 * without pages closes the dialog by itself and fails the future with CloudError.
 */
#include "local/QtPrinting.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include "PdfProbe.h"
#include "UiDriver.h"
#include "VisibleWindow.h"
#include "platform/CloudError.h"

namespace corvane::platform::local {
namespace {

using test::PdfProbe;
using test::UiDriver;

// A4 pages that read "Page 1", "Page 2", … at 100 points from the top-left corner.
class NumberedPages : public PrintableDocument {
 public:
  explicit NumberedPages(int pages) : pages_(pages) {}

  int pageCount() const override { return pages_; }
  // The index is ignored, so every page measures 595.28 by 841.89 points; on an A4 sheet the file
  // test can then read positions back without scaling.
  QSizeF pageSize(int) const override { return QSizeF(595.28, 841.89); }
  void paintPage(int page, QPainter& painter) const override {
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    // Page indexes are zero-based, so index 0 draws "Page 1".
    painter.drawText(QPointF(100, 100), QStringLiteral("Page %1").arg(page + 1));
  }

 private:
  int pages_;
};

// The result of waitUntil is not checked; if no dialog appears in time this returns null, which
// each caller asserts against.
QPrintPreviewDialog* openPreview() {
  UiDriver::waitUntil([] { return test::visibleWindow<QPrintPreviewDialog>() != nullptr; });
  return test::visibleWindow<QPrintPreviewDialog>();
}

// The callback captures this, so an Answering must outlive the print job; each test keeps it on
// the stack until the future has finished.
struct Answering {
  std::shared_ptr<const PrintableDocument> document;
  int requests = 0;
  QList<PrintPageFormat> formats;

  PrintLayoutCallback callback() {
    return [this](const PrintPageFormat& format) {
      ++requests;
      formats << format;
      return document;
    };
  }
};

TEST(QtPrintingTest, PreviewShowsTheJobAndEveryPageUntilTheDialogCloses) {
  Answering answer{std::make_shared<NumberedPages>(3)};
  QtPrinting printing;
  QFuture<void> closed =
      printing.print(QStringLiteral("Comptabilite_2025_02 Février.pdf"), answer.callback());

  QPrintPreviewDialog* dialog = openPreview();
  ASSERT_NE(dialog, nullptr);
  auto* preview = dialog->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(preview, nullptr);
  // Three pages in the document must become three pages in the preview.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return preview->pageCount() == 3; }));
  // The job name reaches the printer unchanged, spaces and accented letters included.
  EXPECT_EQ(dialog->printer()->docName(), QStringLiteral("Comptabilite_2025_02 Février.pdf"));
  ASSERT_FALSE(answer.formats.isEmpty());
  // The first format asked for is an A4 width of 595.28 points with a 56.69-point margin, each
  // within 0.5.
  EXPECT_NEAR(answer.formats.first().paperSize.width(), 595.28, 0.5);
  EXPECT_NEAR(answer.formats.first().marginPoints, 56.69, 0.5);
  EXPECT_FALSE(closed.isFinished());

  // Cancelling still finishes the future, and without an exception.
  dialog->reject();
  EXPECT_TRUE(UiDriver::waitUntil([&] { return closed.isFinished(); }));
  EXPECT_NO_THROW(closed.waitForFinished());
}

TEST(QtPrintingTest, EveryNewLayoutAsksTheCallbackAgain) {
  Answering answer{std::make_shared<NumberedPages>(1)};
  QtPrinting printing;
  QFuture<void> closed = printing.print(QStringLiteral("job.pdf"), answer.callback());
  QPrintPreviewDialog* dialog = openPreview();
  ASSERT_NE(dialog, nullptr);
  // Waiting for the first request before taking the baseline keeps the initial layout from being
  // counted as the new one.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return answer.requests >= 1; }));
  const int before = answer.requests;

  // Changing the paper and refreshing the preview must call the callback again; 612 points is the
  // Letter width.
  dialog->printer()->setPageSize(QPageSize(QPageSize::Letter));
  dialog->findChild<QPrintPreviewWidget*>()->updatePreview();

  EXPECT_TRUE(UiDriver::waitUntil([&] { return answer.requests > before; }));
  EXPECT_NEAR(answer.formats.last().paperSize.width(), 612, 0.5);
  dialog->reject();
  EXPECT_TRUE(UiDriver::waitUntil([&] { return closed.isFinished(); }));
}

TEST(QtPrintingTest, PrintingToAFileWritesEveryPageAsTextAtItsPlace) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("imprime.pdf"));
  Answering answer{std::make_shared<NumberedPages>(2)};
  QtPrinting printing;
  QFuture<void> closed = printing.print(QStringLiteral("job.pdf"), answer.callback());
  QPrintPreviewDialog* dialog = openPreview();
  ASSERT_NE(dialog, nullptr);

  dialog->printer()->setOutputFileName(path);
  // Printing from the preview writes the PDF to the file set just before; the dialog still has to
  // be closed for the future to finish.
  dialog->findChild<QPrintPreviewWidget*>()->print();
  dialog->reject();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return closed.isFinished(); }));

  const PdfProbe printed = PdfProbe::ofFile(path);
  ASSERT_EQ(printed.pageCount(), 2);
  EXPECT_EQ(printed.lines(1), QStringList{QStringLiteral("Page 1")});
  EXPECT_EQ(printed.lines(2), QStringList{QStringLiteral("Page 2")});
  // An A4 page on an A4 sheet keeps its points: the baseline at 100 pt, the text left at 100 pt.
  EXPECT_NEAR(printed.word(QStringLiteral("Page")).box.left(), 100, 1);
  EXPECT_NEAR(printed.word(QStringLiteral("Page")).box.bottom(), 100, 4);
}

struct FailingLayout {
  const char* name;
  PrintLayoutCallback callback;
};

class FailingLayoutTest : public testing::TestWithParam<FailingLayout> {};

// The test never touches the dialog, so the failing layout alone must close it.
TEST_P(FailingLayoutTest, ClosesTheDialogAndFails) {
  QtPrinting printing;
  QFuture<void> closed = printing.print(QStringLiteral("job.pdf"), GetParam().callback);

  ASSERT_TRUE(UiDriver::waitUntil([&] { return closed.isFinished(); }));
  EXPECT_THROW(closed.waitForFinished(), CloudError);
  EXPECT_TRUE(UiDriver::waitUntil([] { return !test::visibleWindow<QPrintPreviewDialog>(); }));
}

// The last argument makes each case's name the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FailingLayoutTest,
    testing::Values(
        FailingLayout{"Throws",
                      [](const PrintPageFormat&) -> std::shared_ptr<const PrintableDocument> {
                        throw CloudError(codes::kInternal, QStringLiteral("mise en page"));
                      }},
        FailingLayout{"AnswersNoDocument",
                      [](const PrintPageFormat&) -> std::shared_ptr<const PrintableDocument> {
                        return nullptr;
                      }},
        FailingLayout{"AnswersNoPage",
                      [](const PrintPageFormat&) -> std::shared_ptr<const PrintableDocument> {
                        // A document of zero pages fails like a missing one.
                        return std::make_shared<NumberedPages>(0);
                      }}),
    [](const testing::TestParamInfo<FailingLayout>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::platform::local
