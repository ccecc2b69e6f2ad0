#pragma once
// The payment entry sheet "Ajouter un paiement" of one apartment: the type selector, the month
// and year selectors of a single month or the four of a period with its summary, the read-only
// amount with its calculator, the method selector, the notes, "Annuler" and "Enregistrer".
// Everything it shows follows the form's controllers, so a picker, the calculator or a save
// that empties the form shows at once. ✕ and "Annuler" only close it; "Enregistrer" saves and
// leaves it open. GUI thread only.

#include <QVariantMap>

#include "desktop_ui/apartments/SheetFrame.h"

class QLabel;

namespace corvane::ui {
class GlassPanel;
class SelectField;
class TextField;
}  // namespace corvane::ui

namespace corvane::app {

class PaymentForm;

class PaymentEntrySheet : public SheetFrame {
  Q_OBJECT

 public:
  // Opens the sheet over `context` at 80 % of the window's height.
  static PaymentEntrySheet* open(QWidget* context, PaymentForm& form, QVariantMap apartment);

  // Shows the controllers' values again.
  void refresh();

 private:
  PaymentEntrySheet(PaymentForm& form, QVariantMap apartment);
  QWidget* _buildForm();
  QWidget* _buildMonthBlock(QWidget* parent);
  QWidget* _buildPeriodBlock(QWidget* parent);

  PaymentForm& _form;
  QVariantMap _apartment;
  ui::SelectField* _type = nullptr;
  QWidget* _monthBlock = nullptr;
  ui::SelectField* _month = nullptr;
  ui::SelectField* _year = nullptr;
  QWidget* _periodBlock = nullptr;
  ui::SelectField* _startMonth = nullptr;
  ui::SelectField* _endMonth = nullptr;
  ui::SelectField* _startYear = nullptr;
  ui::SelectField* _endYear = nullptr;
  ui::GlassPanel* _summary = nullptr;
  QLabel* _summaryRange = nullptr;
  QLabel* _summaryDuration = nullptr;
  ui::TextField* _amount = nullptr;
  ui::SelectField* _method = nullptr;
};

}  // namespace corvane::app
