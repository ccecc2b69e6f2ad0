#pragma once
// The empty place a section of the shell shows until its own screen exists. It draws nothing;
// screen readers get the section's title. GUI thread only.

#include <QWidget>

namespace corvane::app {

class SectionPlaceholder : public QWidget {
  Q_OBJECT

 public:
  explicit SectionPlaceholder(const QString& sectionTitle, QWidget* parent = nullptr);
};

}  // namespace corvane::app
