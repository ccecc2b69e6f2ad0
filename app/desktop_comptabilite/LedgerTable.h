#pragma once
// The ledger table of the accounting screen: the income rows ("Report" read-only, with the
// previous month's balance), the charge rows, "TOTAL CHARGES" and "SOLDE DU MOIS", each row
// with its amount and description cells and, where the row may go, a delete button.
//
// Cells are kept per ledger key: a change rewrites only what differs from the ledger, so the
// field being typed in keeps its caret, selection and focus, and two rows that share a key (a
// custom category named like a default one) stay in step. Only a user's edit reaches the ledger;
// filling a cell does not. The rows are made anew only when the categories or the month change.
// The columns share the table's own width, so that every column stays in the panel; a panel too
// narrow for the cells' fields scrolls sideways instead. GUI thread only.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace corvane::ui {
class TextField;
}

namespace corvane::app {

class DesktopComptabiliteScreenState;

class LedgerTable : public QWidget {
  Q_OBJECT

 public:
  explicit LedgerTable(DesktopComptabiliteScreenState* state, QWidget* parent = nullptr);

  // Brings every row, cell and total in line with the ledger.
  void refresh();
  // Drops every cell: the next refresh makes the rows anew (another month).
  void dropCells();

  // Column widths as shares of the room that the side margins and the spacing leave, each column
  // at least as wide as what its cells hold; spacing and side margins in pixels.
  static constexpr qreal kColumnShares[4] = {0.35, 0.2, 0.3, 0.1};
  static constexpr int kColumnMinimums[4] = {120, 150, 250, 40};
  static constexpr int kColumnSpacing = 24;
  static constexpr int kSideMargin = 48;

 private:
  // A cell of the Part's `_cellControllers`: amount and description cells are filed apart, so a
  // category named "X_desc" cannot share the description cell of "X".
  struct CellKey {
    bool description = false;
    QString ledgerKey;
    friend bool operator==(const CellKey&, const CellKey&) = default;
    friend size_t qHash(const CellKey& key, size_t seed = 0) {
      return qHashMulti(seed, key.description, key.ledgerKey);
    }
  };

  QStringList rowsSignature() const;
  void rebuildRows();
  void syncCells();
  void syncTotals();
  QWidget* _buildDesktopTable();
  QWidget* headerRow();
  QWidget* sectionRow(const QString& title, const QColor& colour);
  QWidget* categoryRow(const QString& category, bool deletable);
  QWidget* reportRow();
  QWidget* totalRow(const QString& label, const QColor& labelColour, QLabel** amount);
  QWidget* row(const QList<QWidget*>& cells, const QColor& fill, int height);
  QLabel* textCell(const QString& text, const QColor& colour, bool bold);
  QLabel* nameCell(const QString& category);
  QWidget* deleteButton(const QString& category);
  QWidget* _montantInput(const QString& category);
  QWidget* _descriptionInput(const QString& category);
  ui::TextField* fileCell(const CellKey& key, ui::TextField* field);

  DesktopComptabiliteScreenState* _state;
  QVBoxLayout* _layout = nullptr;
  QPointer<QWidget> _rows;
  QStringList _shownSignature;
  QHash<CellKey, QList<QPointer<ui::TextField>>> _cellControllers;
  QLabel* _reportAmount = nullptr;
  QLabel* _totalCharges = nullptr;
  QLabel* _soldeDuMois = nullptr;
};

}  // namespace corvane::app
