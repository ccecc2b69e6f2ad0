/*
 * Shows one supporting document as a tile: a picture that fills the tile above a title label of
 * fixed height. The round close disc is a child of the picture and sits outside any layout.
 * resizeEvent moves it to the top-right corner and wraps the title again to the tile's width.
 * Pressing the close button emits deleteRequested.
 */
#include "desktop_comptabilite/JustificatifTile.h"

#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

#include "platform/Value.h"
#include "records/RecordNames.h"
#include "theme/AppColors.h"
#include "ui/IconButton.h"
#include "ui/MaterialIcons.h"
#include "ui/NetworkImage.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr int kTitlePadding = 8;
// The gap between the close disc and the picture's top and right edges.
constexpr int kCloseInset = 4;
// A cross of 16 with 4 around it.
constexpr int kCloseDiameter = 24;

ui::BoxDecoration closeDiscLook() {
  ui::BoxDecoration look;
  look.color = QColor::fromRgbF(0, 0, 0, 0.54);
  look.borderRadius = kCloseDiameter / 2.0;
  return look;
}

ui::BoxDecoration tileLook() {
  ui::BoxDecoration look;
  look.color = QColor::fromRgba(0xFF16213E);
  look.borderColor = AppColors::glassBorder();
  look.borderWidth = 1;
  look.borderRadius = 12;
  look.boxShadow = {ui::BoxShadow{QColor::fromRgbF(0, 0, 0, 0.2), QPointF(0, 2), 4, 0}};
  return look;
}

// Any title value present is turned into text by textForm, and only a missing key gives "Sans
// titre".
QString titleOf(const QVariantMap& record) {
  return record.contains(keys::kTitle) ? platform::textForm(record.value(keys::kTitle))
                                       : QStringLiteral("Sans titre");
}

// `text` on at most two lines of `width`, the second cut with an ellipsis when it goes on.
QString twoLines(const QString& text, const QFont& font, int width) {
  // Only the first line is laid out at the given width. Its end says where the rest of the text
  // starts.
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  // When no line can be made, the text is returned unchanged.
  if (!first.isValid()) {
    layout.endLayout();
    return text;
  }
  first.setLineWidth(width);
  const int restStart = first.textStart() + first.textLength();
  layout.endLayout();
  // The whole text fits on the first line, so no break is added.
  if (restStart >= text.size()) return text;
  const QFontMetrics metrics(font);
  // The first line keeps its words, and the remainder is trimmed and cut with an ellipsis to one
  // line of the same width.
  return text.left(restStart).trimmed() + QLatin1Char('\n') +
         metrics.elidedText(text.mid(restStart).trimmed(), Qt::ElideRight, width);
}

}  // namespace

JustificatifTile::JustificatifTile(const QVariantMap& record, QWidget* parent)
    : ui::GlassPanel(tileLook(), parent), _title(titleOf(record)) {
  setClipsChildren(true);
  setAccessibleName(_title);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _picture = new ui::NetworkImage(platform::textForm(record.value(keys::kImageUrl)),
                                  QColor::fromRgbF(1, 1, 1, 0.24), this);
  _picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  column->addWidget(_picture, 1);

  // The disc is a child of the picture and is in no layout, so it floats over the picture's
  // top-right corner.
  _closeDisc = new ui::GlassPanel(closeDiscLook(), _picture);
  _closeDisc->setFixedSize(kCloseDiameter, kCloseDiameter);
  _close = new ui::IconButton(ui::Icon{ui::MaterialIcons::close, 16, QColor::fromRgba(0xFFFF5252)},
                              QStringLiteral("Supprimer"), _closeDisc);
  _close->setFixedSize(kCloseDiameter, kCloseDiameter);
  connect(_close, &ui::IconButton::clicked, this, &JustificatifTile::deleteRequested);

  _titleLabel = new QLabel(this);
  ui::TextStyle{Qt::white, 13, QFont::Bold}.applyTo(_titleLabel);
  _titleLabel->setAlignment(Qt::AlignCenter);
  _titleLabel->setContentsMargins(kTitlePadding, kTitlePadding, kTitlePadding, kTitlePadding);
  _titleLabel->setAccessibleName(_title);
  const int lineHeight = _titleLabel->fontMetrics().lineSpacing();
  // Room for exactly two lines plus the padding above and below. A line spacing of 16 gives 2*16 +
  // 2*8 = 48.
  _titleLabel->setFixedHeight(2 * lineHeight + 2 * kTitlePadding);
  column->addWidget(_titleLabel);
}

void JustificatifTile::resizeEvent(QResizeEvent* event) {
  ui::GlassPanel::resizeEvent(event);
  // The picture spans the full width of the tile (the margins are 0), so tile coordinates also
  // place the disc in the picture. A width of 200 puts it at x = 200 - 4 - 24 = 172.
  _closeDisc->move(width() - kCloseInset - kCloseDiameter, kCloseInset);
  elideTitle();
}

void JustificatifTile::elideTitle() {
  // The text width is the tile width minus the padding on both sides. A width of 200 leaves 184.
  _titleLabel->setText(twoLines(_title, _titleLabel->font(), width() - 2 * kTitlePadding));
}

}  // namespace corvane::app
