#include "pdf/Document.h"

#include <hpdf.h>

#include <deque>
#include <optional>

#include "Canvas.h"
#include "FontSet.h"
#include "HaruPage.h"
#include "PageDrawing.h"
#include "PainterFonts.h"
#include "PainterPage.h"
#include "pdf/PdfError.h"

namespace corvane::pdf {

namespace {

// Rounding in the heights must not push a block that fits exactly onto the next page.
constexpr double kHeightTolerance = 1e-6;

struct LibraryFailure {
  HPDF_STATUS code = HPDF_OK;
  HPDF_STATUS detail = 0;
};

void recordFailure(HPDF_STATUS code, HPDF_STATUS detail, void* data) {
  auto* failure = static_cast<LibraryFailure*>(data);
  if (failure->code == HPDF_OK) *failure = LibraryFailure{code, detail};
}

}  // namespace

struct Document::State {
  LibraryFailure failure;
  HPDF_Doc document = nullptr;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (document) HPDF_Free(document);
  }

  std::optional<FontSet> fonts;
  // A deque, so that a canvas keeps its page while later pages are added.
  std::deque<PageDrawing> drawings;
  // Made at the first page painted: only painting needs the system's faces.
  mutable std::optional<PainterFonts> painterFonts;

  // Reading a whole stream reports its end as an error.
  void forgiveEndOfStream() {
    if (failure.code != HPDF_STREAM_EOF) return;
    failure = LibraryFailure{};
    HPDF_ResetError(document);
  }

  void throwIfFailed() const {
    if (failure.code != HPDF_OK) throw PdfError(failure.code, failure.detail);
  }

  Canvas newPage(const PageFormat& format) {
    drawings.push_back(PageDrawing{format.size(), {}});
    return Canvas(drawings.back(), *fonts);
  }

  // Writes the pages laid out from `first` on into the file.
  void writePages(std::size_t first) {
    for (std::size_t index = first; index < drawings.size(); ++index) {
      const PageDrawing& drawing = drawings[index];
      HPDF_Page page = HPDF_AddPage(document);
      throwIfFailed();
      HPDF_Page_SetWidth(page, drawing.size.width());
      HPDF_Page_SetHeight(page, drawing.size.height());
      HaruPage(page, *fonts, drawing.size.height()).draw(drawing);
      throwIfFailed();
    }
  }
};

Document::Document() : state_(std::make_unique<State>()) {
  state_->document = HPDF_New(recordFailure, &state_->failure);
  if (!state_->document) throw PdfError(QStringLiteral("La bibliothèque PDF n'a pas démarré."));
  HPDF_SetCompressionMode(state_->document, HPDF_COMP_ALL);
  state_->fonts.emplace(state_->document);
  state_->throwIfFailed();
}

Document::~Document() = default;

void Document::addPage(const PageFormat& format, const ElementPtr& content) {
  const std::size_t added = state_->drawings.size();
  Canvas canvas = state_->newPage(format);
  content->draw(canvas, format.contentRect());
  state_->writePages(added);
}

void Document::addFlow(const PageFormat& format, const Elements& blocks) {
  const QRectF area = format.contentRect();
  const FontSet& fonts = *state_->fonts;
  const std::size_t added = state_->drawings.size();
  Canvas canvas = state_->newPage(format);
  double top = area.top();
  for (const ElementPtr& block : blocks) {
    const int pieces = block->pieceCount();
    for (int first = 0; first < pieces;) {
      int last = first;
      double height = 0;
      while (last < pieces) {
        const double next = block->pieceHeight(fonts, last, area.width());
        if (top + height + next > area.bottom() + kHeightTolerance) break;
        height += next;
        ++last;
      }
      if (last == first && top > area.top()) {
        canvas = state_->newPage(format);
        top = area.top();
        continue;
      }
      // A piece taller than a whole page goes on a page of its own, past its bottom margin.
      if (last == first) height = block->pieceHeight(fonts, last++, area.width());
      block->drawPieces(canvas, first, last, QRectF(area.left(), top, area.width(), height));
      top += height;
      first = last;
    }
  }
  state_->writePages(added);
}

int Document::pageCount() const { return static_cast<int>(state_->drawings.size()); }

QSizeF Document::pageSize(int page) const { return state_->drawings.at(page).size; }

void Document::paintPage(int page, QPainter& painter) const {
  const PageDrawing& drawing = state_->drawings.at(page);
  if (!state_->painterFonts) state_->painterFonts.emplace(*state_->fonts);
  PainterPage(painter, *state_->fonts, *state_->painterFonts).draw(drawing);
}

QByteArray Document::toBytes() const {
  HPDF_SaveToStream(state_->document);
  // A second save rewrites the stream but leaves its read position at the end.
  HPDF_ResetStream(state_->document);
  state_->throwIfFailed();
  QByteArray bytes(static_cast<qsizetype>(HPDF_GetStreamSize(state_->document)), Qt::Uninitialized);
  HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
  HPDF_ReadFromStream(state_->document, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
  state_->forgiveEndOfStream();
  state_->throwIfFailed();
  bytes.truncate(size);
  return bytes;
}

}  // namespace corvane::pdf
