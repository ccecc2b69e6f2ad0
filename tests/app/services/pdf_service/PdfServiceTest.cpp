/*
 * Exercises PdfService. buildAccountingReport lays out one ledger month as a PrintablePdf on an A4
 * page in non-embedded Helvetica: a title, the period, an income block, a charges block with
 * totals, and a coloured balance box. PdfProbe reads the bytes back as lines, word boxes and
 * renders. generateAccountingPdf goes through the installed Printing service: it names the job,
 * answers every layout request with the same report, and finishes only when the printing future
 * does. It fails with no printing service installed. The last test drives the real Qt print
 * preview into a file.
 */
#include "services/pdf_service/PdfService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPromise>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include "PdfProbe.h"
#include "TaskProbe.h"
#include "UiDriver.h"
#include "VisibleWindow.h"
#include "local/QtPrinting.h"
#include "services/AppServices.h"

namespace corvane::app {
namespace {

using test::PdfProbe;
using test::TaskProbe;
using test::UiDriver;

// One month of a ledger, as the ledger screen hands it over.
struct Month {
  // The defaults are consistent: income 250 + 1500 = 1750, charges 320.5 + 800 = 1120.5, and solde
  // 1750 − 1120.5 = 629.5.
  QStringList income{QStringLiteral("Report"), QStringLiteral("Contributions des propriétaires")};
  QStringList charges{QStringLiteral("Eau et Électricité"), QStringLiteral("Femme de ménage")};
  QMap<QString, double> amounts{{QStringLiteral("Report"), 250},
                                {QStringLiteral("Contributions des propriétaires"), 1500},
                                {QStringLiteral("Eau et Électricité"), 320.5},
                                {QStringLiteral("Femme de ménage"), 800}};
  QMap<QString, QString> descriptions{
      {QStringLiteral("Femme de ménage"),
       QStringLiteral("L’œuvre du mois, avec 5 € de pourboire pour l’équipe")}};
  QString label = QStringLiteral("03 Mars");
  int year = 2025;
  double solde = 629.5;
  double totalCharges = 1120.5;
  double totalIncome = 1750;
  int amountCalls = 0;
  int descriptionCalls = 0;

  // The callback captures this, so the Month must outlive the report build. A category not in the
  // map gives 0 through QMap::value's default.
  PdfService::AmountOf amountOf() {
    return [this](const QString& category) {
      ++amountCalls;
      return amounts.value(category);
    };
  }
  PdfService::DescriptionOf descriptionOf() {
    return [this](const QString& category) {
      ++descriptionCalls;
      return descriptions.value(category);
    };
  }
  std::shared_ptr<const PrintablePdf> laidOut() {
    return PdfService::buildAccountingReport(charges, amountOf(), descriptionOf(), label, income,
                                             year, solde, totalCharges, totalIncome);
  }
  QByteArray report() { return laidOut()->document().toBytes(); }
};

// A4 is 595.28 × 841.89 points. The long description wraps, which puts "pour l’équipe" on its own
// line.
TEST(PdfServiceTest, ReportHasItsBlocksInOrderOnAnA4PageInHelvetica) {
  Month month;
  const PdfProbe probe(month.report());
  EXPECT_EQ(probe.pageCount(), 1);
  EXPECT_NEAR(probe.pageSize().width(), 595.28, 0.01);
  EXPECT_NEAR(probe.pageSize().height(), 841.89, 0.01);
  for (const test::PdfFont& font : probe.fonts()) {
    EXPECT_TRUE(font.name.startsWith(QLatin1String("Helvetica"))) << font.name.toStdString();
    EXPECT_FALSE(font.embedded);
  }
  EXPECT_EQ(
      probe.lines(),
      (QStringList{QStringLiteral("Rapport Comptabilité"), QStringLiteral("Période: 03 Mars 2025"),
                   QStringLiteral("REPORT"), QStringLiteral("Rubrique Description Montant (DH)"),
                   QStringLiteral("Report 250.00"),
                   QStringLiteral("Contributions des propriétaires 1500.00"),
                   QStringLiteral("Total Report 1750.00 DH"), QStringLiteral("CHARGES"),
                   QStringLiteral("Rubrique Description Montant (DH)"),
                   QStringLiteral("Eau et Électricité 320.50"),
                   QStringLiteral("Femme de ménage L’œuvre du mois, avec 5 € de pourboire 800.00"),
                   QStringLiteral("pour l’équipe"), QStringLiteral("Total Charges 1120.50 DH"),
                   QStringLiteral("SOLDE DU MOIS 629.50 DH")}));
  // Four calls each means every row, income as well as charges, asks once for its amount and once
  // for its description.
  EXPECT_EQ(month.amountCalls, 4);
  EXPECT_EQ(month.descriptionCalls, 4);
  // A screenshot is written only when the environment variable names a folder.
  const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(probe.render(1, 100).save(
        QDir(folder).filePath(QStringLiteral("accounting-report-pdf.png"))));
  }
}

TEST(PdfServiceTest, AmountsSitAtTheRightOfTheirColumnAndBars) {
  Month month;
  const PdfProbe probe(month.report());
  // Content from 32 to 563.28; the amount column's padding is 8.
  EXPECT_NEAR(probe.word(QStringLiteral("250.00")).box.right(), 563.28 - 8, 0.6);
  // The column header's "(DH)" is right-aligned to the same edge as the amounts.
  EXPECT_NEAR(probe.word(QStringLiteral("(DH)")).box.right(), 563.28 - 8, 0.6);
  QList<double> currencyRights;
  for (const test::PdfWord& word : probe.words()) {
    if (word.text == QLatin1String("DH")) currencyRights << word.box.right();
  }
  ASSERT_EQ(currencyRights.size(), 3);
  EXPECT_NEAR(currencyRights[0], 563.28 - 8, 0.6) << "total bar";
  EXPECT_NEAR(currencyRights[1], 563.28 - 8, 0.6) << "total bar";
  // The balance's "DH" sits 17 points in from the content edge instead of the 8 used by the
  // totals.
  EXPECT_NEAR(currencyRights[2], 563.28 - 1 - 16, 0.6) << "inside the balance box";
}

struct BalanceCase {
  const char* name;
  double solde;
  QString shown;
  QColor fill;
};

class BalanceBoxTest : public testing::TestWithParam<BalanceCase> {};

TEST_P(BalanceBoxTest, IsGreenFromZeroAndRedBelowOrForNotANumber) {
  Month month;
  month.solde = GetParam().solde;
  const PdfProbe probe(month.report());
  EXPECT_TRUE(probe.lines().contains(QStringLiteral("SOLDE DU MOIS ") + GetParam().shown));
  const test::PdfWord label = probe.word(QStringLiteral("SOLDE"));
  // Rendering at 72 dpi makes one pixel one point, so 6 to the left of "SOLDE" samples the box's
  // fill.
  const QImage page = probe.render(1, 72);
  EXPECT_EQ(page.pixelColor(int(label.box.left()) - 6, int(label.box.center().y())),
            GetParam().fill);
}

// Zero counts as green, while a negative balance and NaN (printed "NaN DH") both get the red fill.
INSTANTIATE_TEST_SUITE_P(
    Balances, BalanceBoxTest,
    testing::Values(BalanceCase{"Zero", 0, QStringLiteral("0.00 DH"), QColor(0xE8, 0xF5, 0xE9)},
                    BalanceCase{"Negative", -12.5, QStringLiteral("-12.50 DH"),
                                QColor(0xFF, 0xEB, 0xEE)},
                    BalanceCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(),
                                QStringLiteral("NaN DH"), QColor(0xFF, 0xEB, 0xEE)}),
    [](const testing::TestParamInfo<BalanceCase>& info) { return info.param.name; });

TEST(PdfServiceTest, SixtyCategoriesFlowOntoFurtherPagesWithoutARepeatedHeader) {
  Month month;
  month.charges.clear();
  for (int index = 1; index <= 60; ++index) {
    const QString category = QStringLiteral("Charge%1").arg(index);
    month.charges << category;
    // Each charge's amount is its index, so Charge30 prints as "30.00".
    month.amounts.insert(category, index);
  }
  const PdfProbe probe(month.report());
  // Sixty rows fill three pages. Later pages carry neither the title nor a column header, and the
  // balance ends the last page.
  ASSERT_EQ(probe.pageCount(), 3);
  const QString first = probe.layoutText(1);
  const QString second = probe.layoutText(2);
  const QStringList last = probe.lines(3);
  EXPECT_TRUE(first.contains(QLatin1String("Charge1 ")));
  EXPECT_FALSE(second.contains(QLatin1String("Rubrique")));
  EXPECT_FALSE(second.contains(QLatin1String("Rapport")));
  EXPECT_TRUE(probe.lines(2).contains(QStringLiteral("Charge30 30.00")));
  EXPECT_TRUE(last.contains(QStringLiteral("Charge60 60.00")));
  EXPECT_EQ(last.last(), QStringLiteral("SOLDE DU MOIS 629.50 DH"));
}

TEST(PdfServiceTest, AnEmptyListKeepsItsHeaderRowAndItsTotalBar) {
  Month month;
  month.income.clear();
  const QStringList lines = PdfProbe(month.report()).lines();
  // The total bar still shows 1750.00 with no rows, because totals come from totalIncome rather
  // than being summed from the list.
  const qsizetype report = lines.indexOf(QStringLiteral("REPORT"));
  ASSERT_GE(report, 0);
  EXPECT_EQ(lines.mid(report + 1, 2),
            (QStringList{QStringLiteral("Rubrique Description Montant (DH)"),
                         QStringLiteral("Total Report 1750.00 DH")}));
}

// Stands in for the print preview: keeps the job and asks for its layout as a dialog would.
class RecordingPrinting : public platform::Printing {
 public:
  // Keeps the job name and layout callback, and hands back a started future that ends only when
  // the test finishes closed, as a dialog closing would.
  QFuture<void> print(const QString& jobName, platform::PrintLayoutCallback layout) override {
    job = jobName;
    this->layout = std::move(layout);
    closed.start();
    return closed.future();
  }

  QString job;
  platform::PrintLayoutCallback layout;
  QPromise<void> closed;
};

class ExportTest : public testing::Test {
 protected:
  // The services are installed per test and cleared in TearDown so later tests never see this
  // printing.
  void SetUp() override {
    AppServices installed;
    installed.printing = printing;
    installServices(installed);
  }
  void TearDown() override { installServices({}); }

  TaskProbe<> startExport(Month& month) {
    return TaskProbe<>(PdfService::generateAccountingPdf(
        month.charges, month.amountOf(), month.descriptionOf(), month.label, month.income,
        month.year, month.solde, month.totalCharges, month.totalIncome));
  }

  std::shared_ptr<RecordingPrinting> printing = std::make_shared<RecordingPrinting>();
};

TEST_F(ExportTest, NamesTheJobAnswersEveryLayoutWithTheSameReportAndWaitsForTheDialog) {
  Month month;
  month.label = QStringLiteral("02 Février");
  TaskProbe<> exported = startExport(month);

  // The job is named "Comptabilite_<year>_<label>.pdf".
  EXPECT_EQ(printing->job, QStringLiteral("Comptabilite_2025_02 Février.pdf"));
  ASSERT_TRUE(printing->layout);
  // Two different page sizes and margins get back the same pointer, so the report is laid out once
  // and reused.
  const auto a4 = printing->layout({QSizeF(595.28, 841.89), 56.69});
  const auto letter = printing->layout({QSizeF(612, 792), 0});
  EXPECT_EQ(a4, letter) << "laid out once, for A4";
  const auto* report = dynamic_cast<const PrintablePdf*>(a4.get());
  ASSERT_NE(report, nullptr);
  // The bytes match a direct build, so the layout is deterministic.
  EXPECT_EQ(report->document().toBytes(), month.report());
  // The export stays pending until the print facility's future ends.
  EXPECT_FALSE(exported.finished());

  printing->closed.finish();
  EXPECT_TRUE(UiDriver::waitUntil([&] { return exported.finished(); }));
  EXPECT_FALSE(exported.failed());
}

TEST_F(ExportTest, FailsWhenNothingCanPrintOrThePrintFacilityFails) {
  Month month;
  printing->closed.start();
  TaskProbe<> refused = startExport(month);
  // The failure set on the printing future reaches the export's result as the same CloudError
  // type.
  printing->closed.setException(std::make_exception_ptr(
      platform::CloudError(platform::codes::kUnavailable, QStringLiteral("refusé"))));
  printing->closed.finish();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return refused.finished(); }));
  EXPECT_THROW(refused.result(), platform::CloudError);

  // With no printing service installed, the export fails with a runtime_error.
  installServices({});
  TaskProbe<> nowhere = startExport(month);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return nowhere.finished(); }));
  EXPECT_THROW(nowhere.result(), std::runtime_error);
}

// pdftotext may see a gap after a letter that the system's face draws narrower than Helvetica,
// so printed texts are compared line by line without their blanks.
QStringList withoutBlanks(QStringList lines) {
  // Blanks are removed so a gap that pdftotext inserts does not fail an otherwise equal line.
  for (QString& line : lines) line.remove(QLatin1Char(' '));
  return lines;
}

// The export through the real print preview, printed to a file as a user may choose to.
class PrintedExportTest : public testing::Test {
 protected:
  void SetUp() override {
    AppServices installed;
    installed.printing = std::make_shared<platform::local::QtPrinting>();
    installServices(installed);
  }
  void TearDown() override { installServices({}); }
};

TEST_F(PrintedExportTest, PrintingToAFileKeepsTheReportsTextsInOrder) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Comptabilite_2025_03 Mars.pdf"));
  Month month;
  TaskProbe<> exported(PdfService::generateAccountingPdf(
      month.charges, month.amountOf(), month.descriptionOf(), month.label, month.income, month.year,
      month.solde, month.totalCharges, month.totalIncome));
  // The preview opens asynchronously, so the test waits until its window is visible.
  ASSERT_TRUE(
      UiDriver::waitUntil([] { return test::visibleWindow<QPrintPreviewDialog>() != nullptr; }));
  auto* dialog = test::visibleWindow<QPrintPreviewDialog>();

  // The test prints through the preview widget into the chosen file. Rejecting the dialog then
  // closes it, which lets the export finish.
  dialog->printer()->setOutputFileName(path);
  dialog->findChild<QPrintPreviewWidget*>()->print();
  dialog->reject();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return exported.finished(); }));
  EXPECT_FALSE(exported.failed());

  const PdfProbe printed = PdfProbe::ofFile(path);
  EXPECT_EQ(printed.pageCount(), 1);
  EXPECT_EQ(withoutBlanks(printed.lines()), withoutBlanks(PdfProbe(month.report()).lines()));
}

}  // namespace
}  // namespace corvane::app
