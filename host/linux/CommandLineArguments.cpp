#include "CommandLineArguments.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace corvane::host {

namespace {

bool isValidUtf8(const char* text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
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
