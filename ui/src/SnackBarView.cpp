/*
 * Builds and places the bar of one snack-bar message. The constructor picks the theme's colours or
 * the message's own and lays out an optional icon, the wrapping text and an optional action
 * button. The bar's parent is the page's navigator when the page is one of its pages, else the
 * page itself. Event filters on the page and on that parent keep the bar on the page's bottom
 * edge, raised above later siblings, and, when it sits beside the page, shown only while the page
 * is.
 */
#include "SnackBarView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "ui/Announcement.h"
#include "ui/Button.h"
#include "ui/IconLabel.h"
#include "ui/KitTheme.h"
#include "ui/Navigator.h"

namespace corvane::ui {

namespace {

// Over a page in a navigator, the navigator: the routes opened over the page are its children.
QWidget* layerFor(QWidget* page) {
  Navigator* navigator = Navigator::of(page);
  return navigator && navigator->hasPage(page) ? navigator : page;
}

}  // namespace

SnackBarView::SnackBarView(const SnackBar& message, QWidget* page)
    : QWidget(layerFor(page)), _page(page) {
  const KitTheme& theme = KitTheme::current();
  // An invalid background means the message set no colour of its own, so the theme's colours are
  // used throughout.
  const bool themed = !message.background.isValid();
  _background = themed ? theme.snackBarBackground : message.background;
  // A coloured message is a signal (red, green, orange): white reads best on all of them.
  const QColor textColour = themed ? theme.snackBarText : QColor(Qt::white);

  setObjectName(QStringLiteral("snackBar"));
  Announcement::markAsAlert(this);
  setAccessibleName(message.text);
  // Routes opened later raise the kit's overlays above themselves (ModalRoute::showOverHost).
  setProperty("kitOverlay", true);
  // Clicks on the bar stop here and do not reach the widget beneath it.
  setAttribute(Qt::WA_NoMousePropagation);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 6, 8, 6);
  layout->setSpacing(12);
  if (!message.iconGlyph.isEmpty())
    layout->addWidget(new IconLabel(Icon{message.iconGlyph, 20, textColour}, this));
  _text = new QLabel(message.text, this);
  _text->setObjectName(QStringLiteral("snackBarText"));
  _text->setWordWrap(true);
  _text->setMinimumHeight(36);
  QFont font = _text->font();
  font.setPixelSize(14);
  _text->setFont(font);
  QPalette palette = _text->palette();
  palette.setColor(QPalette::WindowText, textColour);
  _text->setPalette(palette);
  layout->addWidget(_text, 1);
  if (!message.actionLabel.isEmpty()) {
    ButtonStyle style = ButtonStyle::text();
    style.foreground = themed ? theme.snackBarAction : textColour;
    _action = new Button(message.actionLabel, style, this);
    layout->addWidget(_action);
    connect(_action, &Button::clicked, this, &SnackBarView::actionPressed);
  }
  page->installEventFilter(this);
  // Beside the page, the navigator's own resizes and new children also need watching.
  if (parentWidget() != page) parentWidget()->installEventFilter(this);
  placeOnPage();
  followPage();
  raise();
}

QString SnackBarView::text() const { return _text->text(); }

void SnackBarView::placeOnPage() {
  if (!_page) return;
  // Inside the page its own rect is the area; beside it, the page's geometry in the shared
  // parent's coordinates.
  const QRect area = parentWidget() == _page ? _page->rect() : _page->geometry();
  // Never under 48 pixels; a long text wraps and makes the bar taller at the page's width.
  const int height = qMax(48, layout()->heightForWidth(area.width()));
  // bottom() + 1 is the page's lower edge: an area from 0 to 599 and a height of 48 give a top of
  // 552.
  setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
}

void SnackBarView::followPage() {
  // Only a bar beside the page copies its visibility; a child of the page is hidden along with it.
  if (_page && parentWidget() != _page.data()) setVisible(_page->isVisible());
}

void SnackBarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), _background);
}

bool SnackBarView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _page && parentWidget() != _page.data()) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) placeOnPage();
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) followPage();
  }
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) placeOnPage();
    // Stays above whatever the page adds or raises after it.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ZOrderChange) raise();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace corvane::ui
