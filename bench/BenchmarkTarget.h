#pragma once
// A target a benchmark must meet. Declared beside the benchmark at namespace scope; the shared
// main reports each one after the run and exits 1 when one is missed or its benchmark failed.

#include <string>

namespace corvane::bench {

class BenchmarkTarget {
 public:
  // `measure` is kMilliseconds for the real time of one iteration, else the name of one of the
  // benchmark's counters. Over repetitions the median counts.
  BenchmarkTarget(std::string benchmark, std::string measure, double atMost);

  static constexpr const char* kMilliseconds = "ms";
};

}  // namespace corvane::bench
