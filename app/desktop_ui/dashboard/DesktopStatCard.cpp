/*
 * A dashboard stat card that rebuilds its whole content at a scale factor when the card is too
 * small for it. Each resize, and each change of value, runs fitContent: it restores scale 1 to
 * measure the natural size, starts from the ratio of card to content and steps down until the
 * layout's minimum size fits or the tries run out. The card asks for a height of its width divided
 * by 1.5.
 */
#include "desktop_ui/dashboard/DesktopStatCard.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "desktop_ui/dashboard/IconBadge.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/StyledLabel.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr double kAspect = 1.5;
// Text rounds to whole pixels: each try at a smaller size goes down by this much at least.
constexpr qreal kScaleStep = 0.02;
// Twelve builds take the scale at most 0.22 below its first guess; if even the smallest does not
// fit, that last build stays.
constexpr int kFitTries = 12;

ui::BoxDecoration cardLook() {
  return ui::BoxDecoration{AppColors::glassBg(), std::nullopt, AppColors::glassBorder(), 1, 20, {}};
}

}  // namespace

DesktopStatCard::DesktopStatCard(const QString& title, const QString& value, const QString& icon,
                                 const QColor& color, const QString& subtitle, QWidget* parent)
    : ui::GlassPanel(cardLook(), parent),
      _titleText(title),
      _valueText(value),
      _icon(icon),
      _color(color),
      _subtitle(subtitle) {
  setAccessibleName(title);
  // The grid shares its width out evenly; the height follows the width.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  buildContent(1);
}

void DesktopStatCard::buildContent(qreal scale) {
  // The old content and all its children are deleted, so _value is valid only for the latest
  // build; on the first call _content is null and the delete does nothing.
  delete _content;
  _scale = scale;
  // Every size rounds to whole pixels, e.g. padding 24 at scale 0.8 becomes 19.
  const auto scaled = [scale](qreal size) { return static_cast<int>(std::lround(size * scale)); };
  _content = new QWidget(this);
  auto* layout = new QVBoxLayout(_content);
  const int padding = scaled(24);
  layout->setContentsMargins(padding, padding, padding, padding);
  layout->setSpacing(0);

  auto* top = new QHBoxLayout();
  top->addWidget(IconBadge::glowing(ui::Icon{_icon, qreal(scaled(28)), _color}, scaled(16),
                                    scaled(12), _content));
  top->addStretch(1);
  top->addWidget(new ui::IconLabel(ui::Icon{ui::MaterialIcons::moreVert, qreal(scaled(20)),
                                            AppPalette::mutedText()},
                                   _content),
                 0, Qt::AlignTop);
  layout->addLayout(top);
  layout->addSpacing(scaled(20));

  _value = new ui::StyledLabel(
      _valueText, ui::TextStyle{Qt::white, qreal(scaled(32)), QFont::Bold, 0}, _content);
  auto* glow = new QGraphicsDropShadowEffect(_value);
  glow->setColor(withOpacity(_color, 0.5));
  glow->setBlurRadius(10 * scale);
  glow->setOffset(0, 0);
  _value->setGraphicsEffect(glow);
  layout->addWidget(_value);
  layout->addSpacing(scaled(8));
  layout->addWidget(new ui::StyledLabel(
      _titleText, ui::TextStyle{AppPalette::secondaryText(), qreal(scaled(16)), QFont::DemiBold, 0},
      _content));
  layout->addSpacing(scaled(4));
  layout->addWidget(new ui::StyledLabel(
      _subtitle, ui::TextStyle{AppPalette::mutedText(), qreal(scaled(14)), 0, 0}, _content));
  layout->addStretch(1);
  _content->setGeometry(rect());
  _content->show();
}

bool DesktopStatCard::contentFits() const {
  // Fits when the layout's minimum size, what its parts need at the current scale, lies within the
  // card in both directions.
  const QSize needed = _content->layout()->minimumSize();
  return needed.width() <= width() && needed.height() <= height();
}

void DesktopStatCard::fitContent() {
  if (width() <= 0 || height() <= 0) return;
  // Returning to scale 1 first measures the content at its own sizes, so a card that grew lets its
  // content grow again.
  if (_scale != 1) buildContent(1);
  const QSize natural = _content->layout()->minimumSize();
  // Starts at the smaller of the two ratios, capped at 1: a card of 300 × 200 and content of 360 ×
  // 220 give min(1, 0.833, 0.909) = 0.833.
  qreal scale =
      std::min({1.0, qreal(width()) / natural.width(), qreal(height()) / natural.height()});
  for (int tries = 0; tries < kFitTries; ++tries) {
    if (scale != _scale) buildContent(scale);
    if (contentFits()) return;
    scale -= kScaleStep;
  }
}

void DesktopStatCard::setValue(const QString& value) {
  if (value == _valueText) return;
  _valueText = value;
  // The label shows the new text at once; if fitContent rebuilds, the new label reads _valueText,
  // so the value survives.
  _value->setText(value);
  fitContent();
}

QString DesktopStatCard::value() const { return _valueText; }

QString DesktopStatCard::title() const { return _titleText; }

int DesktopStatCard::heightForWidth(int width) const {
  return static_cast<int>(std::lround(width / kAspect));
}

QSize DesktopStatCard::sizeHint() const {
  const int width = _content->layout()->sizeHint().width();
  return {width, heightForWidth(width)};
}

// A zero minimum lets layouts squeeze the card; fitContent shrinks the content instead.
QSize DesktopStatCard::minimumSizeHint() const { return {0, 0}; }

void DesktopStatCard::resizeEvent(QResizeEvent* event) {
  ui::GlassPanel::resizeEvent(event);
  fitContent();
  // Set after fitting because fitContent may return without a rebuild, and the existing content
  // must still follow the new size.
  _content->setGeometry(rect());
}

}  // namespace corvane::app
