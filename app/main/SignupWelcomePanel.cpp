/*
 * Builds the welcome panel once, in its constructor: a GlassPanel filled with a gradient, whose
 * vertical layout stacks the icon, the heading and the promise text between two equal stretches.
 * The stretches share any spare height, so the group stays vertically centred at any panel height.
 * The panel keeps no state after construction.
 */
#include "main/SignupWelcomePanel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/AppPalette.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr int kPadding = 40;

// The gradient runs from point (0,0) to (1,1), with colour stops at its start, middle and end.
ui::BoxDecoration welcomeGradient() {
  ui::BoxDecoration decoration;
  decoration.gradient = ui::LinearGradient{{0, 0},
                                           {1, 1},
                                           {{0.0, QColor::fromRgba(0xFF0F2027)},
                                            {0.5, QColor::fromRgba(0xFF203A43)},
                                            {1.0, QColor::fromRgba(0xFF2C5364)}}};
  return decoration;
}

// Word wrap makes long texts fold to the panel's width rather than widen it.
QLabel* welcomeText(const QString& text, const ui::TextStyle& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  style.applyTo(label);
  return label;
}

}  // namespace

SignupWelcomePanel::SignupWelcomePanel(QWidget* parent) : GlassPanel(welcomeGradient(), parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(0);
  // This stretch and the last one both have factor 1, so they split the spare height equally.
  layout->addStretch(1);
  layout->addWidget(
      new ui::IconLabel({ui::MaterialIcons::domain, 80, AppPalette::cyanAccent()}, this), 0,
      Qt::AlignLeft);
  layout->addSpacing(24);
  layout->addWidget(
      welcomeText(QStringLiteral("Bienvenue sur\nCorvane"), {Qt::white, 28, QFont::Bold}, this));
  layout->addSpacing(16);
  // The body text is white at 70 % opacity, lighter than the full-white heading above it.
  QColor faded = Qt::white;
  faded.setAlphaF(0.7);
  layout->addWidget(welcomeText(QStringLiteral("La solution moderne pour la gestion de "
                                               "copropriété.\n\n✓ Gestion simple\n✓ Suivi des "
                                               "paiements\n✓ Rapports automatiques"),
                                {faded, 16}, this));
  layout->addStretch(1);
}

}  // namespace corvane::app
