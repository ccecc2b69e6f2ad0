/*
 * Checks the PDF bytes a Document writes by reading them back through PdfProbe. The tests look at
 * paper sizes, fonts and their encoding, text wrapping and alignment, rows, spacers, dividers,
 * boxes and tables. Most cases lay a single element on a small A6 landscape page with onePage.
 * They then compare the probe's word boxes with coordinates worked out from the 20 pt margins,
 * allowing kTolerance. Boxes and tables are also rendered at 72 dpi, where a pixel is a point, and
 * single pixel colours are sampled. Parameterized suites cover the paper sizes, the row alignments
 * and the line limits.
 */
#include "pdf/Document.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "pdf/Box.h"
#include "pdf/Column.h"
#include "pdf/Divider.h"
#include "pdf/FreeSpace.h"
#include "pdf/Row.h"
#include "pdf/Spacer.h"
#include "pdf/Table.h"
#include "pdf/Text.h"

namespace corvane::pdf {
namespace {

using test::PdfProbe;

// A6 landscape with 20 pt margins: the content runs from (20, 20) to (399.53, 277.64).
const PageFormat kSmall{Paper::A6, Orientation::Landscape, Insets::all(20)};
// Largest gap, in points, allowed between a word box edge read back from the file and the position
// worked out from margins, padding and column widths.
constexpr double kTolerance = 0.6;

// Builds a Text element that is left aligned with the default style unless told otherwise, so each
// case only spells out what differs.
ElementPtr text(const QString& content, TextStyle style = {}, TextAlign align = TextAlign::Left) {
  return std::make_shared<Text>(content, style, align);
}

// Each call uses a fresh Document, so pages never pile up across cases. The returned bytes are the
// whole serialized file holding this one page.
QByteArray onePage(const ElementPtr& content, const PageFormat& format = kSmall) {
  Document document;
  document.addPage(format, content);
  return document.toBytes();
}

// One paper case: its paper, its orientation and the page size expected in points. `name` becomes
// the test name through the lambda of the instantiation below.
struct PaperCase {
  const char* name;
  Paper paper;
  Orientation orientation;
  QSizeF points;
};

class PaperTest : public testing::TestWithParam<PaperCase> {};

// Empty margins are passed, so only the paper and orientation can change the page size. It must
// match within 0.01 pt.
TEST_P(PaperTest, PageHasThePaperSize) {
  const PaperCase& paper = GetParam();
  const PdfProbe probe(onePage(text(QStringLiteral("x")), {paper.paper, paper.orientation, {}}));
  EXPECT_NEAR(probe.pageSize().width(), paper.points.width(), 0.01);
  EXPECT_NEAR(probe.pageSize().height(), paper.points.height(), 0.01);
}

// Each landscape case expects exactly the portrait width and height swapped.
INSTANTIATE_TEST_SUITE_P(
    Papers, PaperTest,
    testing::Values(PaperCase{"A4Portrait", Paper::A4, Orientation::Portrait, {595.276, 841.89}},
                    PaperCase{"A4Landscape", Paper::A4, Orientation::Landscape, {841.89, 595.276}},
                    PaperCase{"A6Portrait", Paper::A6, Orientation::Portrait, {297.638, 419.528}},
                    PaperCase{
                        "A6Landscape", Paper::A6, Orientation::Landscape, {419.528, 297.638}}),
    [](const testing::TestParamInfo<PaperCase>& info) { return info.param.name; });

// One word in each of the three styles, so exactly three font resources are expected, each not
// embedded and each in WinAnsi. Sorting the names makes the check independent of the order in
// which the probe lists the fonts.
TEST(DocumentTest, UsesTheThreeStandardFontsInWinAnsiWithoutEmbeddingThem) {
  const PdfProbe probe(onePage(std::make_shared<Column>(
      Elements{text(QStringLiteral("un")), text(QStringLiteral("deux"), {FontStyle::Bold}),
               text(QStringLiteral("trois"), {FontStyle::Oblique})})));
  QStringList names;
  for (const test::PdfFont& font : probe.fonts()) {
    names << font.name;
    EXPECT_FALSE(font.embedded) << font.name.toStdString();
    EXPECT_EQ(font.encoding, QStringLiteral("WinAnsi")) << font.name.toStdString();
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold"),
                                QStringLiteral("Helvetica-Oblique")}));
}

TEST(DocumentTest, PrintsWinAnsiSignsAndMarksWhatItCannotDraw) {
  // Every sign here lies in the code page except the check mark, which must come back as "?". The
  // probe's text is trimmed so that surrounding line ends do not matter.
  const PdfProbe probe(onePage(text(QStringLiteral("L’été “œuvre” 5 € … ✓"))));
  EXPECT_EQ(probe.layoutText().trimmed(), QStringLiteral("L’été “œuvre” 5 € … ?"));
}

// Saving the same document twice must give identical bytes, so nothing that changes between calls
// is written. Each listed information key must also read back empty.
TEST(DocumentTest, SetsNoDocumentInformationOfItsOwnAndSavesTheSameBytesAgain) {
  Document document;
  document.addPage(kSmall, text(QStringLiteral("x")));
  const QByteArray first = document.toBytes();
  EXPECT_EQ(document.toBytes(), first);
  const PdfProbe probe(first);
  for (const char* key : {"Title", "Author", "Subject", "Creator", "CreationDate", "ModDate"}) {
    EXPECT_EQ(probe.info(QLatin1String(key)), QString()) << key;
  }
}

TEST(DocumentTest, WrapsTextToItsBoxAndBreaksOnlyWordsLongerThanALine) {
  // The sentence must wrap only between its words. The 40-letter word is far wider than the 120 pt
  // line and can only fit by being broken.
  const QString words = QStringLiteral("Femme de ménage pour les parties communes du bâtiment B");
  const QString longWord = QString(40, QLatin1Char('W'));
  // Content from x = 20 to x = 140.
  const PdfProbe narrow(onePage(std::make_shared<Column>(Elements{text(words), text(longWord)}),
                                {Paper::A6, Orientation::Portrait, Insets{20, 20, 157.64, 20}}));
  // A right margin of 157.64 on the 297.64 pt wide portrait page is what puts the right edge at
  // 140.
  const QList<test::PdfWord> placed = narrow.words();
  QString joined;
  int longParts = 0;
  // Every piece must end within the right edge. The pieces starting with W are joined in reading
  // order and must rebuild the long word, and at least two of them prove it was broken. Any other
  // word must be a whole word of the sentence.
  for (const test::PdfWord& word : placed) {
    EXPECT_LE(word.box.right(), 140 + kTolerance) << word.text.toStdString();
    if (word.text.startsWith(QLatin1Char('W'))) {
      joined += word.text;
      ++longParts;
    } else {
      EXPECT_TRUE(words.contains(word.text)) << "a word was cut: " << word.text.toStdString();
    }
  }
  EXPECT_EQ(joined, longWord);
  EXPECT_GE(longParts, 2);
}

// The embedded line break puts "suite" on its own line, starting at the left margin just like
// "gauche". The margins are equal, so the content's centre is the page's centre: (20 + 399.53) / 2
// ≈ 419.528 / 2 ≈ 209.76. "droite" must end at the right content edge.
TEST(DocumentTest, HonoursLineBreaksAndAlignsLinesInTheirBox) {
  const PdfProbe probe(onePage(std::make_shared<Column>(Elements{
      text(QStringLiteral("gauche\nsuite")), text(QStringLiteral("centre"), {}, TextAlign::Center),
      text(QStringLiteral("droite"), {}, TextAlign::Right)})));
  const test::PdfWord left = probe.word(QStringLiteral("gauche"));
  const test::PdfWord next = probe.word(QStringLiteral("suite"));
  EXPECT_NEAR(left.box.left(), 20, kTolerance);
  EXPECT_NEAR(next.box.left(), 20, kTolerance);
  EXPECT_GT(next.box.top(), left.box.bottom() - kTolerance);
  EXPECT_NEAR(probe.word(QStringLiteral("centre")).box.center().x(), 419.528 / 2, kTolerance);
  EXPECT_NEAR(probe.word(QStringLiteral("droite")).box.right(), 399.53, kTolerance);
}

// A value of -1 in `firstLeft` or `lastRight` means that edge is not checked for the case.
struct RowCase {
  const char* name;
  MainAlign align;
  double firstLeft;  // where "A" starts
  double lastRight;  // where "B" ends
};

class RowTest : public testing::TestWithParam<RowCase> {};

// The children differ in size, 8 pt regular against 14 pt bold, so vertical centring shows: their
// box centres must agree within 1 pt. In every case "AAAA" must stay left of "BBBB".
TEST_P(RowTest, PlacesItsChildrenAndCentresThemVertically) {
  const PdfProbe probe(
      onePage(std::make_shared<Row>(Elements{text(QStringLiteral("AAAA"), {FontStyle::Regular, 8}),
                                             text(QStringLiteral("BBBB"), {FontStyle::Bold, 14})},
                                    GetParam().align)));
  const test::PdfWord first = probe.word(QStringLiteral("AAAA"));
  const test::PdfWord last = probe.word(QStringLiteral("BBBB"));
  if (GetParam().firstLeft >= 0) {
    EXPECT_NEAR(first.box.left(), GetParam().firstLeft, kTolerance);
  }
  if (GetParam().lastRight >= 0) {
    EXPECT_NEAR(last.box.right(), GetParam().lastRight, kTolerance);
  }
  EXPECT_NEAR(first.box.center().y(), last.box.center().y(), 1.0);
  EXPECT_LT(first.box.right(), last.box.left() + kTolerance);
}

// Start only pins the first child to the left edge, 20. End only pins the last child to the right
// edge, 399.53. SpaceBetween pins both.
INSTANTIATE_TEST_SUITE_P(
    Alignments, RowTest,
    testing::Values(RowCase{"Start", MainAlign::Start, 20, -1},
                    RowCase{"End", MainAlign::End, -1, 399.53},
                    RowCase{"SpaceBetween", MainAlign::SpaceBetween, 20, 399.53}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// Each child holds 40 words, far wider together than the 379.53 pt row, so each gets half of it.
// The dividing line is 20 + 379.53 / 2 = 209.765. Counting 40 whole "BBBB" words shows the second
// child wrapped between its words rather than cutting them.
TEST(DocumentTest, RowChildrenTooWideTogetherShareTheWidthEvenly) {
  const PdfProbe probe(
      onePage(std::make_shared<Row>(Elements{text(QStringLiteral("AAAA ").repeated(40)),
                                             text(QStringLiteral("BBBB ").repeated(40))},
                                    MainAlign::SpaceBetween)));
  const double middle = 20 + 379.53 / 2;
  int whole = 0;
  for (const test::PdfWord& word : probe.words()) {
    if (word.text.startsWith(QLatin1Char('A'))) {
      EXPECT_LE(word.box.right(), middle + kTolerance);
    } else {
      EXPECT_GE(word.box.left(), middle - kTolerance);
    }
    if (word.text == QLatin1String("BBBB")) ++whole;
  }
  EXPECT_EQ(whole, 40) << "the second child's words are not cut";
}

// One max-lines case: the text and the lines expected back, or an empty list for the generic check
// described on the field.
struct MaxLinesCase {
  const char* name;
  QString text;
  QStringList lines;  // empty: two lines, the last ending in the ellipsis
};

class MaxLinesTest : public testing::TestWithParam<MaxLinesCase> {};

// The fourth argument limits the text to two lines. With expected lines the comparison is exact.
// Otherwise there must be exactly two lines, only the second ending in U+2026, and every word must
// stay within the right edge.
TEST_P(MaxLinesTest, TakesAtMostItsLinesAndEndsTheLastInAnEllipsis) {
  const PdfProbe probe(
      onePage(std::make_shared<Text>(GetParam().text, TextStyle{}, TextAlign::Left, 2)));
  const QStringList lines = probe.lines();
  if (!GetParam().lines.isEmpty()) {
    EXPECT_EQ(lines, GetParam().lines);
    return;
  }
  ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
  EXPECT_FALSE(lines[0].endsWith(QChar(0x2026)));
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
  for (const test::PdfWord& word : probe.words()) {
    EXPECT_LE(word.box.right(), 399.53 + kTolerance) << word.text.toStdString();
  }
}

// "OneWordOfAMillionLetters" must still stop after two lines. "Paragraphs" drops "trois" and puts
// the ellipsis after "deux" even though "deux" fits, because text followed it. "FitsWhole" fills
// exactly two lines, so no ellipsis is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaxLinesTest,
    testing::Values(MaxLinesCase{"Words", QStringLiteral("Benali ").repeated(300), {}},
                    MaxLinesCase{
                        "OneWordOfAMillionLetters", QString(1'000'000, QLatin1Char('W')), {}},
                    MaxLinesCase{"Paragraphs",
                                 QStringLiteral("un\ndeux\ntrois"),
                                 {QStringLiteral("un"), QStringLiteral("deux…")}},
                    MaxLinesCase{"FitsWhole",
                                 QStringLiteral("un\ndeux"),
                                 {QStringLiteral("un"), QStringLiteral("deux")}}),
    [](const testing::TestParamInfo<MaxLinesCase>& info) { return info.param.name; });

// FreeSpace takes all the height left over, so "haut" stays at the top edge, 20, and "bas" ends at
// the bottom edge, 277.64. The looser tolerances of 2 and 3 pt are in the checks.
TEST(DocumentTest, FreeSpacePushesWhatFollowsToTheBottomOfThePage) {
  const PdfProbe probe(onePage(std::make_shared<Column>(Elements{
      text(QStringLiteral("haut")), std::make_shared<FreeSpace>(), text(QStringLiteral("bas"))})));
  EXPECT_NEAR(probe.word(QStringLiteral("haut")).box.top(), 20, 2);
  EXPECT_NEAR(probe.word(QStringLiteral("bas")).box.bottom(), 277.64, 3);
}

// Both gaps hold one line of the same style, so line heights cancel. The step from "un" to "deux"
// is line + 40, and from "deux" to "trois" it is line + divider. Their difference of 40 − 16
// therefore means the divider takes 16 pt.
TEST(DocumentTest, SpacersAndDividersTakeTheirHeight) {
  const PdfProbe probe(onePage(std::make_shared<Column>(Elements{
      text(QStringLiteral("un")), std::make_shared<Spacer>(40), text(QStringLiteral("deux")),
      std::make_shared<Divider>(), text(QStringLiteral("trois"))})));
  const double one = probe.word(QStringLiteral("un")).box.top();
  const double two = probe.word(QStringLiteral("deux")).box.top();
  const double three = probe.word(QStringLiteral("trois")).box.top();
  EXPECT_NEAR((two - one) - (three - two), 40 - 16, 0.5);
}

// Truncates the point coordinates to whole pixels. For example, 20.5 reads the pixel at column 20.
QColor pixel(const QImage& page, double x, double y) {
  return page.pixelColor(static_cast<int>(x), static_cast<int>(y));
}

// The positional BoxStyle is padding 16, fill, border colour, border width 2 and corner radius 12.
// The text then starts at margin 20 + border 2 + padding 16 = 38.
TEST(DocumentTest, BoxesDrawTheirFillBorderAndRoundedCornersAroundPaddedContent) {
  const ElementPtr box =
      std::make_shared<Box>(text(QStringLiteral("contenu")),
                            BoxStyle{Insets::all(16), Color{0xFFE8F5E9}, Color{0xFF4CAF50}, 2, 12});
  const QByteArray bytes = onePage(box);
  const PdfProbe probe(bytes);
  const test::PdfWord word = probe.word(QStringLiteral("contenu"));
  EXPECT_NEAR(word.box.left(), 20 + 2 + 16, kTolerance);
  // At 72 dpi a pixel is a point.
  const QImage page = probe.render(1, 72);
  // y = 21 falls in the 2 pt border band from 20 to 22. (300, 30) lies inside the fill. (20, 20)
  // is the outermost corner, which the 12 pt radius cuts off, so it stays white.
  EXPECT_EQ(pixel(page, 200, 21), QColor(0x4C, 0xAF, 0x50)) << "top border";
  EXPECT_EQ(pixel(page, 300, 30), QColor(0xE8, 0xF5, 0xE9)) << "fill";
  EXPECT_EQ(pixel(page, 20.5, 20.5), QColor(Qt::white)) << "rounded corner";
}

TEST(DocumentTest, TablesShareTheWidthByWeightAndPadAlignAndFillTheirCells) {
  // The checks below expect cell text 8 pt in from its column edges: 28 = 20 + 8, 170.32 = 162.32
  // + 8 and 391.53 = 399.53 − 8 for the right-aligned cells.
  auto table = std::make_shared<Table>(TableStyle{{3, 3, 2}});
  table->addRow(
      {text(QStringLiteral("Rubrique"), {FontStyle::Bold}), text(QStringLiteral("Description")),
       text(QStringLiteral("Montant"), {}, TextAlign::Right)},
      Color{0xFFBBDEFB});
  table->addRow({text(QStringLiteral("Eau")),
                 text(QStringLiteral("une description sur plusieurs lignes de la cellule")),
                 text(QStringLiteral("12.50"), {}, TextAlign::Right)});
  const PdfProbe probe(onePage(table));
  // Width 379.53: columns start at 20, 162.32, 304.65 and end at 399.53.
  EXPECT_NEAR(probe.word(QStringLiteral("Rubrique")).box.left(), 28, kTolerance);
  EXPECT_NEAR(probe.word(QStringLiteral("Description")).box.left(), 170.32, kTolerance);
  EXPECT_NEAR(probe.word(QStringLiteral("Montant")).box.right(), 391.53, kTolerance);
  EXPECT_NEAR(probe.word(QStringLiteral("12.50")).box.right(), 391.53, kTolerance);
  // Top-aligned: the amount sits on the first line of the wrapped description.
  EXPECT_NEAR(probe.word(QStringLiteral("12.50")).box.top(),
              probe.word(QStringLiteral("une")).box.top(), kTolerance);
  // y = 23 lies inside the filled header row. The point 4 pt below "Eau" lies in the second row,
  // which has no fill. x = 162.32 reads column 162, on the border between the first two columns.
  const QImage page = probe.render(1, 72);
  EXPECT_EQ(pixel(page, 100, 23), QColor(0xBB, 0xDE, 0xFB)) << "header fill";
  EXPECT_EQ(pixel(page, 100, probe.word(QStringLiteral("Eau")).box.bottom() + 4), QColor(Qt::white))
      << "row without fill";
  EXPECT_EQ(pixel(page, 162.32, 60), QColor(0xE0, 0xE0, 0xE0)) << "grid line";
}

// The table has two weights, so a one-cell row must throw invalid_argument.
TEST(DocumentTest, RowsWithTheWrongNumberOfCellsAreRefused) {
  Table table(TableStyle{{1, 1}});
  EXPECT_THROW(table.addRow({text(QStringLiteral("seule"))}), std::invalid_argument);
}

}  // namespace
}  // namespace corvane::pdf
