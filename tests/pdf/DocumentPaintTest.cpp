#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdlib>

#include "PdfProbe.h"
#include "pdf/Box.h"
#include "pdf/Column.h"
#include "pdf/Divider.h"
#include "pdf/Document.h"
#include "pdf/Row.h"
#include "pdf/Spacer.h"
#include "pdf/Table.h"
#include "pdf/Text.h"

namespace corvane::pdf {
namespace {

using test::PdfProbe;

constexpr int kDotsPerInch = 100;
// A channel may differ by this much where two rasterizers smooth an edge differently.
constexpr int kChannelTolerance = 48;

ElementPtr text(const QString& content, TextStyle style = {}, TextAlign align = TextAlign::Left) {
  return std::make_shared<Text>(content, style, align);
}

// A page of the accounting report's kind: every element, font and colour it uses.
std::unique_ptr<Document> reportLikeDocument() {
  auto table = std::make_shared<Table>(TableStyle{{3, 3, 2}});
  const TextStyle bold{FontStyle::Bold, 12};
  table->addRow({text(QStringLiteral("Rubrique"), bold), text(QStringLiteral("Description"), bold),
                 text(QStringLiteral("Montant (DH)"), bold, TextAlign::Right)},
                Color{0xFFFFE0B2});
  table->addRow({text(QStringLiteral("Eau et Électricité")),
                 text(QStringLiteral("L’œuvre du mois, avec 5 € de pourboire pour l’équipe"),
                      {FontStyle::Regular, 10, Color{0xFF616161}}),
                 text(QStringLiteral("320.50"), {}, TextAlign::Right)});
  table->addRow({text(QStringLiteral("Femme de ménage")), text(QString()),
                 text(QStringLiteral("800.00"), {}, TextAlign::Right)});
  const auto spread = [](const QString& label, const QString& value, TextStyle style) {
    return std::make_shared<Row>(Elements{text(label, style), text(value, style)},
                                 MainAlign::SpaceBetween);
  };
  auto document = std::make_unique<Document>();
  document->addFlow(
      {Paper::A4, Orientation::Portrait, Insets::all(32)},
      {std::make_shared<Column>(
           Elements{text(QStringLiteral("Rapport Comptabilité"), {FontStyle::Bold, 24}),
                    std::make_shared<Spacer>(8),
                    text(QStringLiteral("Période: 03 Mars 2025"),
                         {FontStyle::Regular, 16, Color{0xFF616161}}),
                    std::make_shared<Divider>()}),
       text(QStringLiteral("CHARGES"), {FontStyle::Bold, 18, Color{0xFFEF6C00}}),
       std::make_shared<Spacer>(16), table,
       std::make_shared<Box>(
           spread(QStringLiteral("Total Charges"), QStringLiteral("1120.50 DH"), bold),
           BoxStyle{.padding = Insets::all(8), .fill = Color{0xFFFFF3E0}}),
       std::make_shared<Spacer>(30), text(QStringLiteral("Note oblique"), {FontStyle::Oblique, 12}),
       std::make_shared<Box>(spread(QStringLiteral("SOLDE DU MOIS"), QStringLiteral("-12.50 DH"),
                                    {FontStyle::Bold, 18, Color{0xFFB71C1C}}),
                             BoxStyle{.padding = Insets::all(16),
                                      .fill = Color{0xFFFFEBEE},
                                      .border = Color{0xFFF44336},
                                      .borderWidth = 1,
                                      .radius = 8})});
  return document;
}

QImage painted(const Document& document, int page, const QSize& size, QPointF offset = {}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(kDotsPerInch / 72.0, kDotsPerInch / 72.0);
  painter.translate(offset);
  document.paintPage(page, painter);
  return image;
}

bool nearlyEqual(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= kChannelTolerance &&
         std::abs(qGreen(a) - qGreen(b)) <= kChannelTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kChannelTolerance;
}

// How many pixels of `image` find no pixel of nearly their colour at their place in `other` or
// one pixel around it: two rasterizers may put an edge a pixel apart, but a missing, misplaced
// or miscoloured element is not hidden that way.
int unmatchedPixels(const QImage& image, const QImage& other) {
  int unmatched = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb colour = image.pixel(x, y);
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const QPoint near(x + dx, y + dy);
          found = other.rect().contains(near) && nearlyEqual(colour, other.pixel(near));
        }
      }
      if (!found) ++unmatched;
    }
  }
  return unmatched;
}

int unmatchedEitherWay(const QImage& a, const QImage& b) {
  return unmatchedPixels(a, b) + unmatchedPixels(b, a);
}

// Tolerance: at most 0.5 % of the page's pixels (counted both ways) without a match; the faces a
// system gives for Helvetica and the two rasterizers' smoothing account for about 0.4 % here,
// while the same page two points off already exceeds the limit.
TEST(DocumentPaintTest, APagePaintedForPrintingMatchesThePageOfItsPdf) {
  const std::unique_ptr<Document> document = reportLikeDocument();
  const QImage file = PdfProbe(document->toBytes()).render(1, kDotsPerInch);
  const int limit = file.width() * file.height() / 200;
  EXPECT_LE(unmatchedEitherWay(painted(*document, 0, file.size()), file), limit);
  EXPECT_GT(unmatchedEitherWay(painted(*document, 0, file.size(), QPointF(2, 0)), file), limit);
}

// pdftotext may see a gap after a letter that the system's face draws narrower than Helvetica,
// so the texts are compared line by line without their blanks.
QStringList withoutBlanks(QStringList lines) {
  for (QString& line : lines) line.remove(QLatin1Char(' '));
  return lines;
}

TEST(DocumentPaintTest, PagesPaintedIntoAPdfKeepTheirTextsInOrder) {
  const std::unique_ptr<Document> document = reportLikeDocument();
  QByteArray printed;
  QBuffer buffer(&printed);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF());
  writer.setResolution(1200);
  QPainter painter(&writer);
  painter.scale(1200 / 72.0, 1200 / 72.0);
  document->paintPage(0, painter);
  painter.end();
  EXPECT_EQ(withoutBlanks(PdfProbe(printed).lines()),
            withoutBlanks(PdfProbe(document->toBytes()).lines()));
}

}  // namespace
}  // namespace corvane::pdf
