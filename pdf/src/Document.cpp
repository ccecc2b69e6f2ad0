#include "pdf/Document.h"

#include <hpdf.h>

#include <optional>

#include "Canvas.h"
#include "FontSet.h"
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
  int pages = 0;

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
    HPDF_Page page = HPDF_AddPage(document);
    throwIfFailed();
    HPDF_Page_SetWidth(page, format.size().width());
    HPDF_Page_SetHeight(page, format.size().height());
    ++pages;
    return Canvas(page, *fonts, format.size().height());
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
  Canvas canvas = state_->newPage(format);
  content->draw(canvas, format.contentRect());
  state_->throwIfFailed();
}

void Document::addFlow(const PageFormat& format, const Elements& blocks) {
  const QRectF area = format.contentRect();
  const FontSet& fonts = *state_->fonts;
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
  state_->throwIfFailed();
}

int Document::pageCount() const { return state_->pages; }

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
