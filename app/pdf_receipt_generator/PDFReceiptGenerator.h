#pragma once
// The receipt PDF: one A6 landscape page for one receipt, written to the user's Documents folder
// as "recu_" + receipt number + ".pdf" (an existing file is replaced), and opened on request with
// the system's default application. Static operations only; UI thread.

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvane::app {

class PDFReceiptGenerator {
 public:
  PDFReceiptGenerator() = delete;

  // Reads the owner (`proprietaire`) of `apartment` and receiptNumber, montant, periode, methode,
  // syndicName and syndicCity of `receiptData`; the managing agent's name and city fall back on
  // `syndicSettings`, then on "Syndic" and "Tanger". The page is dated from the clock. Answers
  // the full path written. Fails, writing nothing, when the Documents folder is unknown or the
  // receipt number is not one safe file-name segment; fails with the file system's error when
  // the file cannot be written. Shows and logs nothing.
  static QCoro::Task<QString> generateReceipt(
      QVariantMap apartment, QVariantMap receiptData,
      std::optional<QVariantMap> syndicSettings = std::nullopt);

  // Folds the lower-case accented letters of French to plain letters, drops "°" and writes "€" as
  // " EUR "; every other character stays.
  static QString _convertToAscii(const QString& text);

  // Asks the system to open the file; its outcome, a missing file included, is ignored.
  static QCoro::Task<> openReceipt(QString path);

  // The page's bytes, as generateReceipt writes them, dated `generatedOn`.
  static QByteArray buildReceipt(const QVariantMap& apartment, const QVariantMap& receiptData,
                                 const std::optional<QVariantMap>& syndicSettings,
                                 const QDate& generatedOn);

  // Whether a receipt number (or payment id) can name a file as it is: one or more ASCII letters,
  // digits, '_' and '-', so no separator, dot or drive can take the file elsewhere.
  static bool isSafeFileSegment(const QString& text);
};

}  // namespace corvane::app
