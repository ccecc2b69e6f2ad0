#pragma once
// The apartment form's sheet: a title with a close button, the form's fields in a scrolling
// column, and "Annuler" beside the confirm button. The fields show and edit the texts of the
// screen state's controllers, so what was typed stays when the sheet closes. The close button
// and "Annuler" only close the sheet; the confirm button closes it, then runs `onConfirm`.
// GUI thread only.

#include <QList>
#include <QString>

#include <functional>

#include "desktop_ui/apartments/SheetFrame.h"
#include "ui/BottomSheet.h"
#include "ui/ButtonStyle.h"

namespace corvane::ui {
class TextController;
}

namespace corvane::app {

struct FormField {
  ui::TextController* controller;
  QString label;
  QString hint;
  QString iconGlyph;
  int maxLength;
  int lines = 1;
};

struct FormSheetSpec {
  QString title;
  QString confirmLabel;
  ui::ButtonStyle confirmStyle;
  QList<FormField> fields;
  std::function<void()> onConfirm;
};

class ApartmentFormSheet : public SheetFrame {
  Q_OBJECT

 public:
  // Opens the sheet over `context` at 80 % of the window's height.
  static ui::BottomSheet* open(QWidget* context, FormSheetSpec spec);

 private:
  explicit ApartmentFormSheet(FormSheetSpec spec);
  QWidget* _buildFields();

  FormSheetSpec _spec;
};

}  // namespace corvane::app
