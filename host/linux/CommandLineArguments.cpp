#include "CommandLineArguments.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace corvane::host {

namespace {

bool isValidUtf8(const char* text) {
  // Stateless: a sequence cut off at the end is an error, not something to wait for.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  [[maybe_unused]] const QString decoded = decoder(QByteArrayView(text));
  return !decoder.hasError();
}

}  // namespace

std::vector<std::string> argumentsAfterProgramName(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i] && isValidUtf8(argv[i]) ? argv[i] : "");
  }
  return arguments;
}

}  // namespace corvane::host
