// The PDF targets: one receipt built and written (≤ 5 ms), a 20-page table document (≤ 50 ms),
// the accounting report with 100 categories (≤ 50 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "local/LocalDesktopServices.h"
#include "pdf/Document.h"
#include "pdf/Table.h"
#include "pdf/Text.h"
#include "pdf_receipt_generator/PDFReceiptGenerator.h"
#include "services/AppServices.h"
#include "services/pdf_service/PdfService.h"

namespace {

using namespace corvane;

// Overrides only the documents folder, pointing it at a temporary directory.
class BenchDesktop : public platform::local::LocalDesktopServices {
 public:
  explicit BenchDesktop(QString folder) : folder_(std::move(folder)) {}
  QString documentsFolder() const override { return folder_; }

 private:
  QString folder_;
};

void ReceiptBuiltAndWritten(benchmark::State& state) {
  QTemporaryDir documents;
  // Only the desktop service is set on these installed services.
  app::AppServices installed;
  installed.desktop = std::make_shared<BenchDesktop>(documents.path());
  app::installServices(installed);
  const QVariantMap apartment{{QStringLiteral("proprietaire"), QStringLiteral("Hélène Benali")}};
  const QVariantMap receipt{{QStringLiteral("receiptNumber"), QStringLiteral("1741170000000")},
                            {QStringLiteral("montant"), QStringLiteral("1500.00")},
                            {QStringLiteral("periode"), QStringLiteral("03/2025")},
                            {QStringLiteral("methode"), QStringLiteral("Espèces")}};
  // QCoro::waitFor blocks until the task finishes, so each iteration includes writing the file.
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        QCoro::waitFor(app::PDFReceiptGenerator::generateReceipt(apartment, receipt)));
  }
  // Uninstalls the services before the temporary directory is removed on return.
  app::installServices({});
}
BENCHMARK(ReceiptBuiltAndWritten)->Unit(benchmark::kMillisecond);

// The page alone: what is left of the one above once the file system's flush to disk is taken
// out (the Documents folder's write replaces the file atomically and waits for the disk).
void ReceiptBuilt(benchmark::State& state) {
  // Unlike the benchmark above, there is no receipt number, and buildReceipt gets a fixed date
  // instead of reading the clock.
  const QVariantMap apartment{{QStringLiteral("proprietaire"), QStringLiteral("Hélène Benali")}};
  const QVariantMap receipt{{QStringLiteral("montant"), QStringLiteral("1500.00")},
                            {QStringLiteral("periode"), QStringLiteral("03/2025")},
                            {QStringLiteral("methode"), QStringLiteral("Espèces")}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(app::PDFReceiptGenerator::buildReceipt(
        apartment, receipt, std::nullopt, QDate(2025, 3, 5)));
  }
}
BENCHMARK(ReceiptBuilt)->Unit(benchmark::kMillisecond);

// The pages counter shows how many pages the 560 rows actually fill, which the 20-page target
// depends on.
void TwentyPageTable(benchmark::State& state) {
  int pages = 0;
  for (auto _ : state) {
    auto table = std::make_shared<pdf::Table>(pdf::TableStyle{{3, 3, 2}});
    for (int row = 0; row < 560; ++row) {
      table->addRow({std::make_shared<pdf::Text>(QStringLiteral("Catégorie %1").arg(row)),
                     std::make_shared<pdf::Text>(QStringLiteral("Description du mois")),
                     std::make_shared<pdf::Text>(QStringLiteral("1250.00"), pdf::TextStyle{},
                                                 pdf::TextAlign::Right)});
    }
    // A new document and table on every iteration, so both layout and serialisation are timed.
    pdf::Document document;
    document.addFlow({pdf::Paper::A4, pdf::Orientation::Portrait, pdf::Insets::all(32)}, {table});
    benchmark::DoNotOptimize(document.toBytes());
    // Read after toBytes, which has laid the pages out.
    pages = document.pageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(TwentyPageTable)->Unit(benchmark::kMillisecond);

// 96 charges and the 4 income categories below make the 100 categories.
void AccountingReportOfAHundredCategories(benchmark::State& state) {
  QStringList charges;
  for (int index = 0; index < 96; ++index) charges << QStringLiteral("Charge %1").arg(index);
  const QStringList income{QStringLiteral("Report"),
                           QStringLiteral("Contributions des propriétaires"),
                           QStringLiteral("Autres revenus"), QStringLiteral("Intérêts")};
  // Amount from the name's length: "Charge 5" has 8 characters and gives 100.0.
  const auto amountOf = [](const QString& category) { return category.size() * 12.5; };
  const auto descriptionOf = [](const QString& category) {
    return QStringLiteral("Dépense %1 du mois, détaillée sur deux lignes du tableau").arg(category);
  };
  for (auto _ : state) {
    benchmark::DoNotOptimize(app::PdfService::buildAccountingReport(
                                 charges, amountOf, descriptionOf, QStringLiteral("03 Mars"),
                                 income, 2025, -12.5, 1000, 987.5)
                                 ->document()
                                 .toBytes());
  }
}
BENCHMARK(AccountingReportOfAHundredCategories)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object exists for the whole run, since the benchmarks use Qt objects and waitFor
// drives an event loop; Qt reads its arguments first, then benchmark::Initialize reads the
// remaining flags.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
