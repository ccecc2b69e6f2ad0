#pragma once
// The accounting report: one month of the ledger as an A4 PDF (32 pt margins, flowing onto
// further pages), handed to the system's print preview, which draws the very pages of the PDF.
// Nothing is written to disk and nothing outlives a call. UI thread only.

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "pdf/Color.h"
#include "pdf/Element.h"
#include "services/pdf_service/PrintablePdf.h"

namespace corvane::app {

class PdfService {
 public:
  PdfService() = delete;

  using AmountOf = std::function<double(const QString& category)>;
  using DescriptionOf = std::function<QString(const QString& category)>;

  // Builds the report (calling amountOf and descriptionOf once for every row of both tables),
  // names the job "Comptabilite_" + year + "_" + month label + ".pdf" and waits until the print
  // preview closes; every layout it asks for is answered with the same pages. Fails with the
  // error of the build or of the print facility (none published included); a cancelled
  // dialog is no failure.
  static QCoro::Task<> generateAccountingPdf(QStringList charges, AmountOf amountOf,
                                             DescriptionOf descriptionOf, QString monthLabel,
                                             QStringList income, int year, double solde,
                                             double totalCharges, double totalIncome);

  // The report laid out, as the print preview receives it.
  static std::shared_ptr<const PrintablePdf> buildAccountingReport(
      const QStringList& charges, const AmountOf& amountOf, const DescriptionOf& descriptionOf,
      const QString& monthLabel, const QStringList& income, int year, double solde,
      double totalCharges, double totalIncome);

  static QString jobName(int year, const QString& monthLabel);

 private:
  static pdf::ElementPtr _buildHeader(int year, const QString& monthLabel);
  static pdf::ElementPtr _buildSectionTitle(const QString& title);
  static pdf::ElementPtr _buildTable(const QStringList& categories, const AmountOf& amountOf,
                                     const DescriptionOf& descriptionOf, pdf::Color headerFill);
  static pdf::ElementPtr _buildTotalRow(const QString& label, pdf::Color fill, double amount);
  static pdf::ElementPtr _buildFinalSolde(double solde);
};

}  // namespace corvane::app
