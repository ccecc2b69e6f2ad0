#include <cstdio>
#include <iostream>

#include "engine/EngineViewController.h"

namespace corvane::engine {

void resyncOutputStreams() {
  // A stream that failed while the process had nowhere to write stays failed until cleared;
  // after the host has reopened the standard streams, writing may start again.
  std::fflush(stdout);
  std::fflush(stderr);
  for (std::ostream* stream : {&std::cout, &std::cerr, &std::clog}) {
    stream->clear();
    stream->flush();
  }
}

}  // namespace corvane::engine
