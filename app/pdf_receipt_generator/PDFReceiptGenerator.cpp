/*
 * Lays out and writes the payment receipt. buildReceipt resolves the managing agent's name and
 * city, the owner and the amount lines from the maps, folds accents with _convertToAscii, and puts
 * everything in one padded column on a single page, returning its bytes. generateReceipt dates
 * that page from the local clock, picks the file number, checks it with isSafeFileSegment and
 * hands the bytes to DesktopServices. openReceipt asks the same service to open a path and drops
 * any exception.
 */
#include "pdf_receipt_generator/PDFReceiptGenerator.h"

#include <qcoro/qcorofuture.h>

#include <QRegularExpression>

#include <stdexcept>

#include "pdf/Box.h"
#include "pdf/Column.h"
#include "pdf/Divider.h"
#include "pdf/Document.h"
#include "pdf/FreeSpace.h"
#include "pdf/Row.h"
#include "pdf/Spacer.h"
#include "pdf/Text.h"
#include "platform/Value.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"
#include "records/SyndicSettings.h"
#include "services/AppServices.h"

namespace corvane::app {

namespace {

using namespace pdf;

// A6 landscape with 12 pt margins; the content sits a further 8 pt inside.
const PageFormat kReceiptPage{Paper::A6, Orientation::Landscape, Insets::all(12)};
// Added inside the page margins, so content starts 12 + 8 = 20 pt from each edge of the paper.
constexpr double kContentInset = 8;
constexpr Color kAmountBorder{0xFF2196F3};

// Every text of the page takes at most this many lines, the last cut with an ellipsis: even with
// each text built from data that long, the amount box and the footer still fit on the page.
constexpr int kMaxDataLines = 3;

ElementPtr text(const QString& content, FontStyle font, double size,
                TextAlign align = TextAlign::Left) {
  // Every text of the page is made here, in kBlack and with the kMaxDataLines cap.
  return std::make_shared<Text>(content, TextStyle{font, size, kBlack}, align, kMaxDataLines);
}

ElementPtr spreadRow(ElementPtr left, ElementPtr right) {
  // SpaceBetween puts the first element at the left edge and the second at the right.
  return std::make_shared<Row>(Elements{std::move(left), std::move(right)},
                               MainAlign::SpaceBetween);
}

bool holds(const QVariantMap& map, const QString& key) {
  // A key that is present with a null value counts as absent, so the lookup moves on to the next
  // source.
  return map.contains(key) && !map.value(key).isNull();
}

// The receipt's own value first, then the details read from the profile, then the default.
QString managingAgentDetail(const QString& key, const QVariantMap& receiptData,
                            const std::optional<QVariantMap>& syndicSettings) {
  if (holds(receiptData, key)) return platform::textForm(receiptData.value(key));
  if (syndicSettings && holds(*syndicSettings, key)) {
    return platform::textForm(syndicSettings->value(key));
  }
  // The last fallback reads the defaults with toString(), so a key missing there too yields an
  // empty string.
  return SyndicSettings::defaults().value(key).toString();
}

QString methodLine(const QVariantMap& receiptData) {
  const QString method = platform::textForm(receiptData.value(keys::kMethode));
  // Cash keeps its accent on the receipt, whichever way it was stored.
  if (method == QLatin1String("Especes") || method == QStringLiteral("Espèces")) {
    return QStringLiteral("Methode: Espèces");
  }
  return PDFReceiptGenerator::_convertToAscii(QStringLiteral("Methode: ") + method);
}

ElementPtr amountBox(const QVariantMap& receiptData) {
  // fold points to the static member and only shortens the calls below.
  const auto fold = PDFReceiptGenerator::_convertToAscii;
  Elements lines{
      text(fold(QStringLiteral("Montant paye: %1 DH")
                    .arg(platform::textForm(receiptData.value(keys::kMontant)))),
           FontStyle::Bold, 12),
      std::make_shared<Spacer>(2),
      text(fold(QStringLiteral("Pour: ") + platform::textForm(receiptData.value(keys::kPeriode))),
           FontStyle::Regular, 10),
      std::make_shared<Spacer>(2)};
  // The method line is added only for a non-null methode with non-empty text; otherwise the box
  // ends with the last spacer.
  if (holds(receiptData, keys::kMethode) &&
      !platform::textForm(receiptData.value(keys::kMethode)).isEmpty()) {
    lines.push_back(text(methodLine(receiptData), FontStyle::Regular, 10));
  }
  return std::make_shared<Box>(std::make_shared<Column>(std::move(lines)),
                               BoxStyle{.padding = Insets::all(8), .border = kAmountBorder});
}

QString fileNumber(const QVariantMap& receiptData) {
  if (holds(receiptData, keys::kReceiptNumber)) {
    return platform::textForm(receiptData.value(keys::kReceiptNumber));
  }
  // Without a stored number, one is made from the clock's current instant by
  // ReceiptRecord::receiptNumber.
  return ReceiptRecord::receiptNumber(services().clock->now());
}

}  // namespace

QString PDFReceiptGenerator::_convertToAscii(const QString& text) {
  // Only lower-case letters are listed, so "É" or "À" pass through unchanged; the pairs are
  // applied one after another over the whole string.
  static const std::initializer_list<std::pair<const char16_t*, const char*>> kFolding = {
      {u"é", "e"}, {u"è", "e"}, {u"ê", "e"}, {u"ë", "e"}, {u"à", "a"},    {u"á", "a"}, {u"â", "a"},
      {u"ä", "a"}, {u"ù", "u"}, {u"ú", "u"}, {u"û", "u"}, {u"ü", "u"},    {u"ç", "c"}, {u"ô", "o"},
      {u"ö", "o"}, {u"î", "i"}, {u"ï", "i"}, {u"°", ""},  {u"€", " EUR "}};
  QString folded = text;
  for (const auto& [from, to] : kFolding) {
    // Each pair replaces every occurrence: "Reçu n°5 à 10€" becomes "Recu n5 a 10 EUR ".
    folded.replace(QString::fromUtf16(from), QLatin1String(to));
  }
  return folded;
}

bool PDFReceiptGenerator::isSafeFileSegment(const QString& text) {
  // Anchored at both ends, so an empty string or one disallowed character anywhere fails:
  // "R-17_01" passes, "17/01" and "a.b" fail.
  static const QRegularExpression kSegment(QStringLiteral("^[A-Za-z0-9_-]+$"));
  return kSegment.match(text).hasMatch();
}

QByteArray PDFReceiptGenerator::buildReceipt(const QVariantMap& apartment,
                                             const QVariantMap& receiptData,
                                             const std::optional<QVariantMap>& syndicSettings,
                                             const QDate& generatedOn) {
  const QString name = managingAgentDetail(keys::kSyndicName, receiptData, syndicSettings);
  const QString city = managingAgentDetail(keys::kSyndicCity, receiptData, syndicSettings);
  // The owner is "N/A" only when proprietaire is missing or null; an empty string stays empty.
  const QString owner = holds(apartment, keys::kProprietaire)
                            ? platform::textForm(apartment.value(keys::kProprietaire))
                            : QStringLiteral("N/A");
  // Elements are listed top to bottom. Only the city line, the name and the owner line are folded
  // here; the title and footer strings are plain ASCII already.
  const Elements page{
      spreadRow(text(_convertToAscii(city + QStringLiteral(", le ") +
                                     generatedOn.toString(QStringLiteral("dd/MM/yyyy"))),
                     FontStyle::Regular, 8),
                text(_convertToAscii(name), FontStyle::Bold, 10)),
      std::make_shared<Spacer>(8),
      text(QStringLiteral("RECU DE PAIEMENT"), FontStyle::Bold, 14, TextAlign::Center),
      std::make_shared<Divider>(),
      text(_convertToAscii(QStringLiteral("Appartement: ") + owner), FontStyle::Regular, 12),
      std::make_shared<Spacer>(8),
      amountBox(receiptData),
      std::make_shared<FreeSpace>(),
      spreadRow(text(QStringLiteral("Merci pour votre paiement."), FontStyle::Oblique, 8),
                text(QStringLiteral("Signature"), FontStyle::Regular, 8))};
  Document document;
  document.addPage(kReceiptPage,
                   std::make_shared<Box>(std::make_shared<Column>(page),
                                         BoxStyle{.padding = Insets::all(kContentInset)}));
  return document.toBytes();
}

QCoro::Task<QString> PDFReceiptGenerator::generateReceipt(
    QVariantMap apartment, QVariantMap receiptData, std::optional<QVariantMap> syndicSettings) {
  // The page's date is the local calendar date; the fallback file number uses clock->now()
  // instead.
  const QDate today = services().clock->localDateTime().date();
  const QByteArray bytes = buildReceipt(apartment, receiptData, syndicSettings, today);
  const std::shared_ptr<platform::DesktopServices> desktop = services().desktop;
  // A missing desktop service and an empty folder lead to the same error, thrown before any file
  // name is chosen.
  const QString folder = desktop ? desktop->documentsFolder() : QString();
  if (folder.isEmpty()) throw std::runtime_error("Unable to get application documents directory");
  const QString number = fileNumber(receiptData);
  // The check runs before the write, so a number such as "../x" stops here and no file is written.
  if (!isSafeFileSegment(number)) {
    throw std::runtime_error(
        QStringLiteral("Le numéro « %1 » ne peut pas nommer un fichier de reçu.")
            .arg(number)
            .toStdString());
  }
  // Number "A12" gives folder + "/recu_A12.pdf".
  const QString path = folder + QStringLiteral("/recu_") + number + QStringLiteral(".pdf");
  const QFuture<void> written = desktop->writeFile(path, bytes);
  // Awaiting rethrows a write failure to the caller; the path is answered only after the write has
  // finished.
  co_await written;
  co_return path;
}

QCoro::Task<> PDFReceiptGenerator::openReceipt(QString path) {
  const std::shared_ptr<platform::DesktopServices> desktop = services().desktop;
  // Without a desktop service the call does nothing.
  if (!desktop) co_return;
  try {
    const QFuture<bool> opened = desktop->openFile(path);
    // The bool the future carries is never read; only a thrown exception is caught, and it is
    // dropped.
    co_await opened;
  } catch (const std::exception&) {
    // A file the system cannot open is not the receipt's failure: nothing is reported.
  }
}

}  // namespace corvane::app
