/*
 * Checks how Document::addFlow spreads elements over A4 pages with 32 pt margins. A long table
 * must break between its rows and keep its header on the first page only. A block that does not
 * fit must move whole to the next page, and a block taller than a page must still get a page of
 * its own. The results are read back as words with their page numbers and boxes.
 */
#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "pdf/Box.h"
#include "pdf/Document.h"
#include "pdf/Table.h"
#include "pdf/Text.h"

namespace corvane::pdf {
namespace {

using test::PdfProbe;

const PageFormat kA4{Paper::A4, Orientation::Portrait, Insets::all(32)};
// 809.89: the A4 height less the 32 pt bottom margin, the lowest point any row may reach.
constexpr double kContentBottom = 841.89 - 32;

ElementPtr text(const QString& content) { return std::make_shared<Text>(content); }

// A header row, then rows 1 to `rows`. Every seventh row has a two-line description, so the row
// heights vary. The other rows have an empty description.
std::shared_ptr<Table> tableOfRows(int rows) {
  auto table = std::make_shared<Table>(TableStyle{{3, 3, 2}});
  table->addRow({text(QStringLiteral("Rubrique")), text(QStringLiteral("Description")),
                 text(QStringLiteral("Montant"))});
  for (int row = 1; row <= rows; ++row) {
    table->addRow({text(QStringLiteral("Ligne%1").arg(row)),
                   text(row % 7 == 0 ? QStringLiteral("sur deux\nlignes") : QString()),
                   text(QStringLiteral("%1.00").arg(row))});
  }
  return table;
}

// Which page each "LigneN" word is on, and where.
QMap<int, test::PdfWord> rowWords(const PdfProbe& probe) {
  // The key is the number after the five letters of "Ligne", so the map iterates in row order
  // whatever order the probe gives.
  QMap<int, test::PdfWord> rows;
  for (const test::PdfWord& word : probe.words()) {
    if (word.text.startsWith(QLatin1String("Ligne"))) rows.insert(word.text.mid(5).toInt(), word);
  }
  return rows;
}

// Eighty rows take three pages. Going through them in row order, the page number must never go
// back. The first row on each new page must sit at 32 + 8, the top margin plus the cell's inset,
// and every row must end above the content bottom.
TEST(FlowTest, TablesBreakBetweenRowsOntoNewPagesWithoutRepeatingTheirHeader) {
  Document document;
  document.addFlow(kA4, {tableOfRows(80)});
  const PdfProbe probe(document.toBytes());
  ASSERT_EQ(probe.pageCount(), 3);
  EXPECT_EQ(document.pageCount(), 3);

  const QMap<int, test::PdfWord> rows = rowWords(probe);
  ASSERT_EQ(rows.size(), 80);
  int page = 1;
  for (auto row = rows.begin(); row != rows.end(); ++row) {
    EXPECT_GE(row->page, page) << "rows keep their order";
    if (row->page != page) {
      EXPECT_NEAR(row->box.top(), 32 + 8, 1.5) << "a continued table starts at the top";
    }
    page = row->page;
    EXPECT_LE(row->box.bottom(), kContentBottom) << "row " << row.key();
  }
  // The header word appears once on page 1 and never on page 2.
  EXPECT_EQ(probe.layoutText(2).count(QStringLiteral("Rubrique")), 0);
  EXPECT_EQ(probe.layoutText(1).count(QStringLiteral("Rubrique")), 1);
}

// 740 pt of bottom padding leaves too little room for the three-line block on page 1. The whole
// block must go to page 2 and start at the top margin.
TEST(FlowTest, ABlockThatDoesNotFitMovesWholeToTheNextPage) {
  auto filler = std::make_shared<Box>(text(QStringLiteral("remplissage")),
                                      BoxStyle{.padding = Insets{0, 0, 0, 740}});
  auto block = std::make_shared<Box>(text(QStringLiteral("bloc\nsur\ntrois")), BoxStyle{});
  Document document;
  document.addFlow(kA4, {filler, block});
  const PdfProbe probe(document.toBytes());
  ASSERT_EQ(probe.pageCount(), 2);
  EXPECT_EQ(probe.word(QStringLiteral("bloc")).page, 2);
  EXPECT_EQ(probe.word(QStringLiteral("trois")).page, 2);
  EXPECT_NEAR(probe.word(QStringLiteral("bloc")).box.top(), 32, 1.5);
}

// 900 pt of padding exceeds the 777.89 pt of content height, yet the tall box gets page 2 alone
// and "apres" follows on page 3.
TEST(FlowTest, ABlockTallerThanAPageStillGetsAPageOfItsOwn) {
  auto tall = std::make_shared<Box>(text(QStringLiteral("grand")),
                                    BoxStyle{.padding = Insets{0, 0, 0, 900}});
  Document document;
  document.addFlow(kA4, {text(QStringLiteral("avant")), tall, text(QStringLiteral("apres"))});
  const PdfProbe probe(document.toBytes());
  EXPECT_EQ(probe.pageCount(), 3);
  EXPECT_EQ(probe.word(QStringLiteral("grand")).page, 2);
  EXPECT_EQ(probe.word(QStringLiteral("apres")).page, 3);
}

}  // namespace
}  // namespace corvane::pdf
