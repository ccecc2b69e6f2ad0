/*
 * Tests PDFReceiptGenerator at two levels. buildReceipt returns PDF bytes for a fixed date, and
 * PdfProbe reads them back as text lines, word boxes, fonts and rendered pixels. These tests check
 * page size, layout, how accented text is folded and where the agent's name and city come from.
 * generateReceipt and openReceipt run as tasks watched by a TaskProbe, against a TestBackend whose
 * clock and TestDesktop documents folder the fixture sets up. The last cases feed very long texts
 * and check that everything stays on one page.
 */
#include "pdf_receipt_generator/PDFReceiptGenerator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "PdfProbe.h"
#include "TaskProbe.h"
#include "TestBackend.h"
#include "TestClock.h"
#include "TestDesktop.h"
#include "UiDriver.h"
#include "local/LocalDesktopServices.h"
#include "records/ApartmentRecord.h"
#include "services/AppServices.h"

namespace corvane::app {
namespace {

using test::PdfProbe;
using test::TaskProbe;
using test::UiDriver;

// Passed to every buildReceipt call here, so headers read 05/03/2025 whatever the real date is.
const QDate kFifthOfMarch(2025, 3, 5);

// Takes a QVariant, so callers can pass a name, a null or a placeholder string as the owner.
QVariantMap apartmentOf(const QVariant& owner) {
  return {{QStringLiteral("numero"), QStringLiteral("A12")},
          {QStringLiteral("proprietaire"), owner}};
}

// The extra values are inserted last and replace any default of the same key.
QVariantMap receiptWith(const QVariantMap& extra = {}) {
  QVariantMap data{{QStringLiteral("receiptNumber"), QStringLiteral("1741170000000")},
                   {QStringLiteral("montant"), QStringLiteral("1500.00")},
                   {QStringLiteral("periode"), QStringLiteral("03/2025")},
                   {QStringLiteral("methode"), QStringLiteral("Espèces")},
                   {QStringLiteral("type"), QStringLiteral("mois")}};
  data.insert(extra);
  return data;
}

// Returns the page's text line by line; settings stay absent unless a case gives them.
QStringList receiptLines(const QVariantMap& apartment, const QVariantMap& data,
                         const std::optional<QVariantMap>& settings = std::nullopt) {
  return PdfProbe(PDFReceiptGenerator::buildReceipt(apartment, data, settings, kFifthOfMarch))
      .lines();
}

struct FoldingCase {
  const char* name;
  QString text;
  QString folded;
};

class ConvertToAsciiTest : public testing::TestWithParam<FoldingCase> {};

// Lower-case accented letters fold and upper-case ones stay. The degree sign is dropped. The euro
// sign becomes " EUR " with a blank on each side, so "10€" gives "10 EUR ". Curly quotes, œ and ñ
// pass through unchanged.
TEST_P(ConvertToAsciiTest, FoldsWhatTheTableLists) {
  EXPECT_EQ(PDFReceiptGenerator::_convertToAscii(GetParam().text), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertToAsciiTest,
    testing::Values(FoldingCase{"Letters", QStringLiteral("éèêë àáâä ùúûü ç ôö îï"),
                                QStringLiteral("eeee aaaa uuuu c oo ii")},
                    FoldingCase{"UpperCaseStays", QStringLiteral("Électricité À"),
                                QStringLiteral("Électricite À")},
                    FoldingCase{"DegreeGoesEuroIsSpelt", QStringLiteral("2°étage 10€"),
                                QStringLiteral("2etage 10 EUR ")},
                    FoldingCase{"OthersStay", QStringLiteral("d’avril œ ñ"),
                                QStringLiteral("d’avril œ ñ")}),
    [](const testing::TestParamInfo<FoldingCase>& info) { return info.param.name; });

// 419.53 × 297.64 pt is the A6 sheet on its long side. The three fonts are checked by name and
// must not be embedded.
TEST(ReceiptPageTest, IsOneA6LandscapePageInTheThreeStandardFonts) {
  const PdfProbe probe(PDFReceiptGenerator::buildReceipt(
      apartmentOf(QStringLiteral("Karim")), receiptWith(), std::nullopt, kFifthOfMarch));
  EXPECT_EQ(probe.pageCount(), 1);
  EXPECT_NEAR(probe.pageSize().width(), 419.53, 0.01);
  EXPECT_NEAR(probe.pageSize().height(), 297.64, 0.01);
  QStringList names;
  for (const test::PdfFont& font : probe.fonts()) {
    names << font.name;
    EXPECT_FALSE(font.embedded);
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold"),
                                QStringLiteral("Helvetica-Oblique")}));
}

// The owner is folded ("Helene") but the cash method keeps its accent ("Espèces"). The date and
// agent share the first line, and the footer and signature share the last.
TEST(ReceiptPageTest, ShowsItsLinesInOrderWithTheFooterAtTheBottom) {
  const QByteArray pdf = PDFReceiptGenerator::buildReceipt(
      apartmentOf(QStringLiteral("Hélène Benali")), receiptWith(), std::nullopt, kFifthOfMarch);
  EXPECT_EQ(
      PdfProbe(pdf).lines(),
      (QStringList{QStringLiteral("Tanger, le 05/03/2025 Syndic"),
                   QStringLiteral("RECU DE PAIEMENT"), QStringLiteral("Appartement: Helene Benali"),
                   QStringLiteral("Montant paye: 1500.00 DH"), QStringLiteral("Pour: 03/2025"),
                   QStringLiteral("Methode: Espèces"),
                   QStringLiteral("Merci pour votre paiement. Signature")}));
  const PdfProbe probe(pdf);
  // The text area runs from 20 to 399.53 across and from 20 to 277.64 down.
  EXPECT_NEAR(probe.word(QStringLiteral("Tanger,")).box.left(), 20, 0.6);
  EXPECT_NEAR(probe.word(QStringLiteral("Syndic")).box.right(), 399.53, 0.6);
  EXPECT_NEAR(probe.word(QStringLiteral("Signature")).box.right(), 399.53, 0.6);
  EXPECT_NEAR(probe.word(QStringLiteral("Signature")).box.bottom(), 277.64, 2.5);
  // If left + right equals the page width, the left and right margins are equal; for example, 100
  // + 319.53.
  EXPECT_NEAR(probe.word(QStringLiteral("RECU")).box.left() +
                  probe.word(QStringLiteral("PAIEMENT")).box.right(),
              419.53, 1.0)
      << "the title is centred";
  // The amount's lines sit 8 pt inside the box's 1 pt blue border.
  const test::PdfWord amount = probe.word(QStringLiteral("Montant"));
  // The 20 pt margin, the 1 pt border and 8 pt of padding give 29 pt.
  EXPECT_NEAR(amount.box.left(), 20 + 1 + 8, 0.6);
  // At 72 dpi one pixel is one point, so x = 20 lands on the border at the amount's height.
  const QImage page = probe.render(1, 72);
  EXPECT_EQ(page.pixelColor(20, int(amount.box.center().y())), QColor(0x21, 0x96, 0xF3));
  // A picture of the page is saved only when this variable names a folder.
  const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(
        probe.render(1, 150).save(QDir(folder).filePath(QStringLiteral("receipt-pdf.png"))));
  }
}

struct MethodCase {
  const char* name;
  QVariant method;
  QString line;  // empty: no method line
};

class MethodLineTest : public testing::TestWithParam<MethodCase> {};

// An invalid QVariant in the case means the key is removed rather than set.
TEST_P(MethodLineTest, PrintsTheMethodFoldedExceptCash) {
  QVariantMap data = receiptWith();
  if (GetParam().method.isValid()) {
    data.insert(QStringLiteral("methode"), GetParam().method);
  } else {
    data.remove(QStringLiteral("methode"));
  }
  const QStringList lines = receiptLines(apartmentOf(QStringLiteral("Karim")), data);
  const QStringList methods = lines.filter(QStringLiteral("Methode"));
  if (GetParam().line.isEmpty()) {
    EXPECT_TRUE(methods.isEmpty()) << methods.join(QLatin1Char('|')).toStdString();
    // With no method line, the footer follows the period line directly, with no empty line left
    // between them.
    EXPECT_EQ(lines.indexOf(QStringLiteral("Pour: 03/2025")) + 1,
              lines.indexOf(QStringLiteral("Merci pour votre paiement. Signature")));
  } else {
    EXPECT_EQ(methods, QStringList{GetParam().line});
  }
}

// "Especes" without an accent is still printed as "Espèces", while other methods are folded. A
// null or empty method prints no line, just as an absent one does.
INSTANTIATE_TEST_SUITE_P(
    Methods, MethodLineTest,
    testing::Values(MethodCase{"Cheque", QStringLiteral("Chèque"),
                               QStringLiteral("Methode: Cheque")},
                    MethodCase{"CashWithoutAccent", QStringLiteral("Especes"),
                               QStringLiteral("Methode: Espèces")},
                    MethodCase{"Unspecified", QStringLiteral("Non spécifié"),
                               QStringLiteral("Methode: Non specifie")},
                    MethodCase{"Absent", QVariant(), QString()},
                    MethodCase{"Null", QVariant::fromValue(nullptr), QString()},
                    MethodCase{"Empty", QString(), QString()}),
    [](const testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

struct AgentCase {
  const char* name;
  QVariantMap data;                     // added to the receipt data
  std::optional<QVariantMap> settings;  // as read from the profile
  QString header;
};

class ManagingAgentTest : public testing::TestWithParam<AgentCase> {};

// Only the first line matters here: city, date and agent name.
TEST_P(ManagingAgentTest, ResolvesNameAndCityKeyByKey) {
  const QStringList lines = receiptLines(apartmentOf(QStringLiteral("Karim")),
                                         receiptWith(GetParam().data), GetParam().settings);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), GetParam().header);
}

const QVariant kNull = QVariant::fromValue(nullptr);

// Each key is resolved separately. A value in the data wins even when it is an empty string, which
// gives ", le …". A null value in the data falls back to the settings, and a null in the settings
// falls back to "Tanger" and "Syndic". Texts from the settings are folded too ("Fes", "Societe
// Generale").
INSTANTIATE_TEST_SUITE_P(
    Agents, ManagingAgentTest,
    testing::Values(
        AgentCase{"Defaults", {}, std::nullopt, QStringLiteral("Tanger, le 05/03/2025 Syndic")},
        AgentCase{"EmptyCityInTheDataWins",
                  {{QStringLiteral("syndicCity"), QString()}},
                  QVariantMap{{QStringLiteral("syndicCity"), QStringLiteral("Rabat")}},
                  QStringLiteral(", le 05/03/2025 Syndic")},
        AgentCase{"SettingsWhenTheDataHasNone",
                  {{QStringLiteral("syndicName"), kNull}},
                  QVariantMap{{QStringLiteral("syndicName"), QStringLiteral("Société Générale")},
                              {QStringLiteral("syndicCity"), QStringLiteral("Fès")}},
                  QStringLiteral("Fes, le 05/03/2025 Societe Generale")},
        AgentCase{"NullSettingsGiveTheDefaults",
                  {},
                  QVariantMap{{QStringLiteral("syndicName"), kNull}},
                  QStringLiteral("Tanger, le 05/03/2025 Syndic")}),
    [](const testing::TestParamInfo<AgentCase>& info) { return info.param.name; });

// No apartment map and a null owner both print "N/A"; a placeholder string is folded like any
// owner.
TEST(ReceiptPageTest, NamesAMissingOwnerAndFoldsThePlaceholder) {
  EXPECT_TRUE(receiptLines({}, receiptWith()).contains(QStringLiteral("Appartement: N/A")));
  EXPECT_TRUE(
      receiptLines(apartmentOf(kNull), receiptWith()).contains(QStringLiteral("Appartement: N/A")));
  EXPECT_TRUE(receiptLines(apartmentOf(QStringLiteral("Non assigné")), receiptWith())
                  .contains(QStringLiteral("Appartement: Non assigne")));
}

// The curly apostrophe survives in both lines; the period's "5€" reads "5 EUR" at the end of its
// line.
TEST(ReceiptPageTest, PrintsCurlyQuotesAndSpellsTheEuro) {
  const QStringList lines =
      receiptLines(apartmentOf(QStringLiteral("L’Hôte")),
                   receiptWith({{QStringLiteral("periode"), QStringLiteral("d’avril, 5€")}}));
  EXPECT_TRUE(lines.contains(QStringLiteral("Appartement: L’Hote")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Pour: d’avril, 5 EUR")));
}

using test::TestDesktop;

// Each test gets its own backend, with a clock set to the fixed date at 9:30 and a TestDesktop
// whose documents folder lies in the backend's data folder.
class GenerateReceiptTest : public testing::Test {
 protected:
  GenerateReceiptTest() {
    backend.setClock(clock);
    useDocuments(documents);
  }

  // Replaces the installed desktop; an empty folder makes the documents directory unknown.
  void useDocuments(const QString& folder) { desktop = TestDesktop::install(folder); }

  // Waits for the task but does not assert it finished, so each test checks finished() or result()
  // itself.
  TaskProbe<QString> generate(const QVariantMap& data) {
    TaskProbe<QString> probe(
        PDFReceiptGenerator::generateReceipt(apartmentOf(QStringLiteral("Karim")), data));
    UiDriver::waitUntil([&] { return probe.finished(); });
    return probe;
  }

  test::TestBackend backend;
  std::shared_ptr<test::TestClock> clock =
      std::make_shared<test::TestClock>(QDateTime(kFifthOfMarch, QTime(9, 30)));
  QString documents = backend.dataFolder() + QStringLiteral("/Documents");
  std::shared_ptr<TestDesktop> desktop;
};

// The same receipt number yields the same path. The second run overwrites the file, takes its new
// date from the moved clock, and leaves a single file in the folder.
TEST_F(GenerateReceiptTest, WritesRecuAndTheNumberInDocumentsAndReplacesItTheSecondTime) {
  const TaskProbe<QString> first = generate(receiptWith());
  ASSERT_TRUE(first.finished());
  const QString path = first.result();
  EXPECT_EQ(path, documents + QStringLiteral("/recu_1741170000000.pdf"));
  EXPECT_TRUE(PdfProbe::ofFile(path).layoutText().contains(QLatin1String("1500.00 DH")));

  clock->set(QDateTime(QDate(2025, 4, 2), QTime(8, 0)));
  const TaskProbe<QString> second =
      generate(receiptWith({{QStringLiteral("montant"), QStringLiteral("800.00")}}));
  EXPECT_EQ(second.result(), path);
  const QString replaced = PdfProbe::ofFile(path).layoutText();
  EXPECT_TRUE(replaced.contains(QLatin1String("800.00 DH")));
  EXPECT_TRUE(replaced.contains(QLatin1String("Tanger, le 02/04/2025")));
  EXPECT_EQ(QDir(documents).entryList(QDir::Files),
            QStringList{QStringLiteral("recu_1741170000000.pdf")});
}

// With no number, the name takes the clock's milliseconds since the epoch at 9:30 on the fixed
// date.
TEST_F(GenerateReceiptTest, NamesAReceiptWithoutNumberFromTheClock) {
  QVariantMap data = receiptWith();
  data.remove(QStringLiteral("receiptNumber"));
  const QString expected = QStringLiteral("%1/recu_%2.pdf")
                               .arg(documents)
                               .arg(QDateTime(kFifthOfMarch, QTime(9, 30)).toMSecsSinceEpoch());
  EXPECT_EQ(generate(data).result(), expected);
  EXPECT_TRUE(QFile::exists(expected));
}

// Slashes, a colon, a dot and an empty number each make the task throw. Nothing appears in the
// documents folder or in the folder two levels up.
TEST_F(GenerateReceiptTest, RefusesANumberThatIsNotOneSafeFileNameSegment) {
  for (const QString& number : {QStringLiteral("../../evil"), QStringLiteral("a/b"),
                                QStringLiteral("C:x"), QStringLiteral("12.5"), QString()}) {
    const TaskProbe<QString> refused =
        generate(receiptWith({{QStringLiteral("receiptNumber"), number}}));
    ASSERT_TRUE(refused.finished());
    EXPECT_THROW(refused.result(), std::runtime_error) << number.toStdString();
  }
  EXPECT_TRUE(QDir(documents).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(backend.dataFolder() + QStringLiteral("/evil.pdf")));
}

// The error text is checked exactly, and no file may appear at the filesystem root, where an empty
// folder path would put it.
TEST_F(GenerateReceiptTest, FailsWithoutWritingWhenTheDocumentsFolderIsUnknown) {
  useDocuments(QString());
  const TaskProbe<QString> failed = generate(receiptWith());
  ASSERT_TRUE(failed.finished());
  try {
    failed.result();
    ADD_FAILURE() << "a receipt was written";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unable to get application documents directory");
  }
  EXPECT_FALSE(QFile::exists(QStringLiteral("/recu_1741170000000.pdf")));
}

// The task must fail when the target path is a directory; only failed() is checked, not the
// message.
TEST_F(GenerateReceiptTest, FailsWithTheFileSystemsErrorWhenTheFileCannotBeWritten) {
  // A folder where the file should go stands for a file that another program holds.
  ASSERT_TRUE(QDir().mkpath(documents + QStringLiteral("/recu_1741170000000.pdf")));
  const TaskProbe<QString> failed = generate(receiptWith());
  ASSERT_TRUE(failed.finished());
  EXPECT_TRUE(failed.failed());
}

// The test desktop records the path it was asked to open. With the real LocalDesktopServices, a
// file that does not exist still leaves the task without failure.
TEST_F(GenerateReceiptTest, OpensTheFileAndIgnoresWhatTheSystemAnswers) {
  const QString path = generate(receiptWith()).result();
  TaskProbe<> opened(PDFReceiptGenerator::openReceipt(path));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return opened.finished(); }));
  EXPECT_FALSE(opened.failed());
  EXPECT_EQ(desktop->opened, QStringList{path});

  AppServices installed = services();
  installed.desktop = std::make_shared<platform::local::LocalDesktopServices>();
  installServices(installed);
  TaskProbe<> missing(PDFReceiptGenerator::openReceipt(documents + QStringLiteral("/absent.pdf")));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return missing.finished(); }));
  EXPECT_FALSE(missing.failed());
}

// 2,000 characters in words, as a name made of many names.
QString longWords(const QString& word) {
  // Repeats the word and a blank past 2,000 characters, then cuts. For "Abdelkrim", 2000 / 10 + 1
  // = 201 copies give 2,010 characters, cut to 2,000.
  return (word + QLatin1Char(' ')).repeated(2000 / (word.size() + 1) + 1).left(2000);
}

struct LongTextCase {
  const char* name;
  QString owner;
  QVariantMap receiptValues;  // over receiptWith()'s
};

class LongTextsTest : public GenerateReceiptTest,
                      public testing::WithParamInterface<LongTextCase> {};

// Besides staying on one page, every word box must fit the text area widened by 0.6 pt on each
// side: 19.4 = 20 − 0.6, 380.73 = 379.53 + 1.2, and 260.84 = 257.64 + 1.2. At least one line must
// end in an ellipsis.
TEST_P(LongTextsTest, KeepTheAmountAndTheFooterOnTheOnePage) {
  // The apartment goes through ApartmentRecord::asAdded with the case's owner, rather than the
  // plain map apartmentOf builds.
  const ApartmentFields fields{"A12", "3", {}, GetParam().owner, {}, {}, "500", {}};
  TaskProbe<QString> written(PDFReceiptGenerator::generateReceipt(
      ApartmentRecord::asAdded(fields, QStringLiteral("u1"), clock->now()),
      receiptWith(GetParam().receiptValues)));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return written.finished(); }));
  const PdfProbe probe = PdfProbe::ofFile(written.result());

  EXPECT_EQ(probe.pageCount(), 1);
  for (const char* shown : {"Montant", "paye:", "Pour:", "Merci", "Signature"}) {
    EXPECT_EQ(probe.word(QLatin1String(shown)).page, 1) << shown;
  }
  // Every word inside the text area, from (20, 20) to (399.53, 277.64).
  for (const test::PdfWord& word : probe.words()) {
    EXPECT_TRUE(QRectF(19.4, 19.4, 380.73, 260.84).contains(word.box)) << word.text.toStdString();
  }
  EXPECT_TRUE(probe.layoutText().contains(QChar(0x2026))) << "the long line ends in an ellipsis";
}

// Cases cover a long owner name of many words, one 2,000-letter word with no place to break, and
// every printed text made long at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongTextsTest,
    testing::Values(LongTextCase{"OwnerOfManyNames", longWords(QStringLiteral("Abdelkrim")), {}},
                    LongTextCase{"OwnerInOneWord", QString(2000, QLatin1Char('W')), {}},
                    LongTextCase{
                        "EveryText",
                        longWords(QStringLiteral("Benali")),
                        {{QStringLiteral("montant"), longWords(QStringLiteral("1500.00"))},
                         {QStringLiteral("periode"), longWords(QStringLiteral("03/2025"))},
                         {QStringLiteral("methode"), longWords(QStringLiteral("Virement"))},
                         {QStringLiteral("syndicName"), longWords(QStringLiteral("Syndic"))},
                         {QStringLiteral("syndicCity"), longWords(QStringLiteral("Tanger"))}}}),
    [](const testing::TestParamInfo<LongTextCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::app
