#pragma once
// Reads a PDF back with poppler-utils, as a user's viewer would: page sizes, fonts, the text in
// layout order, each word with its place, and a page as pixels. Throws std::runtime_error when
// a tool fails (a broken PDF among them).

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace corvane::test {

struct PdfFont {
  QString name;
  QString type;
  QString encoding;
  bool embedded = false;
};

struct PdfWord {
  QString text;
  int page = 1;
  QRectF box;  // points from the page's top-left corner
};

class PdfProbe {
 public:
  explicit PdfProbe(const QByteArray& pdf);
  // Reads the file at `path` where it is.
  static PdfProbe ofFile(const QString& path);

  int pageCount() const;
  QSizeF pageSize(int page = 1) const;
  // pdfinfo's value for `key` ("Producer", "Title", …), empty when absent.
  QString info(const QString& key) const;
  QList<PdfFont> fonts() const;
  // pdftotext -layout of one page, or of all pages for 0.
  QString layoutText(int page = 0) const;
  // The lines of layoutText that hold something, each with its runs of blanks squeezed to one.
  QStringList lines(int page = 0) const;
  QList<PdfWord> words() const;
  // The first word that reads `text` exactly; throws when there is none.
  PdfWord word(const QString& text) const;
  QImage render(int page, int dotsPerInch) const;

 private:
  PdfProbe() = default;
  QString run(const QString& program, QStringList arguments) const;

  std::unique_ptr<QTemporaryDir> folder_ = std::make_unique<QTemporaryDir>();
  QString path_;
};

}  // namespace corvane::test
