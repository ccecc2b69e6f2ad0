/*
 * Inspects a PDF by running Poppler's command-line tools on a copy written as probe.pdf into
 * folder_. run adds that file's path and throws when a tool fails or does not finish. The public
 * queries parse the tools' text or XML output into a page count, page sizes, fonts, lines,
 * positioned words or a rendered page image. Each query runs its tool again, and nothing is cached
 * between calls.
 */
#include "PdfProbe.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <stdexcept>

#include "PopplerTool.h"

namespace corvane::test {

PdfProbe::PdfProbe(const QByteArray& pdf) {
  path_ = folder_->filePath(QStringLiteral("probe.pdf"));
  QFile file(path_);
  // A short write also throws, so no tool ever reads a truncated PDF.
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
    throw std::runtime_error("PdfProbe: cannot write the PDF to probe");
  }
}

PdfProbe PdfProbe::ofFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("PdfProbe: no such file");
  // The file's bytes are copied into a fresh probe, so later changes to the file do not reach it.
  return PdfProbe(file.readAll());
}

QString PdfProbe::run(const QString& program, QStringList arguments) const {
  // The PDF path goes after the caller's options. pdftotext also gets "-", which sends its text to
  // standard output instead of to a file.
  arguments << path_;
  if (program == QLatin1String("pdftotext")) arguments << QStringLiteral("-");
  const PopplerRun run = runPopplerTool(program, arguments);
  // Both an unfinished run and a nonzero exit throw, with the tool's standard error in the
  // message.
  if (!run.finished || run.exitCode != 0) {
    throw std::runtime_error(
        (program + QStringLiteral(" failed: ") + QString::fromUtf8(run.errors)).toStdString());
  }
  return QString::fromUtf8(run.output);
}

QString PdfProbe::info(const QString& key) const {
  // Matches a pdfinfo line such as "Pages:          3", with the key escaped so that regex
  // characters in it stay literal. A key that is absent gives an empty string.
  const QRegularExpression line(
      QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
      QRegularExpression::MultilineOption);
  return line.match(run(QStringLiteral("pdfinfo"), {})).captured(1).trimmed();
}

// Answers 0 when pdfinfo prints no Pages line.
int PdfProbe::pageCount() const { return info(QStringLiteral("Pages")).toInt(); }

QSizeF PdfProbe::pageSize(int page) const {
  // With -f and -l both set to the page, pdfinfo prints a line like "Page    2 size: 595.276 x
  // 841.89 pts". Its two numbers become the width and the height in points.
  const QString text = run(
      QStringLiteral("pdfinfo"),
      {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)});
  const QRegularExpression size(
      QStringLiteral("Page\\s+%1 size:\\s*([\\d.]+) x ([\\d.]+) pts").arg(page));
  const QRegularExpressionMatch match = size.match(text);
  if (!match.hasMatch()) throw std::runtime_error("PdfProbe: no page size");
  return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

QList<PdfFont> PdfProbe::fonts() const {
  QList<PdfFont> found;
  const QStringList lines = run(QStringLiteral("pdffonts"), {}).split(QLatin1Char('\n'));
  // name, type (one or two words), encoding, emb, sub, uni, object, ID
  const QRegularExpression row(QStringLiteral(
      "^(\\S+)\\s+(Type 1C?|Type 3|TrueType|CID \\S+(?: \\S+)?)\\s+(\\S+)\\s+(yes|no)\\s"));
  // The first two lines are the column header and its dashes, hence mid(2). Rows that do not match
  // are skipped; e.g. "Helvetica Type 1 Custom no no no 5 0" gives Helvetica, Type 1, Custom and
  // not embedded.
  for (const QString& line : lines.mid(2)) {
    const QRegularExpressionMatch match = row.match(line);
    if (match.hasMatch()) {
      found << PdfFont{match.captured(1), match.captured(2), match.captured(3),
                       match.captured(4) == QLatin1String("yes")};
    }
  }
  return found;
}

QString PdfProbe::layoutText(int page) const {
  QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  // A page of 0 or less means the whole document.
  if (page > 0) {
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
              << QString::number(page);
  }
  return run(QStringLiteral("pdftotext"), arguments);
}

QStringList PdfProbe::lines(int page) const {
  QStringList found;
  for (const QString& line : layoutText(page).split(QLatin1Char('\n'))) {
    // Blank lines are dropped, and simplified collapses the column spacing that -layout adds, e.g.
    // "Total      12,00" becomes "Total 12,00".
    if (!line.simplified().isEmpty()) found << line.simplified();
  }
  return found;
}

QList<PdfWord> PdfProbe::words() const {
  QList<PdfWord> found;
  QXmlStreamReader xml(
      run(QStringLiteral("pdftotext"),
          {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8")}));
  // Pages are numbered from 1 by counting page elements, so each word carries the page it sits on.
  int page = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("page")) ++page;
    if (xml.name() != QLatin1String("word")) continue;
    const QXmlStreamAttributes at = xml.attributes();
    const QPointF topLeft(at.value(QLatin1String("xMin")).toDouble(),
                          at.value(QLatin1String("yMin")).toDouble());
    const QPointF bottomRight(at.value(QLatin1String("xMax")).toDouble(),
                              at.value(QLatin1String("yMax")).toDouble());
    // readElementText consumes the word up to its end tag, so the loop resumes after that word.
    found << PdfWord{xml.readElementText(), page, QRectF(topLeft, bottomRight)};
  }
  return found;
}

PdfWord PdfProbe::word(const QString& text) const {
  for (const PdfWord& each : words()) {
    // The first match in document order wins, and each call runs pdftotext again.
    if (each.text == text) return each;
  }
  throw std::runtime_error(("PdfProbe: no word " + text).toStdString());
}

QImage PdfProbe::render(int page, int dotsPerInch) const {
  // With -singlefile, pdftoppm writes the prefix plus ".png" instead of numbered files, and that
  // path is what is read back. Each render overwrites the file.
  const QString prefix = folder_->filePath(QStringLiteral("page"));
  const PopplerRun run =
      runPopplerTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch),
                      QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                      QString::number(page), QStringLiteral("-singlefile"), path_, prefix});
  if (!run.finished || run.exitCode != 0) {
    throw std::runtime_error("PdfProbe: pdftoppm failed");
  }
  // An image file that cannot be read gives a null QImage rather than an exception.
  return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace corvane::test
