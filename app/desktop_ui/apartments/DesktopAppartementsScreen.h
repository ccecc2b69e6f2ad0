#pragma once
// Section 1 of the shell, "Appartements": the signed-in user's apartments as a grid of cards
// with a search field, and the ways to add, modify and delete them. The screen holds nothing
// itself: its state object, made with it and gone with it, owns the controls, the lists and
// the operations. GUI thread only.

#include <QWidget>

#include <memory>

namespace corvane::app {

class DesktopAppartementsScreenState;

class DesktopAppartementsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DesktopAppartementsScreen(QWidget* parent = nullptr);
  ~DesktopAppartementsScreen() override;

  DesktopAppartementsScreenState& state() const { return *_state; }

 private:
  std::unique_ptr<DesktopAppartementsScreenState> _state;
};

}  // namespace corvane::app
