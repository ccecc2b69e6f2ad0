/*
 * Lays out the monthly accounting report as a tree of PDF elements and hands it to the platform
 * print facility. buildAccountingReport stacks the header, the income section, the charges section
 * and the final balance in one flow, each part made by a private builder. generateAccountingPdf
 * builds that report, then gives it to printing under a job name and suspends until the print
 * call's future finishes.
 */
#include "services/pdf_service/PdfService.h"

#include <qcoro/qcorofuture.h>

#include <stdexcept>

#include "desktop_comptabilite/ledger/LedgerNumbers.h"
#include "pdf/Box.h"
#include "pdf/Column.h"
#include "pdf/Divider.h"
#include "pdf/Document.h"
#include "pdf/Row.h"
#include "pdf/Spacer.h"
#include "pdf/Table.h"
#include "pdf/Text.h"
#include "services/AppServices.h"

namespace corvane::app {

namespace {

using namespace pdf;

// Every page of the flow uses A4 portrait with 32 on each side.
const PageFormat kReportPage{Paper::A4, Orientation::Portrait, Insets::all(32)};
constexpr Color kGreyText{0xFF616161};

// Shorthand for a text element, left-aligned in the default style unless told otherwise.
ElementPtr text(const QString& content, TextStyle style = {}, TextAlign align = TextAlign::Left) {
  return std::make_shared<Text>(content, style, align);
}

// Bold style at the given size, black unless a colour is given.
TextStyle bold(double size, Color color = kBlack) { return {FontStyle::Bold, size, color}; }

// Label at the left, value at the right, both vertically centred.
ElementPtr spreadRow(const QString& label, const QString& value, TextStyle style) {
  return std::make_shared<Row>(Elements{text(label, style), text(value, style)},
                               MainAlign::SpaceBetween);
}

// Money as the totals show it: LedgerNumbers' two-decimal text followed by " DH"; table cells
// leave the unit to their column header.
QString amountInDirhams(double amount) { return LedgerNumbers::twoDecimals(amount) + " DH"; }

}  // namespace

QString PdfService::jobName(int year, const QString& monthLabel) {
  // The year and label go in as they stand, so a label with spaces or accents appears unchanged in
  // the job name.
  return QStringLiteral("Comptabilite_%1_%2.pdf").arg(year).arg(monthLabel);
}

ElementPtr PdfService::_buildHeader(int year, const QString& monthLabel) {
  return std::make_shared<Column>(
      Elements{text(QStringLiteral("Rapport Comptabilité"), bold(24)), std::make_shared<Spacer>(8),
               text(QStringLiteral("Période: %1 %2").arg(monthLabel).arg(year),
                    {FontStyle::Regular, 16, kGreyText}),
               std::make_shared<Divider>()});
}

ElementPtr PdfService::_buildSectionTitle(const QString& title) {
  // Only the exact title "REPORT" is blue; every other title, "CHARGES" included, is orange.
  const Color color = title == QLatin1String("REPORT") ? Color{0xFF1565C0} : Color{0xFFEF6C00};
  // 8 pt of padding under the text, then 8 pt of margin.
  return std::make_shared<Column>(
      Elements{text(title, bold(18, color)), std::make_shared<Spacer>(16)});
}

ElementPtr PdfService::_buildTable(const QStringList& categories, const AmountOf& amountOf,
                                   const DescriptionOf& descriptionOf, Color headerFill) {
  auto table = std::make_shared<Table>(TableStyle{{3, 3, 2}});
  table->addRow(
      {text(QStringLiteral("Rubrique"), bold(12)), text(QStringLiteral("Description"), bold(12)),
       text(QStringLiteral("Montant (DH)"), bold(12), TextAlign::Right)},
      headerFill);
  // One row per category in the given order, with amountOf and descriptionOf each called once per
  // row; an empty list leaves only the header row.
  for (const QString& category : categories) {
    table->addRow({text(category),
                   text(descriptionOf(category), {FontStyle::Regular, 10, kGreyText}),
                   text(LedgerNumbers::twoDecimals(amountOf(category)), {}, TextAlign::Right)});
  }
  return table;
}

ElementPtr PdfService::_buildTotalRow(const QString& label, Color fill, double amount) {
  // The total sits in a filled box padded by 8, with the label at the left and the amount with "
  // DH" at the right.
  return std::make_shared<Box>(spreadRow(label, amountInDirhams(amount), bold(12)),
                               BoxStyle{.padding = Insets::all(8), .fill = fill});
}

ElementPtr PdfService::_buildFinalSolde(double solde) {
  // Not-a-number is no balance one can rely on: it shows as a deficit.
  const bool positive = solde >= 0;
  const Color border = positive ? Color{0xFF4CAF50} : Color{0xFFF44336};
  const Color fill = positive ? Color{0xFFE8F5E9} : Color{0xFFFFEBEE};
  const Color ink = positive ? Color{0xFF1B5E20} : Color{0xFFB71C1C};
  return std::make_shared<Box>(
      spreadRow(QStringLiteral("SOLDE DU MOIS"), amountInDirhams(solde), bold(18, ink)),
      BoxStyle{.padding = Insets::all(16),
               .fill = fill,
               .border = border,
               .borderWidth = 1,
               .radius = 8});
}

std::shared_ptr<const PrintablePdf> PdfService::buildAccountingReport(
    const QStringList& charges, const AmountOf& amountOf, const DescriptionOf& descriptionOf,
    const QString& monthLabel, const QStringList& income, int year, double solde,
    double totalCharges, double totalIncome) {
  auto document = std::make_unique<Document>();
  // The order of this list is the top-to-bottom order of the report: header, income table and
  // total, charges table and total, then the balance.
  document->addFlow(
      kReportPage,
      {_buildHeader(year, monthLabel), std::make_shared<Spacer>(20),
       _buildSectionTitle(QStringLiteral("REPORT")),
       _buildTable(income, amountOf, descriptionOf, Color{0xFFBBDEFB}),
       _buildTotalRow(QStringLiteral("Total Report"), Color{0xFFE3F2FD}, totalIncome),
       std::make_shared<Spacer>(20), _buildSectionTitle(QStringLiteral("CHARGES")),
       _buildTable(charges, amountOf, descriptionOf, Color{0xFFFFE0B2}),
       _buildTotalRow(QStringLiteral("Total Charges"), Color{0xFFFFF3E0}, totalCharges),
       std::make_shared<Spacer>(30), std::make_shared<Divider>(), _buildFinalSolde(solde)});
  // The document is moved into the printable wrapper, which owns it from here on.
  return std::make_shared<const PrintablePdf>(std::move(document));
}

QCoro::Task<> PdfService::generateAccountingPdf(QStringList charges, AmountOf amountOf,
                                                DescriptionOf descriptionOf, QString monthLabel,
                                                QStringList income, int year, double solde,
                                                double totalCharges, double totalIncome) {
  // Built before the printing check, so a build error is thrown first and nothing reaches the
  // print facility.
  const std::shared_ptr<const platform::PrintableDocument> report = buildAccountingReport(
      charges, amountOf, descriptionOf, monthLabel, income, year, solde, totalCharges, totalIncome);
  const std::shared_ptr<platform::Printing> printing = services().printing;
  // A missing print service becomes an exception from the task, for the caller to report.
  if (!printing) throw std::runtime_error("Aucune impression n'est disponible.");
  // Named rather than temporaries: g++ 12 destroys a temporary of a co_await expression twice.
  const QString job = jobName(year, monthLabel);
  // The report is laid out once, for A4, whatever paper the dialog names.
  const platform::PrintLayoutCallback sameReport = [report](const platform::PrintPageFormat&) {
    return report;
  };
  // The task resumes only when this future finishes.
  const QFuture<void> closed = printing->print(job, sameReport);
  co_await closed;
}

}  // namespace corvane::app
