#pragma once
// Generated document ids. Thread-safe.

#include <QString>

namespace corvane::platform::local {

class DocumentIds {
 public:
  // 20 letters and digits drawn from the operating system's cryptographic random source.
  static QString generate();
};

}  // namespace corvane::platform::local
